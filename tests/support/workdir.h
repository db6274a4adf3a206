// A fresh, empty working directory for one test, and small file helpers.
//
//     ScopedWorkDir work("zor-gfx");   // creates /tmp/zor-gfx-XXXXXX and enters it
//     testfiles::WriteInts("Gold.dat", {500});
//
// On destruction the previous working directory is restored and the folder
// removed. XDG_RUNTIME_DIR points at a runtime folder of its own beside it, so
// that the program's single-instance lock of one test never meets another's
// and never shows up among the game folder's files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ScopedWorkDir {
public:
    explicit ScopedWorkDir(const std::string& prefix);
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::filesystem::path& Path() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path runtime_;
    std::filesystem::path previous_;
};

namespace testfiles {

// Empty when the file is missing.
std::vector<uint8_t> ReadBytes(const std::string& name);
std::string ReadText(const std::string& name);
void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes);
// The file as a run of little-endian 32-bit integers (a trailing partial
// integer is ignored when reading).
void WriteInts(const std::string& name, const std::vector<int32_t>& values);
std::vector<int32_t> ReadInts(const std::string& name);

}  // namespace testfiles
