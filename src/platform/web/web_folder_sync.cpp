// The folder flush after a save's rename, in the browser: the data folder
// lives in memory and in the browser's storage (IDBFS), so a save is whole
// only once it has been written through to the storage. The write starts
// here; the game is held at its next wait until it has finished
// (web_core.cpp), so a reload or a closed tab finds the save in place.
#include "platform/common/folder_sync.h"
#include "platform/web/web_internal.h"

namespace plat::common {

// Platform choice: the whole data folder is written through, not only the
// file just saved: IDBFS sends only what changed.
void FlushFolder(const std::string& folder, SaveStepObserver beforeFlush) {
    if (beforeFlush != nullptr) beforeFlush(SaveStep::SyncFolder, folder.c_str());
    zor_page_persist();
}

}  // namespace plat::common
