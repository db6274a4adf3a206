// The folder flush after a save's rename, on a POSIX file system.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/common/folder_sync.h"

namespace plat::common {

void FlushFolder(const std::string& folder, SaveStepObserver beforeFlush) {
    int fd;
    do {
        fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return;
    if (beforeFlush != nullptr) beforeFlush(SaveStep::SyncFolder, folder.c_str());
    // Some file systems cannot flush a folder; the rename is done either way.
    (void)fsync(fd);
    close(fd);
}

}  // namespace plat::common
