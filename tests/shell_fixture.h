// A fresh process's state in an empty temporary game folder, for the tests
// of the application shell, the game record and the data files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/record.h"
#include "platform/headless.h"

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zor-shell-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        dir_ = buffer.data();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        // The single-instance lock lives in the runtime directory: one per
        // test, so that tests running side by side do not see each other,
        // and outside the game folder, whose files the tests inspect.
        runtime_ = dir_.string() + "-runtime";
        std::filesystem::create_directory(runtime_);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        plat::headless::Reset();
        ResetGameState();
    }

    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir_, ignored);
        std::filesystem::remove_all(runtime_, ignored);
    }

    static std::vector<uint8_t> ReadBytes(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string ReadText(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The file as a run of little-endian 32-bit integers.
    static void WriteInts(const std::string& name, const std::vector<int32_t>& values) {
        std::vector<uint8_t> bytes;
        for (int32_t v : values) {
            uint32_t u = static_cast<uint32_t>(v);
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
        }
        WriteBytes(name, bytes);
    }
    static std::vector<int32_t> ReadInts(const std::string& name) {
        std::vector<uint8_t> bytes = ReadBytes(name);
        std::vector<int32_t> values;
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            uint32_t u = 0;
            for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(bytes[i + k]) << (8 * k);
            values.push_back(static_cast<int32_t>(u));
        }
        return values;
    }
    // Names of everything in the game folder.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::ifstream in("ErrorLog.txt", std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path dir_;
    std::filesystem::path previous_;
    std::filesystem::path runtime_;
};
