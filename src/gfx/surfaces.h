// The 55-slot surface table and its four loading sets.
#pragma once

#include "game/record.h"
#include "platform/platform.h"

constexpr int SURFACE_SLOT_COUNT = 55;
using SurfaceIndex = i32;

extern plat::Surface* Surfaces[SURFACE_SLOT_COUNT];

void LoadBitmapSurface(SurfaceIndex slot, const char* path, u32 key);
void ReleaseSurfaces();
// A fresh process's table: every slot released, no missing bitmap reported yet.
void ResetSurfaceTable();
void LoadMenuSurfaces();    // set A
void LoadStageSurfaces();   // set B
void LoadCommonSurfaces();  // set C
void LoadEnemySurfaces();   // set D
