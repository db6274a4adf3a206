// ErrorLog.txt: one line per file failure. The first line of a run replaces
// the log of the previous run; every later line of the same run is appended.
#include "base/errorlog.h"

#include <cstdio>
#include <string>

#include "platform/platform.h"

ZOR_DEFINE_GLOBALS(ERROR_LOG_STATE)

namespace {
constexpr const char* kLogName = "ErrorLog.txt";
}

// Platform choice: lines end in a line feed, this system's text form, and
// the messages are UTF-8.
void AppendErrorLog(const char* line) {
    const std::string text = std::string(line != nullptr ? line : "") + "\n";
    // Mended: the log was opened as it was found, so a FIFO in its place
    // stopped the game at the first logged failure and a link in its place
    // had its target emptied. It is written only as a regular file of its
    // own; anything else in its place loses the line, as a log that cannot
    // be opened does.
    // Appending needs the file to exist already: a log that could not be
    // created at the first failure of the run stays absent for the run.
    plat::AppendToOwnFile(kLogName, text.data(), text.size(), ErrorLogStarted == 0);
    ErrorLogStarted = 1;
}

void LogFileError(const char* fileName, const char* message) {
    // 131 characters and the terminating zero. Mended: a longer name is cut,
    // never written past the buffer.
    char line[132];
    std::snprintf(line, sizeof line, "%s%s%s", fileName, ":", message);
    AppendErrorLog(line);
}

ZOR_REGISTER_GLOBALS("Frame", ERROR_LOG_STATE);
