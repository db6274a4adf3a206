#include "platform/common/assets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace plat::common {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The directory part of a path ("/a/b/c" -> "/a/b"; "/a" -> "/").
std::string Parent(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void SetAssetFolder(const std::string& dir) { Folder() = dir; }

std::string AssetPath(const char* path) {
    if (path == nullptr) return {};
    const std::string& folder = Folder();
    if (folder.empty()) return path;
    for (const char* prefix : {"BitMap/", "Se/", "Mid/"}) {
        if (std::strncmp(path, prefix, std::strlen(prefix)) == 0) return folder + "/" + path;
    }
    return path;
}

// Platform choice: an installed program finds the assets of its installation
// from where it lies (bin/ or libexec/zorumina/ beside share/zorumina/).
std::string InstalledAssetFolder() {
    std::vector<char> buffer(4096);
    ssize_t n;
    while ((n = readlink("/proc/self/exe", buffer.data(), buffer.size())) >= static_cast<ssize_t>(buffer.size())) {
        if (buffer.size() >= (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
    if (n <= 0) return {};
    const std::string program(buffer.data(), static_cast<size_t>(n));
    const std::string prefix = Parent(Parent(program));
    const std::string folder = (prefix == "/" ? std::string() : prefix) + "/share/zorumina";
    for (const char* assets : {"BitMap", "Se", "Mid"}) {
        if (!IsDirectory(folder + "/" + assets)) return {};
    }
    return folder;
}

}  // namespace plat::common
