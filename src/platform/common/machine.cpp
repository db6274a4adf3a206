// Facts about the machine for the launcher's list, from the operating system
// (the browser's backend tells what the browser knows instead).
#include <cctype>
#include <cstdlib>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"

namespace plat {

std::string GetComputerName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    name[sizeof name - 1] = '\0';
    return name;
}

std::string GetUserName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && found->pw_name[0] != '\0') {
        return found->pw_name;
    }
    // Containers often run under a uid without a passwd entry.
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

namespace {

// Reads the decimal number at *p (0 when there is none). Steps past it and
// returns true in *more when a '.' follows (and steps past that too).
int TakeVersionNumber(const char** p, bool* more) {
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(**p))) {
        if (value < 100000000) value = value * 10 + (**p - '0');
        ++*p;
    }
    *more = **p == '.';
    if (*more) ++*p;
    return static_cast<int>(value);
}

}  // namespace

bool GetOsVersion(OsVersion* out) {
    if (out == nullptr) return false;
    struct utsname names {};
    if (uname(&names) != 0) return false;
    out->system = names.sysname;
    out->release = names.release;
    out->extra = names.version;
    // "6.1.0-18-amd64": the leading numbers are major, minor and build.
    const char* p = names.release;
    bool more = false;
    out->major = TakeVersionNumber(&p, &more);
    out->minor = more ? TakeVersionNumber(&p, &more) : 0;
    out->build = more ? TakeVersionNumber(&p, &more) : 0;
    return true;
}

}  // namespace plat
