// Files: plain POSIX descriptors, every path relative to the working
// directory (reads inside the asset folders may be sent elsewhere, see
// assets.h). Only regular files are ever opened.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/common/assets.h"
#include "platform/common/own_files.h"
#include "platform/platform.h"

namespace plat {

namespace common {

// Mended: a FIFO in a data file's or the log's place made the open wait for
// a writer for ever, and the log was written through a symbolic link
// (emptying its target). What is not a regular file is not opened at all:
// the name is looked at first, and the descriptor checked to be that same
// regular file; the open itself never waits, and the game's own files are
// never opened through a link.
int OpenRegular(const char* path, int flags, FollowLinks follow, unsigned mode) {
    if (path == nullptr) {
        errno = EINVAL;
        return -1;
    }
    const bool followLinks = follow == FollowLinks::Yes;
    struct stat before {};
    const int looked = followLinks ? stat(path, &before) : lstat(path, &before);
    if (looked == 0 && !S_ISREG(before.st_mode)) {
        errno = S_ISDIR(before.st_mode) ? EISDIR : (S_ISLNK(before.st_mode) ? ELOOP : EINVAL);
        return -1;
    }
    if (looked != 0 && (flags & O_CREAT) == 0) return -1;  // errno from the look
    const int all = flags | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    int fd;
    do {
        fd = open(path, all, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        (looked == 0 && (st.st_dev != before.st_dev || st.st_ino != before.st_ino))) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    // A regular file never waits anyway; nothing after the open should
    // depend on the flag.
    const int status = fcntl(fd, F_GETFL);
    if (status >= 0) (void)fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

}  // namespace common

void MakeFileWritable(const char* path) {
    if (path == nullptr) return;
    struct stat st {};
    if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) return;
    if ((st.st_mode & S_IWUSR) != 0) return;
    // Platform choice: clearing a file's attributes is giving its owner the
    // write permission. Only the permission bits go back; a failure (not our
    // file, read-only file system) is as silent as a missing file.
    (void)chmod(path, (st.st_mode & 07777) | S_IWUSR);
}

FileHandle OpenFileForReading(const char* path) {
    if (path == nullptr) return kNoFile;
    const std::string resolved = common::AssetPath(path);
    const int fd = common::OpenRegular(resolved.c_str(), O_RDONLY, common::FollowLinks::Yes);
    if (fd < 0 && common::IsAssetPath(path)) common::ReportUnopenedAsset(path, errno);
    return fd < 0 ? kNoFile : fd;
}

FileHandle OpenOwnFileForReading(const char* path) {
    const int fd = common::OpenRegular(path, O_RDONLY, common::FollowLinks::No);
    return fd < 0 ? kNoFile : fd;
}

FileHandle OpenFileForWriting(const char* path) {
    const int fd = common::OpenRegular(path, O_WRONLY | O_CREAT, common::FollowLinks::No, 0644);
    return fd < 0 ? kNoFile : fd;
}

FileHandle CreateFileTruncated(const char* path) {
    // Emptied only once it is known to be a regular file of ours.
    const int fd = common::OpenRegular(path, O_RDWR | O_CREAT, common::FollowLinks::No, 0644);
    if (fd < 0) return kNoFile;
    if (ftruncate(fd, 0) != 0) {
        close(fd);
        return kNoFile;
    }
    return fd;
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
        // A zero-byte read still tells whether the handle can be read at all.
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

FileRead ReadOwnFile(const char* path, size_t maxBytes, std::string* content) {
    content->clear();
    if (path == nullptr) return FileRead::Missing;
    struct stat st {};
    if (lstat(path, &st) != 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    const int fd = common::OpenRegular(path, O_RDONLY, common::FollowLinks::No);
    if (fd < 0) return FileRead::Unreadable;
    FileRead result = FileRead::Read;
    char chunk[4096];
    for (;;) {
        const long got = ReadFileAt(fd, static_cast<long>(content->size()), chunk, sizeof chunk);
        if (got < 0) {
            result = FileRead::Unreadable;
            break;
        }
        if (got == 0) break;
        if (content->size() + static_cast<size_t>(got) > maxBytes) {
            result = FileRead::TooBig;
            break;
        }
        content->append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    if (result != FileRead::Read) content->clear();
    return result;
}

bool AppendToOwnFile(const char* path, const void* data, size_t size, bool startAfresh) {
    if (data == nullptr && size != 0) return false;
    const int fd = common::OpenRegular(path, startAfresh ? O_WRONLY | O_CREAT : O_WRONLY, common::FollowLinks::No, 0644);
    if (fd < 0) return false;
    bool ok;
    if (startAfresh) {
        ok = ftruncate(fd, 0) == 0 && WriteFileAt(fd, 0, data, size) == static_cast<long>(size);
    } else {
        struct stat st {};
        ok = fstat(fd, &st) == 0 && WriteFileAt(fd, static_cast<long>(st.st_size), data, size) == static_cast<long>(size);
    }
    ok = close(fd) == 0 && ok;
    return ok;
}

}  // namespace plat
