// The per-frame driver, the scene sequencer and the frame pacing.
#include "app/frame.h"

#include "app/statedump.h"
#include "gfx/display.h"
#include "gfx/draw.h"
#include "gfx/screenshot.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "menus/option.h"
#include "menus/ranking.h"
#include "menus/shop.h"
#include "menus/title.h"
#include "platform/platform.h"

namespace {

// Placeholder for the staff roll, a scene still to come: it hands straight
// back to the title.
void StaffRollScene(SceneSequence* sequence, GameRecord*, PlayState*) {
    RequestScene(sequence, SCENE_STAFFROLL, SCENE_TITLE, 1, 1);
}

// Placeholder for the game scene, still to come: back to the title, whose
// menu must find its phase byte idle again.
void GameScene(SceneSequence* sequence, GameRecord* record, PlayState*) {
    record->ScenePhase = 0;
    RequestScene(sequence, SCENE_GAME, SCENE_TITLE, 1, 1);
}

// Frames are at least this far apart.
constexpr u32 kFrameMs = 17;

constexpr u32 kDebugGreen = 65280;  // red 0, green 255, blue 0

}  // namespace

SceneSequence TheSceneSequence;

SceneRoutine SceneTable[6] = {TitleScene, ShopScene, OptionScene, RankingScene, StaffRollScene, GameScene};
HoldPredicate HoldPredicates[3] = {AdvanceAlways, AdvanceAlways, HoldAlways};

u32 LastFrameTime = 0;
u32 FrameCounter = 0;

void ResetFrameDriver() {
    TheSceneSequence = SceneSequence{};
    const SceneRoutine scenes[6] = {TitleScene, ShopScene, OptionScene, RankingScene, StaffRollScene, GameScene};
    for (int i = 0; i < 6; ++i) SceneTable[i] = scenes[i];
    HoldPredicates[0] = AdvanceAlways;
    HoldPredicates[1] = AdvanceAlways;
    HoldPredicates[2] = HoldAlways;
    LastFrameTime = 0;
    FrameCounter = 0;
}

int AdvanceAlways(SceneSequence*) { return 0; }
int HoldAlways(SceneSequence*) { return 1; }

void RequestScene(SceneSequence* sequence, u8 first, u8 next, u8 holdFirst, u8 holdThird) {
    sequence->phase = 0;
    sequence->scene[0] = first;
    sequence->scene[1] = next;
    sequence->scene[2] = next;
    sequence->scene[3] = next;
    sequence->hold[0] = holdFirst;
    sequence->hold[1] = 2;
    sequence->hold[2] = holdThird;
}

void SetInitialSceneSequence(SceneSequence* sequence) {
    sequence->phase = 0;
    for (int i = 0; i < 4; ++i) sequence->scene[i] = SCENE_TITLE;
    sequence->hold[0] = 1;
    sequence->hold[1] = 0;
    sequence->hold[2] = 2;
    sequence->hold[3] = 2;
}

void WaitFrameTime() {
    u32 now = plat::GetTicks();
    // Unsigned difference: valid across the wrap of the millisecond count.
    // The wait sleeps to the tick of the deadline itself instead of spinning
    // on the clock: frames on time keep a 17 ms grid without drift, at
    // almost no processor time.
    while (now - LastFrameTime < kFrameMs) {
        plat::SleepUntil(LastFrameTime + kFrameMs);
        now = plat::GetTicks();
    }
    // The pacing point is now, not the missed deadline: a slow frame is not
    // followed by a hurried one, and the grid starts again from here.
    LastFrameTime = now;
}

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
    // The sequence only ever holds ids 0 to 5 and phases 0 to 3; a damaged
    // record runs no scene rather than a stray address.
    if (sequence->phase < 4) {
        u8 scene = sequence->scene[sequence->phase];
        if (scene < 6) SceneTable[scene](sequence, record, play);
    }
    ClampGameRecord(record);

    if (sequence->phase < 4) {
        u8 hold = sequence->hold[sequence->phase];
        if (hold < 3 && HoldPredicates[hold](sequence) == 0 && sequence->phase < 3) sequence->phase += 1;
    }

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

// ---------------------------------------------------------------- state dump

static void DumpSceneSequence(StateWriter& w) {
    w.Field("phase", TheSceneSequence.phase);
    w.Field("scene", TheSceneSequence.scene);
    w.Field("hold", TheSceneSequence.hold);
}

static void DumpFrame(StateWriter& w) {
    w.Field("LastFrameTime", LastFrameTime);
    w.Field("FrameCounter", FrameCounter);
}

static StateRegistration sceneSequenceState("SceneSequence", DumpSceneSequence);
static StateRegistration frameState("Frame", DumpFrame);
