// Data files: plain POSIX descriptors, every path relative to the working
// directory (reads inside the asset folders may be sent elsewhere, see
// assets.h).
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/common/assets.h"
#include "platform/common/folder_sync.h"
#include "platform/common/file_faults.h"
#include "platform/platform.h"

namespace plat {

void MakeFileWritable(const char* path) {
    if (path == nullptr) return;
    struct stat st {};
    if (stat(path, &st) != 0) return;
    if ((st.st_mode & S_IWUSR) != 0) return;
    // Only the permission bits go back; a failure (not our file, read-only
    // file system) is as silent as a missing file.
    (void)chmod(path, (st.st_mode & 07777) | S_IWUSR);
}

FileHandle OpenFileForReading(const char* path) {
    if (path == nullptr) return kNoFile;
    const std::string resolved = common::AssetPath(path);
    int fd;
    do {
        fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return kNoFile;
    // A directory is no data file: it cannot be opened for reading, just as
    // it cannot be opened for writing.
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        return kNoFile;
    }
    return fd;
}

FileHandle OpenFileForWriting(const char* path) {
    if (path == nullptr) return kNoFile;
    int fd;
    do {
        fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? kNoFile : fd;
}

FileHandle CreateFileTruncated(const char* path) {
    if (path == nullptr) return kNoFile;
    int fd;
    do {
        fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? kNoFile : fd;
}

long ReadFileAt(FileHandle file, long offset, void* buffer, size_t size) {
    if (file < 0 || offset < 0 || (buffer == nullptr && size != 0)) return -1;
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < size) {
        ssize_t n = pread(file, out + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;  // end of file
        done += static_cast<size_t>(n);
    }
    if (size == 0) {
        // A zero-byte read still tells whether the handle can be read at all
        // (a directory opens but cannot be read).
        char probe;
        ssize_t n;
        do {
            n = pread(file, &probe, 0, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        if (n < 0) return -1;
    }
    return static_cast<long>(done);
}

long WriteFileAt(FileHandle file, long offset, const void* buffer, size_t size) {
    if (file < 0 || offset < 0 || (buffer == nullptr && size != 0)) return -1;
    const auto* in = static_cast<const unsigned char*>(buffer);
    size_t done = 0;
    while (done < size) {
        ssize_t n = pwrite(file, in + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) return -1;  // no progress: the device takes nothing more
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

void CloseFile(FileHandle file) {
    if (file >= 0) close(file);
}

bool PathExists(const char* path) {
    if (path == nullptr) return false;
    struct stat st {};
    return lstat(common::AssetPath(path).c_str(), &st) == 0;
}

}  // namespace plat

namespace plat {

namespace {

common::FileFaultSource faultSource = nullptr;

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
bool RewriteInPlace(const char* path, const void* data, size_t size) {
    int fd;
    do {
        fd = open(path, O_WRONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data, size) && ftruncate(fd, static_cast<off_t>(size)) == 0 && fsync(fd) == 0;
    close(fd);
    return ok;
}

}  // namespace

namespace common {
void SetFileFaultSource(FileFaultSource source) { faultSource = source; }
}  // namespace common

bool ReplaceFileContents(const char* path, const void* data, size_t size) {
    if (path == nullptr || (data == nullptr && size != 0)) return false;
    const std::string target = path;
    const std::string temporary = target + ".new";
    int fd;
    do {
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) {
            struct stat st {};
            if (stat(path, &st) == 0 && S_ISREG(st.st_mode)) return RewriteInPlace(path, data, size);
        }
        return false;
    }
    // The file keeps the permissions it had.
    struct stat old {};
    if (stat(path, &old) == 0 && S_ISREG(old.st_mode)) (void)fchmod(fd, old.st_mode & 07777);
    // The new content is whole on the disk before it takes the old one's name.
    const bool written = WriteAll(fd, data, size) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    common::FlushFolder(FolderOf(target));
    return true;
}

}  // namespace plat
