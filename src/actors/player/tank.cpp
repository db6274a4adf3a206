// The player's tank.
#include "actors/player/tank.h"

#include "actors/effects.h"
#include "actors/frames.h"
#include "actors/player/weapons.h"
#include "base/arith.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "input/input.h"
#include "sound/effects.h"
#include "sound/music.h"

ZOR_DEFINE_GLOBALS(TANK_STATE)
ZOR_REGISTER_GLOBALS("Tank", TANK_STATE);

namespace {

constexpr f32 kDrivingSpeed = 1.5f;
constexpr f32 kBoostedSpeed = 3.5f;  // what the speed item gives
constexpr i32 kBoostFrames = 250;
constexpr i32 kLoadingFrames = 20;
constexpr i32 kGunCadence = 4;       // a bullet once the count exceeds this: every fifth held frame
constexpr i32 kBurningFrames = 250;  // game over once the count exceeds this

// Sounds.

// The loading flash: four 12 x 15 cells, five frames each.
constexpr i32 kFlashWidth = 12;
constexpr i32 kFlashHeight = 15;
i32 FlashCellX(i32 frame) { return (frame / 5) * kFlashWidth; }

void StandingCell(Actor* tank) { tank->srcRect = {0, 0, tank->width, tank->height}; }
void LoadingPose(Actor* tank) { tank->srcRect = {80, 0, WrapAdd(80, tank->width), tank->height}; }

void DriveAndAnimate(Actor* tank, PlayState* play, u32 input) {
    if (play->GamePaused == 0) {
        if (input & INPUT_RIGHT)
            tank->x += tank->vx;
        else if (input & INPUT_LEFT)
            tank->x -= tank->vx;
    }
    if (input & (INPUT_RIGHT | INPUT_LEFT))
        AnimateActor(tank, &PlayerTrackFrames[tank->frame], 1);
    else
        StandingCell(tank);
}

void FireMainWeapon(GameRecord* record, u32 input) {
    if (record->ScenePhase != PHASE_PLAYING || record->CannonHealth <= 0 || (input & INPUT_B2_PRESS) == 0 ||
        record->FireState != 0)
        return;
    PlaySoundEffectThrottled(THROTTLE_NONE, record->SelectedWeapon == WEAPON_ORB_VOLLEY ? SE_ORB_FIRE : SE_MAIN_FIRE);
    // An empty stock only clicks.
    if (SelectedWeaponStock(record) > 0) {
        record->WeaponStock[record->SelectedWeapon] -= 1;
        record->FireState = 1;
    }
}

void Load(GameRecord* record, Actor* tank) {
    WeaponCueDone = 0;
    LoadingPose(tank);
    if (record->SelectedWeapon == WEAPON_ORB_VOLLEY) {
        // The volley needs no loading.
        for (i32 orb = 0; orb < 5; ++orb) SpawnOrb(record, tank, orb);
        record->FireState = 2;
        return;
    }
    DrawSprite(FlashCellX(LoadFrame), 0, kFlashWidth, kFlashHeight, TruncateToInt(tank->x + 39.0f),
               TruncateToInt(tank->y - 8.0f), SLOT_SEF1, BLIT_KEYED);
    LoadFrame += 1;
    if (LoadFrame == kLoadingFrames) {
        StandingCell(tank);
        record->FireState = 2;
        LoadFrame = 0;
        SpawnMainShell(record, tank);
    }
}

void FireMachineGun(GameRecord* record, Actor* tank, u32 input) {
    const bool gunUsable = (record->ScenePhase == PHASE_PLAYING && record->GunHeatState == 0) || record->GunHeatState == 2;
    if (!gunUsable || (input & INPUT_B1_HOLD) == 0) return;
    // The cadence runs whether or not the gun is whole.
    GunCadence += 1;
    if (GunCadence > kGunCadence) {
        if (record->GunHealth > 0) {
            if (record->GunUpgrade == 0)
                SpawnGunBullet(record, tank);
            else if (record->GunUpgrade == 1)
                SpawnThunderBullet(record, tank);
        }
        GunCadence = 0;
    }
}

}  // namespace

// Mended: a selection past the last weapon (6 in the frame an empty weapon 5
// is skipped) has no stock, instead of a read past the stock array.
i32 SelectedWeaponStock(const GameRecord* record) {
    if (record->SelectedWeapon >= WEAPON_COUNT) return 0;
    return record->WeaponStock[record->SelectedWeapon];
}

void SpawnPlayer(GameRecord* record) {
    Actor tank{};
    tank.x = 200.0f;
    tank.y = 425.0f;
    tank.minX = 0;
    tank.maxX = 360;
    tank.minY = 55;
    tank.maxY = 425;
    tank.width = 80;
    tank.height = 55;
    tank.vx = kDrivingSpeed;
    tank.vy = 2.0f;
    tank.hitWidth = 71;
    tank.hitHeight = 25;
    tank.hitOffsetX = 4;
    tank.hitOffsetY = 22;
    tank.power = 0.0f;
    tank.behaviour = BEHAVIOUR_PLAYER_TANK;
    tank.alive = 1;
    tank.srcRect = {0, 0, 80, 55};
    tank.scaleX = 1.0f;
    tank.scaleY = 1.0f;
    tank.hp = 1.0f;
    tank.collisionKind = 0;
    tank.surface = SLOT_PLAYER;
    UpdateActorRect(&tank);
    SpawnActor(&tank, LIST_PLAYER);
    record->HullHealth = 100;
    record->CannonHealth = 100;
    record->GunHealth = 100;
}

void PlayerTank(GameRecord* record, Actor* tank, PlayState* play) {
    const u32 input = GetInput();
    const bool unpaused = play->GamePaused == 0;

    if (record->HullHealth > 0) {
        // Quirk kept: the speed item's time runs on while paused.
        if (tank->vx == kBoostedSpeed) {
            play->SpeedBoostFrames += 1;
            if (play->SpeedBoostFrames == kBoostFrames) {
                tank->vx = kDrivingSpeed;
                play->SpeedBoostFrames = 0;
            }
        }
        play->PlayerCentreX = static_cast<f32>(tank->width / 2) + tank->x;

        // While loading the tank stands in its loading pose.
        if (record->FireState == 0 || record->FireState == 2) DriveAndAnimate(tank, play, input);

        if (unpaused) {
            FireMainWeapon(record, input);
            if (record->FireState == 1) Load(record, tank);
            // The live fire bomb sets FireState back to 2 every frame, so the
            // weapon is free again only once the shell and every bomblet are
            // gone.
            if (record->FireState == 2 && record->SelectedWeapon == WEAPON_FIRE_BOMB && record->BombletsOut == 0)
                record->FireState = 0;
            FireMachineGun(record, tank, input);
        }

        if (tank->x <= static_cast<f32>(tank->minX))
            tank->x = static_cast<f32>(tank->minX);
        else if (tank->x >= static_cast<f32>(tank->maxX))
            tank->x = static_cast<f32>(tank->maxX);
        UpdateActorRect(tank);
    }

    if (unpaused && record->HullHealth <= 0) {
        // The hull burns: heard every fourth frame, bursting at random points
        // of the tank, which keeps its last cell.
        PlaySoundEffectThrottled(THROTTLE_BURNING, SE_BURNING);
        DeathFrames += 1;
        SpawnLargeExplosion(record, tank);
    }

    // Quirk kept: a tank lost while loading leaves the loading state as it
    // was; the next tank takes it up.
    if (DeathFrames > kBurningFrames) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_TANK_LOST);
        record->GameOver = 1;
        record->ShakeScreen = 1;
        DeathFrames = 0;
        SpawnPlayerExplosion(record, tank);
        tank->alive = 0;
        StopMusic();
    }
}
