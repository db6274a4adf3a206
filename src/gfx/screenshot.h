// Print Screen: the back buffer as a numbered bitmap file.
#pragma once

#include "base/types.h"
#include "platform/platform.h"

struct GameRecord;

bool SaveScreenshot(GameRecord* record, const char* baseName, plat::Surface* surface);
bool WriteBitmapFile(const char* baseName, const void* pixels, i32 width, i32 height, i32 bitsPerPixel,
                     i32 bytesPerSourceRow);
int FileExists(const char* name);
