// The last step of a save: what the rename did in the folder is made to
// last. Only files under src/platform/ include this.
#pragma once

#include <string>

#include "platform/common/file_faults.h"

namespace plat::common {

// Puts the folder's entries on the disk after a rename in it, so that a save
// that has replaced its file stays replaced (folder_sync.cpp). The browser's
// backend writes the data folder through to the browser's storage instead.
// beforeFlush, when not nullptr, is told (SaveStep::SyncFolder, folder) just
// before the flush is made.
void FlushFolder(const std::string& folder, SaveStepObserver beforeFlush);

}  // namespace plat::common
