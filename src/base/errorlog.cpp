// ErrorLog.txt: one line per file failure. The first line of a run replaces
// the log of the previous run; every later line of the same run is appended.
#include "base/errorlog.h"

#include <cstdio>

ZOR_DEFINE_GLOBALS(ERROR_LOG_STATE)

namespace {
constexpr const char* kLogName = "ErrorLog.txt";
}

// Platform choice: lines end in a line feed, this system's text form, and
// the messages are UTF-8.
void AppendErrorLog(const char* line) {
    if (ErrorLogStarted == 1) {
        // Appending needs the file to exist already: a log that could not be
        // created at the first failure of the run stays absent for the run.
        std::FILE* file = std::fopen(kLogName, "r+");
        if (file != nullptr) {
            std::fseek(file, 0, SEEK_END);
            std::fputs(line, file);
            std::fputs("\n", file);
            std::fclose(file);
        }
        return;
    }
    std::FILE* file = std::fopen(kLogName, "w");
    if (file != nullptr) {
        std::fputs(line, file);
        std::fputs("\n", file);
        std::fclose(file);
    }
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
