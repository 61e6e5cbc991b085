#pragma once
// What the check finds on the disk, through the plugin's own search and reading, for the plan and
// the report. It only reads: it opens files for reading and asks Windows about the rest, and
// creates nothing, not even the plugin's folders.
#include <vector>

#include "check_input.h"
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
