// The last step of a save: what the rename did in the folder is made to
// last. Only files under src/platform/ include this.
#pragma once

#include <string>

namespace plat::common {

// Puts the folder's entries on the disk after a rename in it, so that a save
// that has replaced its file stays replaced (folder_sync.cpp). The browser's
// backend writes the data folder through to the browser's storage instead.
void FlushFolder(const std::string& folder);

}  // namespace plat::common
