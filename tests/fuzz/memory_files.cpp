/*
 * Answers the platform's file calls from a map of names to contents, without touching a disk.
 * Opening copies a file's content onto a list, and the handle is its index there; ReadFileAt and
 * CloseFile work on that list. The calls that take a path use the map directly, so a save does not
 * change what an open handle reads.
 */
#include "memory_files.h"

#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace memory_files {

std::map<std::string, std::string>& Files() {
    static std::map<std::string, std::string> files;
    return files;
}

namespace {

// An open file is a copy of the content it had when it was opened.
std::vector<std::string>& Open() {
    static std::vector<std::string> open;
    return open;
}

}  // namespace

}  // namespace memory_files

namespace plat {

using memory_files::Files;
using memory_files::Open;

void MakeFileWritable(const char*) {}

FileHandle OpenOwnFileForReading(const char* path) {
    const auto it = Files().find(path != nullptr ? path : "");
    if (it == Files().end()) return kNoFile;
    Open().push_back(it->second);
    return static_cast<FileHandle>(Open().size() - 1);
}

// Gives -1 for a bad handle or offset, 0 at or past the end, else the bytes copied: 10 bytes read
// from offset 8 with size 4 give 2.
long ReadFileAt(FileHandle file, long offset, void* buffer, size_t size) {
    if (file < 0 || static_cast<size_t>(file) >= Open().size() || offset < 0) return -1;
    const std::string& content = Open()[static_cast<size_t>(file)];
    // Must come first: the subtraction below would wrap for an offset past the end.
    if (static_cast<size_t>(offset) >= content.size()) return 0;
    const size_t n = std::min(size, content.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, content.data() + offset, n);
    return static_cast<long>(n);
}

void CloseFile(FileHandle file) {
    // Just the last entry is removed, since erasing an earlier one would renumber the handles
    // after it.
    if (file >= 0 && static_cast<size_t>(file) + 1 == Open().size()) Open().pop_back();
}

bool PathExists(const char* path) { return Files().count(path != nullptr ? path : "") != 0; }

FileRead ReadOwnFile(const char* path, size_t maxBytes, std::string* content) {
    content->clear();
    const auto it = Files().find(path != nullptr ? path : "");
    if (it == Files().end()) return FileRead::Missing;
    if (it->second.size() > maxBytes) return FileRead::TooBig;
    *content = it->second;
    return FileRead::Read;
}

bool AppendToOwnFile(const char* path, const void* data, size_t size, bool startAfresh) {
    auto it = Files().find(path);
    if (it == Files().end()) {
        // Without startAfresh a missing file is not created, and the append fails.
        if (!startAfresh) return false;
        it = Files().emplace(path, std::string()).first;
    }
    if (startAfresh) it->second.clear();
    it->second.append(static_cast<const char*>(data), size);
    return true;
}

bool ReplaceFileContents(const char* path, const void* data, size_t size) {
    Files()[path].assign(static_cast<const char*>(data), size);
    return true;
}

void RemoveLeftoverTemporary(const char*) {}

}  // namespace plat
