// The single-instance guard and the messages nobody can see on screen.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/common/common_internal.h"

namespace plat::common {

namespace {

// The runtime directory when it is usable: set, absolute and a directory.
const char* RuntimeDirectory() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir == nullptr || dir[0] != '/') return nullptr;
    struct stat st {};
    if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    return dir;
}

enum class LockResult { Taken, HeldElsewhere, NoFile };

LockResult LockIn(const std::string& path) {
    int fd;
    do {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LockResult::NoFile;
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::NoFile;
    }
    // The descriptor stays open on purpose: the lock lasts as long as the
    // process, and the kernel drops it however the process ends.
    return LockResult::Taken;
}

}  // namespace

std::string InstanceLockPath(const char* name) {
    const char* dir = RuntimeDirectory();
    return std::string(dir != nullptr ? dir : "/tmp") + "/" + (name != nullptr ? name : "") + ".lock";
}

// Platform choice: a lock file held with flock stands for the named mutex.
bool LockInstanceFile(const char* name) {
    std::string file = std::string(name != nullptr ? name : "") + ".lock";
    if (const char* dir = RuntimeDirectory()) {
        LockResult result = LockIn(std::string(dir) + "/" + file);
        if (result != LockResult::NoFile) return result == LockResult::Taken;
    }
    LockResult result = LockIn("/tmp/" + file);
    // Without any place for the lock file the guard cannot work; refusing to
    // start would be worse than letting a second copy run.
    return result != LockResult::HeldElsewhere;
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
