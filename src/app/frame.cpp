// The per-frame driver and the frame pacing.
#include "app/frame.h"

#include "game/gamescene.h"
#include "gfx/display.h"
#include "gfx/draw.h"
#include "gfx/screenshot.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "menus/option.h"
#include "menus/ranking.h"
#include "menus/shop.h"
#include "menus/staffroll.h"
#include "menus/title.h"
#include "platform/platform.h"

namespace {

// Frames are at least this far apart.
constexpr u32 kFrameMs = 17;

constexpr u32 kDebugGreen = 65280;  // red 0, green 255, blue 0

}  // namespace

#define SCENE_TABLE(F) \
    F(SceneRoutineTable, SceneTable, TitleScene, ShopScene, OptionScene, RankingScene, StaffRollScene, GameScene)
ZOR_DEFINE_GLOBALS(SCENE_TABLE)
ZOR_REGISTER_RESET(SCENE_TABLE);

ZOR_DEFINE_GLOBALS(FRAME_STATE)
ZOR_REGISTER_GLOBALS("Frame", FRAME_STATE);

void WaitFrameTime() {
    u32 now = plat::GetTicks();
    // Unsigned difference: valid across the wrap of the millisecond count.
    // Platform choice: the wait sleeps to the tick of the deadline itself
    // instead of spinning on the clock: frames on time keep a 17 ms grid
    // without drift, at almost no processor time.
    while (now - LastFrameTime < kFrameMs) {
        plat::SleepUntil(LastFrameTime + kFrameMs);
        now = plat::GetTicks();
    }
    // The pacing point is now, not the missed deadline: a slow frame is not
    // followed by a hurried one, and the grid starts again from here.
    LastFrameTime = now;
}

void KeepProgressOnQuit(GameRecord* record) { KeepFinishedPlay(record); }

void RunFrame(SceneSequence* sequence, GameRecord* record, PlayState* play) {
    SampleInput();

    if (PrimarySurfaceLost()) {
        // The running scene's pictures come back with the display; the sets
        // of the other scenes are reloaded when those scenes load them.
        if (sequence->scene[1] == SCENE_TITLE) {
            LoadMenuSurfaces();
            LoadCommonSurfaces();
        } else if (sequence->scene[1] == SCENE_GAME) {
            LoadStageSurfaces();
            LoadCommonSurfaces();
            LoadEnemySurfaces();
        }
        RestorePrimarySurface();
    }

    ClampGameRecord(record);
    // Mended: the sequence only ever holds ids 0 to 5 and phases 0 to 3; a
    // damaged record runs no scene rather than a stray address.
    if (sequence->phase < 4) {
        u8 scene = sequence->scene[sequence->phase];
        if (scene < 6) SceneTable[scene](sequence, record, play);
    }
    ClampGameRecord(record);

    // Escape, sampled at the start of the frame, may have posted the quit:
    // once this frame's scene has run, what the ended play earned is kept.
    if (plat::QuitMessagePosted()) KeepProgressOnQuit(record);

    StepSceneSequence(sequence);

    if ((SystemKeys & SYSKEY_PRINTSCREEN) != 0) SaveScreenshot(record, "Log_Shot/Dorvint.bmp", GetBackBuffer());

    WaitFrameTime();

    VideoMemoryCaps caps{};
    QueryVideoMemory(&caps);
    DrawDebugText(0, 420, "VRAM ALL ", static_cast<i32>(caps.dwVidMemTotal), kDebugGreen);
    DrawDebugText(0, 440, "VRAM REST", static_cast<i32>(caps.dwVidMemFree), kDebugGreen);
    DrawDebugText(0, 460, "VRAM USE ", static_cast<i32>(caps.dwVidMemTotal - caps.dwVidMemFree), kDebugGreen);

    PresentFrame();
    // Every scene starts drawing on black.
    FillScreen(0);

    FrameCounter += 1;
}

