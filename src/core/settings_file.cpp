#include "core/settings_file.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace {

// More than any settings file a person writes; the rest is not read.
constexpr size_t kMostBytes = 64 * 1024;

// The file's whole text; nullopt when it does not exist or cannot be read
// (*exists tells which). Every read of the file opens it here.
std::optional<std::string> ReadSettingsText(bool* exists) {
    *exists = plat::PathExists(SETTINGS_FILE);
    if (!*exists) return std::nullopt;
    // Only a regular file of the player's own, never through a link: a FIFO
    // or a folder in its place reads as unreadable and never makes the game
    // wait.
    const plat::FileHandle file = plat::OpenOwnFileForReading(SETTINGS_FILE);
    if (file == plat::kNoFile) return std::nullopt;
    std::string text;
    char chunk[4096];
    bool failed = false;
    while (text.size() < kMostBytes) {
        const long got = plat::ReadFileAt(file, static_cast<long>(text.size()), chunk, sizeof chunk);
        if (got < 0) failed = true;
        if (got <= 0) break;
        text.append(chunk, static_cast<size_t>(got));
    }
    plat::CloseFile(file);
    if (failed) return std::nullopt;
    if (text.size() > kMostBytes) text.resize(kMostBytes);
    return text;
}

void Tell(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
}

}  // namespace

void LoadSettingsFile() {
    TheSettings = DefaultPlayerSettings();
    bool exists = false;
    const std::optional<std::string> text = ReadSettingsText(&exists);
    if (!text) {
        if (exists) {
            Tell(SETTINGS_FILE, "cannot be read; every setting keeps its default");
            return;
        }
        const std::string fresh = DefaultSettingsText();
        if (!plat::ReplaceFileContents(SETTINGS_FILE, fresh.data(), fresh.size()))
            Tell(SETTINGS_FILE, "cannot be written; every setting keeps its default");
        return;
    }
    ParsedSettings parsed = ParseSettings(*text);
    for (const SettingsProblem& p : parsed.problems)
        Tell(p.line > 0 ? std::string(SETTINGS_FILE) + ":" + std::to_string(p.line) : std::string(SETTINGS_FILE),
             p.text);
    TheSettings = std::move(parsed.settings);
}

void RememberWindowScale(i32 scale) {
    if (scale < 1 || scale > WINDOW_SCALE_MAX) return;
    bool exists = false;
    const std::optional<std::string> text = ReadSettingsText(&exists);
    std::string base;
    if (text) {
        base = *text;
    } else if (exists) {
        return;
    } else {
        base = DefaultSettingsText();
    }
    const std::string updated = WithWindowScale(base, scale);
    if (text && updated == *text) return;
    if (!plat::ReplaceFileContents(SETTINGS_FILE, updated.data(), updated.size()))
        Tell(SETTINGS_FILE, "cannot be written; the window's size is not remembered");
}
