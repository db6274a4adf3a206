// The error log of file failures: ErrorLog.txt in the working directory.
#pragma once

#include "game/record.h"

extern u8 ErrorLogStarted;

// Writes one line; the first line of a run replaces the old log.
void AppendErrorLog(const char* line);
// "file:message" through a bounded 132-byte line buffer.
void LogFileError(const char* fileName, const char* message);
