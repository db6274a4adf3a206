// Reading and writing zorumina.cfg in the working directory (the data
// folder, beside Config.dat).
#pragma once

#include "core/settings.h"

// The start-up's read: TheSettings <- the file's settings, each bad line told
// on standard error ("zorumina.cfg:7: ..."). Without the file every setting
// keeps its default and the file is written with them, commented. A file
// that cannot be read is told and left alone.
void LoadSettingsFile();

// Remembers the window's scale: the file's window_scale line gets the value
// (or one is added), everything else of the file kept as it is, and the file
// is replaced whole. Nothing is written when the file says so already or
// cannot be read.
void RememberWindowScale(i32 scale);
