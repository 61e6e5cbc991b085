#pragma once
// What the check finds on the disk, through the plugin's own search and reading, for the report.
// It only reads: it opens files for reading, and creates nothing, not even the plugin's folders.
#include <vector>

#include "addon_report.h"
#include "runtime/platform.h"

struct CheckRequest {
    bool listNamed = false;
    WidePath list;
    bool folderNamed = false;
    WidePath folder;
    bool pluginNamed = false;          // the folder is that of PellucanOrvisten.asi, named itself
    std::vector<WidePath> missing;     // arguments naming nothing there is
    WidePath ownFolder;                // the check's own
    WidePath currentFolder;            // the one it was started in
};

CheckInput GatherCheckInput(const CheckRequest& request);

// Path helpers shared with the command line's reading.
WidePath InFolder(WidePath folder, const WidePath& name);
WidePath FolderOf(const WidePath& path);
WidePath FileNameOf(const WidePath& path);
bool IsFolder(const WidePath& path);
bool IsFile(const WidePath& path);
