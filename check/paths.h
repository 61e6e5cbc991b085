#pragma once
// Paths as the check handles them: wide, as Windows takes them, and UTF-8, as the report shows
// them; both with either separator.
#include <string>

#include "runtime/platform.h"

// The name in the folder, one separator between them.
WidePath InFolder(WidePath folder, const WidePath& name);
// The path up to its last separator (empty without one), and what follows it.
WidePath FolderOf(const WidePath& path);
WidePath FileNameOf(const WidePath& path);
// A report's path (UTF-8) up to its last separator.
std::string FolderPart(const std::string& path);
// From a drive's or a share's root, not from the current folder.
bool IsAbsolute(const WidePath& path);
// "C:\Games\GTA V\" as "C:\Games\GTA V", so that paths are joined once; "C:\" stays.
WidePath WithoutEndSeparators(WidePath folder);

// What is at the path, as Windows sees it.
bool IsFolder(const WidePath& path);
bool IsFile(const WidePath& path);
bool Exists(const WidePath& path);
