// Whole-file saves: the new content beside the old file, flushed, renamed
// over it, the folder flushed.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/common/file_faults.h"
#include "platform/common/folder_sync.h"
#include "platform/common/own_files.h"
#include "platform/platform.h"

namespace plat {

namespace {

common::FileFaultSource faultSource = nullptr;
common::SaveStepObserver stepObserver = nullptr;

void Step(common::SaveStep step, const std::string& path) {
    if (stepObserver != nullptr) stepObserver(step, path.c_str());
}

// The whole content from offset 0, or false; a fault of the disk stops it
// where the disk would.
bool WriteAll(int fd, const void* data, size_t size) {
    const common::FileFault fault = faultSource != nullptr ? faultSource() : common::FileFault::None;
    if (fault == common::FileFault::DiskFull) {
        errno = ENOSPC;
        return false;
    }
    if (fault == common::FileFault::WriteHalfway) {
        (void)WriteFileAt(fd, 0, data, size / 2);
        errno = EIO;
        return false;
    }
    return size == 0 || WriteFileAt(fd, 0, data, size) == static_cast<long>(size);
}

// The folder of a path: what comes before its last slash, or ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The fallback for a folder that takes no new file: the file itself is
// rewritten. Its content only ever grows by these writes, so nothing of the
// old content is left beyond the new end.
bool RewriteInPlace(const std::string& path, const void* data, size_t size) {
    const int fd = common::OpenRegular(path.c_str(), O_WRONLY, common::FollowLinks::No);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data, size) && ftruncate(fd, static_cast<off_t>(size)) == 0;
    if (ok) {
        Step(common::SaveStep::SyncFile, path);
        ok = fsync(fd) == 0;
    }
    close(fd);
    return ok;
}

// A new, empty temporary file of ours, never one reached through a link.
// Mended: the temporary used to be opened as it was found, so a link put in
// its place was followed and its target emptied. A regular file left by a
// crash is replaced; anything else of that name makes the save fail.
int CreateTemporary(const std::string& temporary, mode_t mode) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd;
        do {
            fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST) return fd;
        struct stat st {};
        if (lstat(temporary.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || unlink(temporary.c_str()) != 0) {
            errno = EEXIST;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

namespace common {
void SetFileFaultSource(FileFaultSource source) { faultSource = source; }
void SetSaveStepObserver(SaveStepObserver observer) { stepObserver = observer; }
}  // namespace common

// Mended: a data file is replaced whole, never written in place integer by
// integer, so a crash or a full disk leaves the old content or the new.
bool ReplaceFileContents(const char* path, const void* data, size_t size) {
    if (path == nullptr || (data == nullptr && size != 0)) return false;
    const std::string target = path;
    struct stat old {};
    const bool hadOld = lstat(path, &old) == 0;
    // Mended: a link in the file's place was replaced, a FIFO or device
    // written at; only a regular file is ever saved over.
    if (hadOld && !S_ISREG(old.st_mode)) return false;
    if (!hadOld && errno != ENOENT) return false;

    const std::string temporary = target + ".new";
    const int fd = CreateTemporary(temporary, 0644);
    if (fd < 0) {
        if ((errno == EACCES || errno == EPERM) && hadOld) return RewriteInPlace(target, data, size);
        return false;
    }
    // The file keeps the permissions it had.
    if (hadOld) (void)fchmod(fd, old.st_mode & 07777);
    // The new content is whole on the disk before it takes the old one's name.
    bool written = WriteAll(fd, data, size);
    if (written) {
        Step(common::SaveStep::SyncFile, temporary);
        written = fsync(fd) == 0;
    }
    const bool closed = close(fd) == 0;
    if (written && closed) Step(common::SaveStep::Rename, target);
    if (!written || !closed || rename(temporary.c_str(), path) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    common::FlushFolder(FolderOf(target), stepObserver);
    return true;
}

void RemoveLeftoverTemporary(const char* path) {
    if (path == nullptr) return;
    const std::string temporary = std::string(path) + ".new";
    struct stat st {};
    if (lstat(temporary.c_str(), &st) == 0 && S_ISREG(st.st_mode)) (void)unlink(temporary.c_str());
}

}  // namespace plat
