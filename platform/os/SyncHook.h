// Fault injection for flush failures, beside File's change hook (File.h): a function called with
// the file's path before every File::sync and every syncFolder; an errno it returns makes that sync fail with the
// error (0: the sync goes on). For crash and failure tests; nullptr (the default): none.
#pragma once

#include <string>

namespace os {

using SyncHook = int (*)(const std::string& path);
void setSyncHook(SyncHook hook);
// What the hook says of a flush of path: its errno, 0 when none is set.
int syncHookSays(const std::string& path);

}  // namespace os
