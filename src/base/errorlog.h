// The error log of file failures: ErrorLog.txt in the working directory.
#pragma once

#include "base/fields.h"
#include "base/types.h"

#define ERROR_LOG_STATE(F) \
    F(u8, ErrorLogStarted) /* 1 once this run has written its first line */
ZOR_DECLARE_GLOBALS(ERROR_LOG_STATE)

// Writes one line; the first line of a run replaces the old log.
void AppendErrorLog(const char* line);
// "file:message" through a bounded 132-byte line buffer.
void LogFileError(const char* fileName, const char* message);
