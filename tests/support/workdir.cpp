/*
 * Moves the whole test process into a newly made folder for the lifetime of one object, and reads
 * and writes small files by name. Relative names resolve against the current directory, so they
 * land in that folder only while the object lives. The integer helpers build on the byte helpers
 * and fix the byte order themselves, whatever the machine's own.
 */
#include "support/workdir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

ScopedWorkDir::ScopedWorkDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        // dir_ stays empty here, which tells the destructor that there is nothing to undo.
        return;
    }
    dir_ = buffer.data();
    runtime_ = dir_.string() + "-runtime";
    std::filesystem::create_directory(runtime_);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    // Must be read before the next line changes it.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
}

ScopedWorkDir::~ScopedWorkDir() {
    if (dir_.empty()) return;
    // The error_code overloads keep filesystem errors from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // Tests may have taken permissions away to provoke write failures.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
    std::filesystem::remove_all(runtime_, ignored);
}

namespace testfiles {

std::vector<uint8_t> ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteInts(const std::string& name, const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values) {
        uint32_t u = static_cast<uint32_t>(v);
        // Lowest byte first: 500 (0x1F4) becomes F4 01 00 00.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    WriteBytes(name, bytes);
}

std::vector<int32_t> ReadInts(const std::string& name) {
    std::vector<uint8_t> bytes = ReadBytes(name);
    std::vector<int32_t> values;
    // Ten bytes give two integers, at 0 and 4; at 8 the test 12 <= 10 fails.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        uint32_t u = 0;
        // Widened to unsigned first, since a byte of 0x80 or more shifted by 24 would not fit in
        // int.
        for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(bytes[i + k]) << (8 * k);
        values.push_back(static_cast<int32_t>(u));
    }
    return values;
}

}  // namespace testfiles
