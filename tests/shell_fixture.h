// A fresh process's state in an empty temporary game folder, for the tests
// of the application shell, the game record and the data files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "platform/headless.h"
#include "support/workdir.h"

// Gives each test its own working folder and resets the headless platform and the process state
// before the test body runs. The file helpers pass plain names on, which resolve against the
// current directory, while the folder listing walks the stored path.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        work_.emplace("zor-shell");
        dir_ = work_->Path();
        plat::headless::Reset();
        ResetProcessState();
    }

    // A derived fixture that overrides this must shut its program down first and call this last,
    // as the folder is given up here.
    void TearDown() override { work_.reset(); }

    static std::vector<uint8_t> ReadBytes(const std::string& name) { return testfiles::ReadBytes(name); }
    static std::string ReadText(const std::string& name) { return testfiles::ReadText(name); }
    static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        testfiles::WriteBytes(name, bytes);
    }
    static void WriteInts(const std::string& name, const std::vector<int32_t>& values) {
        testfiles::WriteInts(name, values);
    }
    static std::vector<int32_t> ReadInts(const std::string& name) { return testfiles::ReadInts(name); }
    // Names of everything in the game folder.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        // Bare names, not descending into subfolders; the order is unspecified, so sort before
        // comparing several.
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        // A missing log gives an empty list. Only the newline is stripped: "abc\r\n" comes back as
        // "abc\r".
        std::ifstream in("ErrorLog.txt", std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Optional, so that the folder's lifetime runs from SetUp to TearDown, not with the fixture
    // object.
    std::optional<ScopedWorkDir> work_;
    std::filesystem::path dir_;
};
