#pragma once
// Where the add-on ped list is looked for: the Documents folder as Windows reports it, wherever
// OneDrive or the player moved it, then %USERPROFILE%\Documents, its usual place.
#include <cstdio>
#include <vector>

#include "../runtime/platform.h"

// Empty when the lookup fails.
WidePath KnownDocumentsFolder();
// Empty without a USERPROFILE of 1 to 259 characters.
WidePath ProfileDocumentsFolder();
WidePath AddonListIn(const WidePath& documentsFolder);

// Opens the list in binary mode at the first place that has it, or returns null; ReadAddonNames
// and ReadAddonText read it as text mode would. Every path it tried is appended to `tried`, in
// order; when a file comes back, it is the last one's.
std::FILE* OpenAddonList(std::vector<WidePath>& tried);
