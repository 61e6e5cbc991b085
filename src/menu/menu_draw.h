#pragma once

// Draws the open menu's current page; what it draws lasts for this frame only.
void DrawMenu();
