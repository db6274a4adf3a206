/*
 * Sends paths that start with BitMap/, Se/ or Mid/ to a folder that can be set, reads such files
 * whole under a size cap, and tells on standard error which of them could not be used. Reading and
 * reporting both resolve a path through AssetPath, so the place told is the place tried. Two
 * function-local statics hold the state, the folder and the keys already told; neither is locked.
 * InstalledAssetFolder just works out a folder; its result takes effect when a caller hands it to
 * SetAssetFolder, before the reads it is meant for.
 */
#include "platform/common/assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "platform/common/own_files.h"
#include "platform/platform.h"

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
        // The match is literal: with the folder "/opt/g", "Se/a.wav" becomes "/opt/g/Se/a.wav",
        // while "./Se/a.wav" and absolute paths come back unchanged.
        if (std::strncmp(path, prefix, std::strlen(prefix)) == 0) return folder + "/" + path;
    }
    return path;
}

// Platform choice: an installed program finds the assets of its installation
// from where it lies (bin/ or libexec/zorumina/ beside share/zorumina/).
std::string InstalledAssetFolder() {
    std::vector<char> buffer(4096);
    ssize_t n;
    // readlink cuts a long target without an error and adds no terminator, so a result that fills
    // the buffer may be incomplete and is read again into twice the room, from 4096 bytes up to 1
    // MiB.
    while ((n = readlink("/proc/self/exe", buffer.data(), buffer.size())) >= static_cast<ssize_t>(buffer.size())) {
        if (buffer.size() >= (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
    if (n <= 0) return {};
    const std::string program(buffer.data(), static_cast<size_t>(n));
    const std::string prefix = Parent(Parent(program));
    // "/usr/bin/x" gives the prefix "/usr" and so "/usr/share/zorumina"; a prefix of "/" is
    // dropped to avoid a double slash at the front.
    const std::string folder = (prefix == "/" ? std::string() : prefix) + "/share/zorumina";
    for (const char* assets : {"BitMap", "Se", "Mid"}) {
        if (!IsDirectory(folder + "/" + assets)) return {};
    }
    return folder;
}

namespace {

constexpr const char* kAssetFolders[] = {"BitMap", "Se", "Mid"};

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

// Where a relative path is looked for, whole.
std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr) return path;
    return std::string(buffer) + "/" + path;
}

// The asset folder a path lies in ("BitMap"), or empty.
std::string FolderOf(const char* path) {
    for (const char* folder : kAssetFolders) {
        const size_t n = std::strlen(folder);
        // path[n] can be read because the n characters before it matched; the slash test keeps
        // "BitMapX/a" and a bare "Se" out.
        if (std::strncmp(path, folder, n) == 0 && path[n] == '/') return folder;
    }
    return {};
}

void Tell(const std::string& key, const std::string& line) {
    // The key alone decides: a second problem under the same key is dropped even when its reason
    // differs.
    if (!Reported().insert(key).second) return;
    std::fprintf(stderr, "ゾルミナ: %s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

bool IsAssetPath(const char* path) { return path != nullptr && !FolderOf(path).empty(); }

void ReportAssetProblem(const char* path, const std::string& reason) {
    if (path == nullptr) return;
    Tell(path, std::string(path) + " " + reason + " (" + Absolute(AssetPath(path)) + ")");
}

void ReportUnopenedAsset(const char* path, int error) {
    if (path == nullptr) return;
    const std::string folder = FolderOf(path);
    if (error == ENOENT || error == ENOTDIR) {
        const std::string where = Absolute(AssetPath((folder + "/").c_str()));
        struct stat st {};
        // An empty folder means the path is no asset path; it skips this check and is reported as
        // a single missing file.
        if (!folder.empty() && (stat(where.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
            Tell(folder + "/", "the folder " + folder + "/ is missing (looked for " +
                                   where.substr(0, where.size() - 1) + "): none of its files can be loaded");
            return;
        }
        ReportAssetProblem(path, "is missing");
        return;
    }
    if (error == EISDIR || error == EINVAL) {
        ReportAssetProblem(path, "is not a plain file");
        return;
    }
    ReportAssetProblem(path, std::string("cannot be read: ") + std::strerror(error));
}

void ClearAssetReports() { Reported().clear(); }

bool ReadAssetFile(const char* path, size_t maxBytes, std::string* content) {
    content->clear();
    if (path == nullptr) return false;
    const std::string resolved = AssetPath(path);
    const int fd = OpenRegular(resolved.c_str(), O_RDONLY, FollowLinks::Yes);
    if (fd < 0) {
        // errno still belongs to OpenRegular here, so no other call may come between.
        ReportUnopenedAsset(path, errno);
        return false;
    }
    char chunk[65536];
    bool ok = true;
    for (;;) {
        const long got = ReadFileAt(fd, static_cast<long>(content->size()), chunk, sizeof chunk);
        if (got < 0) {
            ReportAssetProblem(path, std::string("cannot be read: ") + std::strerror(errno));
            ok = false;
            break;
        }
        if (got == 0) break;
        // Tested before appending, so content never outgrows maxBytes. With a cap of 100000,
        // chunks of 65536 and 34464 bytes pass; one byte more fails.
        if (content->size() + static_cast<size_t>(got) > maxBytes) {
            ReportAssetProblem(path, "is larger than any file of its kind the game has");
            ok = false;
            break;
        }
        content->append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    if (!ok) content->clear();
    return ok;
}

}  // namespace plat::common
