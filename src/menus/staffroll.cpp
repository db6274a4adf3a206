// The staff roll: the scenery with the tank's passes and the clouds, the
// curtain that opens, closes and wipes away, and the credit scroll.
#include "menus/staffroll.h"

#include "actors/effects.h"
#include "actors/pass.h"
#include "base/arith.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "sound/music.h"

ZOR_DEFINE_GLOBALS(STAFFROLL_STATE)
ZOR_REGISTER_GLOBALS("StaffRoll", STAFFROLL_STATE);

namespace {

constexpr i32 kRunning = 0;
constexpr i32 kClosing = 1;
constexpr i32 kWiping = 2;

constexpr i32 kLegRight = 0;
constexpr i32 kLegLeft = 1;
constexpr i32 kLegArrived = 2;

// The curtain covers (0, 0)-(StaffCurtainX, 480). Fully open it still keeps
// the left band black for the credits.
constexpr i32 kCurtainClosed = 640;
constexpr i32 kCurtainOpen = 280;

constexpr i32 kCloudInterval = 50;

// The tank turns once it has passed these, one row lower and a little larger.
constexpr f32 kTankTurnRight = 720.0f;
constexpr f32 kTankTurnLeft = 200.0f;
constexpr f32 kTankSpeed = 1.9f;
constexpr f32 kTankGrowth = 0.05f;
constexpr f32 kTankDrop = 15.0f;
constexpr f32 kTankMaxScale = 1.0f;
// It has arrived once it is this far right on its lowest row.
constexpr f32 kTankArrivalX = 600.0f;
constexpr f32 kTankArrivalY = 450.0f;

constexpr f32 kTankStartX = 280.0f;
constexpr f32 kTankStartY = 60.0f;
constexpr f32 kTankStartScale = 0.1f;

// A block starts below the screen and moves up this far a frame.
constexpr f32 kCreditStartY = 505.0f;
constexpr f32 kCreditSpeed = 0.613f;
constexpr i32 kCreditX = 15;
constexpr i32 kCreditWidth = 250;
constexpr i32 kFirstBlockHeight = 50;
// Block heights in the credits sheet, blocks 0 to 7; every later block is 50
// pixels high, like block 7.
constexpr i32 kBlockHeights[8] = {50, 25, 50, 75, 50, 125, 25, 50};
constexpr i32 kBlockCount = 8;

constexpr u32 kDebugGreen = 65280;  // red 0, green 255, blue 0

void StepTank() {
    if (StaffTankLeg == kLegRight) {
        if (StaffTankX <= kTankTurnRight) {
            StaffTankX += kTankSpeed;
        } else {
            StaffTankLeg = kLegLeft;
            StaffTankScaleX += kTankGrowth;
            StaffTankScaleY += kTankGrowth;
            StaffTankY += kTankDrop;
        }
    } else if (StaffTankLeg == kLegLeft) {
        if (StaffTankX >= kTankTurnLeft) {
            StaffTankX -= kTankSpeed;
        } else {
            StaffTankLeg = kLegRight;
            StaffTankScaleX += kTankGrowth;
            StaffTankScaleY += kTankGrowth;
            StaffTankY += kTankDrop;
        }
    }
    if (StaffTankScaleX >= kTankMaxScale) {
        StaffTankScaleX = kTankMaxScale;
        StaffTankScaleY = kTankMaxScale;
    }
    if (StaffTankX >= kTankArrivalX && StaffTankY == kTankArrivalY) {
        StaffTankLeg = kLegArrived;
        StaffState = kClosing;
    }
}

void DrawScenery(GameRecord* record, PlayState* play) {
    DrawSprite(0, 0, 540, 160, 100, 0, SLOT_SKY_2, BLIT_OPAQUE);
    DrawSprite(0, 0, 440, 420, 220, 60, SLOT_GAME_BACK, BLIT_OPAQUE);
    // The clouds drift and are drawn (and a tank left over in its list
    // would be too).
    UpdatePlayerAndDecor(record, play);
    StaffCloudFrames += 1;
    if (StaffCloudFrames == kCloudInterval) {
        SpawnCloud(record);
        StaffCloudFrames = 0;
    }
    StepTank();
    DrawSpriteScaled(SLOT_PLAYER, StaffTankX, StaffTankY, 0, 0, 80, 55, StaffTankScaleX, StaffTankScaleY);
}

void DrawCurtain() { FillRect(0, 0, StaffCurtainX, 480, COLOUR_BLACK); }

// Everything but the clouds starts again from the beginning on the next
// visit; the title follows.
void EndStaffRoll(SceneSequence* sequence, GameRecord* record) {
    StaffTankLeg = kLegRight;
    StaffCurtainX = kCurtainClosed;
    StaffTankX = kTankStartX;
    StaffTankY = kTankStartY;
    StaffTankScaleX = kTankStartScale;
    StaffTankScaleY = kTankStartScale;
    StaffState = kRunning;
    record->ScenePhase = PHASE_IDLE;
    StopMusic();
    RequestScene(sequence, SCENE_STAFFROLL, SCENE_TITLE, 1, 1);
}

void StepCurtain(SceneSequence* sequence, GameRecord* record) {
    if (StaffState == kRunning) {
        if (StaffCurtainX > kCurtainOpen) StaffCurtainX -= 2;
        DrawCurtain();
    } else if (StaffState == kClosing) {
        if (StaffCurtainX < kCurtainClosed)
            StaffCurtainX += 2;
        else
            StaffState = kWiping;
        DrawCurtain();
    } else if (StaffState == kWiping) {
        if (StaffCurtainX > 0) {
            StaffCurtainX -= 5;
            DrawCurtain();
        } else {
            EndStaffRoll(sequence, record);
        }
    }
}

}  // namespace

void StaffRollScene(SceneSequence* sequence, GameRecord* record, PlayState* play) {
    const u32 input = GetInput();

    FillScreen(COLOUR_WHITE);
    // Played once: the piece is not started again after it has ended.
    PlayMusic(MUSIC_STAFF_ROLL, MUSIC_NO_REPEAT);

    // Quirk kept: confirm counts in any frame that begins with the curtain
    // exactly open: while the roll runs, and once more as the closing wipe
    // passes that point on its way out.
    if (StaffCurtainX == kCurtainOpen && (input & INPUT_B2_PRESS) != 0) StaffState = kClosing;

    if (StaffState != kWiping) DrawScenery(record, play);

    StepCurtain(sequence, record);

    // Quirk kept: in the frame that ends the roll the state is already back
    // at running, so the credits take a step and the next visit runs one
    // frame ahead (nothing of it shows).
    RunCredits(record, static_cast<u8>(StaffState));
}

void RunCredits(GameRecord*, u8 running) {
    if (running == 0) {
        if (static_cast<f32>(siYMin) < CreditY) {
            // Block 0 keeps the values it started with.
            if (siLoop >= 1 && siLoop < kBlockCount) {
                siYMin = -kBlockHeights[siLoop];
                siYMax = kBlockHeights[siLoop];
            }
            CreditY -= kCreditSpeed;
        } else {
            // This block has left the top of the screen: the next one starts
            // below it.
            siPos = WrapAdd(siPos, nHeight);
            siLoop = WrapAdd(siLoop, 1);
            if (siLoop >= 1 && siLoop < kBlockCount) nHeight = kBlockHeights[siLoop];
            CreditY = kCreditStartY;
        }
        DrawSprite(0, siPos, kCreditWidth, nHeight, kCreditX, TruncateToInt(CreditY), SLOT_STAFF, BLIT_KEYED);
    } else {
        CreditY = kCreditStartY;
        nHeight = kFirstBlockHeight;
        siPos = 0;
        siLoop = 0;
        siYMin = -kFirstBlockHeight;
        siYMax = kFirstBlockHeight;
    }

    DrawDebugText(0, 150, "siPos", siPos, kDebugGreen);
    DrawDebugText(0, 170, "nHeight", nHeight, kDebugGreen);
    DrawDebugText(0, 190, "siLoop", siLoop, kDebugGreen);
    DrawDebugText(0, 210, "siYMin", siYMin, kDebugGreen);
    DrawDebugText(0, 230, "siYMax", siYMax, kDebugGreen);
}
