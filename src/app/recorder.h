// --record: writes the play down as it goes (recording.h tells the format).
#pragma once

#include <string>

#include "app/recording.h"

// A data file as a recording keeps it: its first kMaxRecordedFileBytes (the
// game reads no further). `own`: read as the game reads its data files,
// never through a link.
RecordedFile ReadStartFile(const std::string& path, const char* name, bool own);

// Reads the data files as they are now, before anything has read them, and
// writes the start of the recording to `path`, so that a file that cannot
// be written is found out before the game starts. False with the reason.
bool StartRecording(const std::string& path, std::string* error);
bool RecordingActive();
// After the launcher: its choices (the settings it left), or that it was
// cancelled.
void RecordLauncher(bool confirmed);
// After every frame: its input and clock readings, its digests; the file
// is written whole every few seconds of play.
void RecordFrame();
// Writes the whole recording; false (with the reason) when it cannot.
bool FinishRecording(std::string* error);
