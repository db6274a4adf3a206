// The single-instance guard and the messages nobody can see on screen.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/common/common_internal.h"

namespace plat::common {

namespace {

// Mended: the guard used to be one lock file for every user of the machine
// (/tmp/<name>.lock when XDG_RUNTIME_DIR was unset), opened as it was found:
// another user could hold it and keep the game from starting, leave it
// unreadable and turn the guard off, or make it a link through which the
// game created the player's files; and two copies with different
// environments took two locks. The lock now belongs to the data folder
// itself, is the player's own and is never reached through a link; a lock
// that cannot be used keeps the game from starting instead of letting it
// run unguarded.

// The descriptors of the locks this process holds: taking one of them
// again is no conflict (a test process starts the program more than once).
std::vector<int>& HeldLocks() {
    static std::vector<int> held;
    return held;
}

// Whether this process holds the lock of that file already. A held lock
// whose file is gone is forgotten (its inode may come back as another file).
bool HeldAlready(const struct stat& file) {
    std::vector<int>& held = HeldLocks();
    for (size_t i = 0; i < held.size();) {
        struct stat st {};
        if (fstat(held[i], &st) != 0 || st.st_nlink == 0) {
            close(held[i]);
            held.erase(held.begin() + static_cast<long>(i));
            continue;
        }
        if (st.st_dev == file.st_dev && st.st_ino == file.st_ino) return true;
        ++i;
    }
    return false;
}

void Tell(const std::string& what) {
    std::fprintf(stderr, "ゾルミナ: %s; the game does not start without its single-instance lock\n", what.c_str());
    std::fflush(stderr);
}

std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr) return path;
    return std::string(buffer) + "/" + path;
}

int OpenLockFile(const std::string& path, int access) {
    int fd;
    do {
        fd = open(path.c_str(), access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Locks an open lock file once it is known to be the player's own regular
// file that no one else can open.
InstanceLock LockOpenFile(int fd, const std::string& path, uid_t player) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        Tell("the lock file " + Absolute(path) + " is not a plain file");
        return InstanceLock::Unusable;
    }
    if (st.st_uid != player) {
        close(fd);
        Tell("the lock file " + Absolute(path) + " belongs to another user (uid " + std::to_string(st.st_uid) + ")");
        return InstanceLock::Unusable;
    }
    if (HeldAlready(st)) {
        close(fd);
        return InstanceLock::Taken;
    }
    // Nobody else may open it to hold it.
    if ((st.st_mode & 077) != 0 && fchmod(fd, 0600) != 0) {
        close(fd);
        Tell("the lock file " + Absolute(path) + " cannot be made private: " + std::strerror(errno));
        return InstanceLock::Unusable;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return InstanceLock::HeldByAnotherCopy;
        Tell("the lock file " + Absolute(path) + " cannot be locked: " + std::strerror(error));
        return InstanceLock::Unusable;
    }
    // The descriptor stays open on purpose: the lock lasts as long as the
    // process, and the kernel drops it however the process ends.
    HeldLocks().push_back(fd);
    return InstanceLock::Taken;
}

// A folder only the player can write: theirs, no link, no access for
// anyone else (made so when it is theirs).
bool PrivateFolder(const std::string& folder, bool ours, uid_t player, std::string* problem) {
    const bool create = ours;
    if (create && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        *problem = folder + " cannot be made: " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) {
        *problem = folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *problem = folder + " is not a folder";
        return false;
    }
    if (st.st_uid != player) {
        *problem = folder + " belongs to another user (uid " + std::to_string(st.st_uid) + ")";
        return false;
    }
    // Only the folder the game made for itself is put right; the runtime
    // folder is the session's and is taken as it is or not at all.
    if ((st.st_mode & 077) != 0 && (!ours || chmod(folder.c_str(), 0700) != 0)) {
        *problem = folder + " is open to other users";
        return false;
    }
    return true;
}

// Where the data folder takes no new file: a lock named after the folder
// (its device and inode, the same by whatever path it is reached) in the
// runtime folder and in a private folder under /tmp. A copy without
// XDG_RUNTIME_DIR still meets one with it in /tmp.
InstanceLock LockElsewhere(const char* name, const std::string& folder, uid_t player) {
    struct stat here {};
    if (stat(folder.c_str(), &here) != 0) {
        Tell("the data folder cannot be looked at: " + std::string(std::strerror(errno)));
        return InstanceLock::Unusable;
    }
    char id[64];
    std::snprintf(id, sizeof id, "-%" PRIxMAX "-%" PRIxMAX ".lock", static_cast<uintmax_t>(here.st_dev),
                  static_cast<uintmax_t>(here.st_ino));
    const std::string file = std::string(name) + id;

    std::vector<std::string> places;
    std::string problem;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && PrivateFolder(runtime, false, player, &problem)) places.push_back(runtime);
    const std::string tmp = "/tmp/zorumina-" + std::to_string(player);
    std::string tmpProblem;
    if (PrivateFolder(tmp, true, player, &tmpProblem)) {
        places.push_back(tmp);
    } else if (places.empty()) {
        Tell("the data folder takes no new file, and " + tmpProblem);
        return InstanceLock::Unusable;
    }
    for (const std::string& place : places) {
        const std::string path = place + "/" + file;
        const int fd = OpenLockFile(path, O_RDWR);
        if (fd < 0) {
            Tell("the lock file " + path + " cannot be opened: " + std::strerror(errno));
            return InstanceLock::Unusable;
        }
        const InstanceLock result = LockOpenFile(fd, path, player);
        if (result != InstanceLock::Taken) return result;
    }
    return InstanceLock::Taken;
}

}  // namespace

std::string InstanceLockFileName(const char* name) { return std::string(name != nullptr ? name : "") + ".lock"; }

InstanceLock LockInstance(const char* name, const char* dataFolder) {
    return LockInstanceAs(name, dataFolder, geteuid());
}

// Platform choice: the named mutex is a lock file of the data folder's own,
// so that the guard is one per data folder, as two copies that share one
// must meet whatever their environment.
InstanceLock LockInstanceAs(const char* name, const char* dataFolder, unsigned playerUid) {
    const uid_t player = static_cast<uid_t>(playerUid);
    const std::string folder = dataFolder != nullptr && dataFolder[0] != '\0' ? dataFolder : ".";
    const std::string path = folder == "." ? InstanceLockFileName(name) : folder + "/" + InstanceLockFileName(name);
    int fd = OpenLockFile(path, O_RDWR);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A lock file that is there already serves even where it cannot be
        // written or the folder takes no new file: a lock needs no writing.
        int error = errno;
        do {
            fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno == ENOENT) return LockElsewhere(name != nullptr ? name : "", folder, player);
        if (fd < 0) errno = error;
    }
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        const bool there = lstat(path.c_str(), &st) == 0;
        if (error == ELOOP || (there && S_ISLNK(st.st_mode))) {
            Tell("the lock file " + Absolute(path) + " is a symbolic link");
        } else if (error == EISDIR || (there && !S_ISREG(st.st_mode))) {
            Tell("the lock file " + Absolute(path) + " is not a plain file");
        } else if (there && st.st_uid != player) {
            Tell("the lock file " + Absolute(path) + " belongs to another user (uid " + std::to_string(st.st_uid) + ")");
        } else {
            Tell("the lock file " + Absolute(path) + " cannot be opened: " + std::strerror(error));
        }
        return InstanceLock::Unusable;
    }
    return LockOpenFile(fd, path, player);
}

void ReportNoDisplay(const char* detail) {
    if (detail != nullptr && detail[0] != '\0') {
        std::fprintf(stderr, "ゾルミナ: no display available (%s)\n", detail);
    } else {
        std::fprintf(stderr, "ゾルミナ: no display available\n");
    }
}

void ReportFailure(const char* call, const char* error) {
    const bool known = error != nullptr && error[0] != '\0';
    std::fprintf(stderr, "ゾルミナ: %s: %s\n", call != nullptr ? call : "?", known ? error : "unknown error");
    std::fflush(stderr);
}

void PrintMessageToStderr(const char* caption, const char* text, const char* reason) {
    const char* c = caption != nullptr ? caption : "";
    const char* t = text != nullptr ? text : "";
    if (reason != nullptr && reason[0] != '\0') {
        std::fprintf(stderr, "%s: %s (%s)\n", c, t, reason);
    } else {
        std::fprintf(stderr, "%s: %s\n", c, t);
    }
    std::fflush(stderr);
}

}  // namespace plat::common
