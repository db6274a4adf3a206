// The tank's shots.
#include "actors/player/weapons.h"

#include <cmath>

#include "actors/effects.h"
#include "actors/frames.h"
#include "actors/player/shot.h"
#include "base/arith.h"
#include "gfx/surfaces.h"
#include "sound/effects.h"

ZOR_DEFINE_GLOBALS(WEAPONS_STATE)
ZOR_REGISTER_GLOBALS("Weapons", WEAPONS_STATE);

namespace {

// Built once, in double precision: a float sine of the quarter turn rounds
// to exactly 1 and would give 65536 where the table has 65535.
PhaseTable BuildPhaseTable(bool cosine) {
    constexpr double kPi = 3.14159;
    PhaseTable table{};
    for (i32 i = 0; i < PHASE_COUNT; ++i) {
        const double angle = 2.0 * kPi * i / PHASE_COUNT;
        table[static_cast<size_t>(i)] = static_cast<i32>(65536.0 * (cosine ? std::cos(angle) : std::sin(angle)));
    }
    return table;
}

// Sounds.

// The top of the screen, where the flying shots end.
constexpr f32 kShotCeiling = 68.0f;
// The shell's own end, a little higher.
constexpr f32 kShellCeiling = 60.0f;
// The upgraded gun's bullet shrinks its box above this line.
constexpr f32 kFarLine = 300.0f;

constexpr i32 kBeamShellFrames = 150;
constexpr i32 kFireBombFrames = 5;
constexpr i32 kOrbSegments = 200;  // the orb explodes once it has emitted more than this

constexpr f32 kOrbOffsets[5] = {-50.0f, -25.0f, 0.0f, 25.0f, 50.0f};

constexpr ShotKind kMainShell{BEHAVIOUR_MAIN_SHELL, 12, 12, {0, 0, 0, 0}, -12, 428, -12, 492,
                              5.0f, 1.0f, 12, 12, 1, SLOT_PSHOT1};
constexpr ShotKind kGunBullet{BEHAVIOUR_GUN_BULLET, 4, 12, {12, 0, 16, 12}, -4, 444, -12, 492,
                              0.8f, 1.0f, 4, 12, 3, SLOT_PSHOT1};
constexpr ShotKind kBeamShot{BEHAVIOUR_BEAM_SHOT, 14, 12, {16, 0, 30, 12}, -14, 454, -14, 494,
                             2.0f, 1.0f, 14, 12, 9, SLOT_PSHOT1};
constexpr ShotKind kFlameShot{BEHAVIOUR_FLAME_SHOT, 16, 16, {0, 0, 16, 16}, -16, 456, -16, 496,
                              0.03f, 0.0f, 16, 16, 10, SLOT_FIRED};
constexpr ShotKind kThunderBullet{BEHAVIOUR_THUNDER_BULLET, 15, 15, {0, 0, 15, 15}, -15, 455, -15, 495,
                                  0.8f, 1.0f, 15, 15, 12, SLOT_SM_THUNDER};
constexpr ShotKind kOrbShot{BEHAVIOUR_ORB_SHOT, 14, 14, {0, 0, 14, 14}, -15, 455, -15, 495,
                            0.3f, 1.0f, 15, 15, 17, SLOT_SM_BLUE};

void Explode(GameRecord* record, Actor* actor) {
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_BLAST);
    SpawnLargeExplosion(record, actor);
    actor->alive = 0;
}

i32 NextPhase(i32 phase) { return (phase + 1) % PHASE_COUNT; }

// 8 times the table entry, plus the start coordinate, in 16.16: an integer
// speed from -8 to 8.
f32 FlameSpeed(i32 coordinate, i32 entry) {
    return static_cast<f32>(WrapAdd(coordinate, WrapMul(8, entry)) >> 16);
}

}  // namespace

const PhaseTable SineTable = BuildPhaseTable(false);
const PhaseTable CosineTable = BuildPhaseTable(true);

// ---- Spawners -------------------------------------------------------------

void SpawnMainShell(GameRecord* record, Actor* tank) {
    Actor shell = MakeShot(kMainShell, tank->x + 45.0f, tank->y - 5.0f, 0.0f, -2.5f, 1.0f, 1.0f);
    LaunchShot(&shell);
    record->ShellActive = 1;
    BeamWidth = 1.0f;
}

void SpawnGunBullet(GameRecord*, Actor* tank) {
    const f32 vx = RandomShotSpeed(3, 1);
    Actor bullet = MakeShot(kGunBullet, tank->x + 33.0f, tank->y + 17.0f, vx, -7.5f, 1.0f, 1.0f);
    LaunchShot(&bullet);
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_GUN);
}

void SpawnThunderBullet(GameRecord*, Actor* tank) {
    const f32 vx = RandomShotSpeed(3, 1);
    Actor bullet = MakeShot(kThunderBullet, tank->x + 33.0f, tank->y + 17.0f, vx, -7.5f, 1.0f, 1.0f);
    LaunchShot(&bullet);
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_THUNDER);
}

void SpawnBeamShot(GameRecord* record, Actor* source) {
    const f32 rise = source->behaviour == BEHAVIOUR_ORB_SHOT ? 12.0f : 9.0f;
    Actor segment = MakeShot(kBeamShot, source->x, source->y - rise, 0.0f, -6.0f, 0.0f, 1.0f);
    if (ThePlayState.GamePaused == 0) BeamCount = WrapAdd(BeamCount, 1);
    // The beam narrows after 100 segments, a volley's much later and slower.
    if (record->SelectedWeapon == WEAPON_BEAM) {
        if (BeamCount >= 100) BeamWidth -= 0.05f;
    } else {
        if (BeamCount >= 500) BeamWidth -= 0.01f;
    }
    LaunchShot(&segment);
}

void SpawnFlameShot(GameRecord* record, Actor* shell, i32 flame) {
    // Mended: a flame number outside the four spawns nothing.
    if (flame < 0 || flame > 3) return;
    // Where each flame leaves the shell: two side by side, or four from one
    // point with the last two 16 pixels apart.
    static constexpr f32 kTwinOffsets[4][2] = {{8, 0}, {-8, 0}, {0, 0}, {0, 0}};
    static constexpr f32 kQuadOffsets[4][2] = {{-1, -1}, {-1, -1}, {-1, -8}, {-1, 8}};
    const f32(*offsets)[2] = record->QuadFlameSelected != 0 ? kQuadOffsets : kTwinOffsets;
    const f32 x = shell->x + offsets[flame][0];
    const f32 y = shell->y + offsets[flame][1];

    i32 across = FlamePhaseC, down = FlamePhaseF;
    if (flame == 0) {
        across = FlamePhaseA;
        down = FlamePhaseD;
    } else if (flame == 1) {
        across = FlamePhaseB;
        down = FlamePhaseE;
    }
    const f32 vx = FlameSpeed(TruncateToInt(x), CosineTable[static_cast<size_t>(across)]);
    const f32 vy = FlameSpeed(TruncateToInt(y), SineTable[static_cast<size_t>(down)]);
    Actor shot = MakeShot(kFlameShot, x, y, vx, vy, shell->scaleX, shell->scaleY);
    LaunchShot(&shot);
}

void SpawnOrb(GameRecord*, Actor* tank, i32 orb) {
    // Mended: an orb number outside the five spawns nothing.
    if (orb < 0 || orb > 4) return;
    Actor shot = MakeShot(kOrbShot, tank->x + 44.0f + kOrbOffsets[orb], tank->y, 0.0f, 0.0f, 0.001f, 0.001f);
    LaunchShot(&shot);
    BeamWidth = 1.0f;
}

// ---- Behaviours -----------------------------------------------------------

void MainShell(GameRecord* record, Actor* shell, PlayState* play) {
    const bool unpaused = play->GamePaused == 0;
    const u8 weapon = record->SelectedWeapon;
    if (weapon == WEAPON_SHELL || weapon == WEAPON_TWIN_FLAME || weapon == WEAPON_QUAD_FLAME) {
        // Rises, and shrinks with height.
        MoveAndDrawActor(shell, nullptr, 0.008f, 0.008f, 1.0f, 1.0f, 1, 0, 0, 1);
    } else {
        // The beam and the fire bomb stay at the muzzle and count their time.
        shell->vy = 0.0f;
        MoveAndDrawActor(shell, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 1, 0, 0, 1);
        if (unpaused) shell->tick = static_cast<u16>(shell->tick + 1);
    }

    if (shell->y < kShellCeiling) {
        record->ShellActive = 0;
        record->FireState = 0;
        shell->alive = 0;
    }
    if (weapon == WEAPON_FIRE_BOMB) {
        // Held at 2 while the bomb lives; the tank gives it back once the
        // last bomblet is gone.
        record->FireState = 2;
        if (shell->tick >= kFireBombFrames) {
            Explode(record, shell);
            shell->tick = 0;
            record->ShellActive = 0;
        }
    }
    if (shell->tick >= kBeamShellFrames) {
        Explode(record, shell);
        shell->tick = 0;
        record->ShellActive = 0;
        // Quirk kept: reset as the shell explodes, yet the beam below still
        // emits this frame's segment, so the next beam narrows one early.
        BeamCount = 0;
        record->FireState = 0;
    }

    if (!unpaused) return;
    switch (weapon) {
        case WEAPON_BEAM:
            SpawnBeamShot(record, shell);
            break;
        case WEAPON_TWIN_FLAME:
            SpawnFlameShot(record, shell, 0);
            SpawnFlameShot(record, shell, 1);
            break;
        case WEAPON_QUAD_FLAME:
            for (i32 flame = 0; flame < 4; ++flame) SpawnFlameShot(record, shell, flame);
            break;
        case WEAPON_FIRE_BOMB:
            shell->burstOnEnd = 1;
            break;
        default:
            break;
    }
}

void GunBullet(GameRecord*, Actor* bullet, PlayState*) {
    MoveAndDrawActor(bullet, nullptr, 0.008f, 0.008f, 1.0f, 1.0f, 1, 12, 0, 1);
    if (bullet->y < kShotCeiling) bullet->alive = 0;
}

void BeamShot(GameRecord*, Actor* segment, PlayState*) {
    segment->scaleX = BeamWidth;
    if (BeamWidth <= 0.0f) segment->alive = 0;
    MoveAndDrawActor(segment, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 1, 16, 0, 1);
    if (segment->y <= kShotCeiling) segment->alive = 0;
    if (WeaponCueDone == 0) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_BEAM);
        WeaponCueDone = 1;
    }
}

void FlameShot(GameRecord*, Actor* flame, PlayState*) {
    MoveAndDrawActor(flame, &FlameFrames[flame->frame], 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 1);
    // Quirk kept: every live flame turns the phases, paused or not: the more
    // flames, the faster new ones sweep round.
    FlamePhaseC = NextPhase(FlamePhaseC);
    FlamePhaseD = NextPhase(FlamePhaseD);
    FlamePhaseE = NextPhase(FlamePhaseE);
    FlamePhaseF = NextPhase(FlamePhaseF);
    if (flame->scaleX <= 0.1f || flame->scaleY <= 0.1f || flame->y <= kShotCeiling) flame->alive = 0;
    if (WeaponCueDone == 0) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_FLAME);
        WeaponCueDone = 1;
    }
}

void ThunderBullet(GameRecord*, Actor* bullet, PlayState*) {
    MoveAndDrawActor(bullet, &SparkFrames[bullet->frame], 0.01f, 0.01f, 0.0f, 0.0f, 1, 0, 0, 1);
    if (bullet->y < kFarLine) {
        bullet->hitWidth -= 1;
        bullet->hitHeight -= 1;
    }
    if (bullet->y <= kShotCeiling) bullet->alive = 0;
}

void OrbShot(GameRecord* record, Actor* orb, PlayState* play) {
    // Grows from nothing to just above 1.5, then emits a segment a frame.
    MoveAndDrawActor(orb, &OrbFrames[orb->frame], 0.08f, 0.08f, 1.5f, 1.5f, 1, 0, 0, 0);
    if (play->GamePaused == 0 && (orb->scaleX > 1.5f || orb->scaleY > 1.5f)) {
        SpawnBeamShot(record, orb);
        orb->counter = WrapAdd(orb->counter, 1);
    }
    if (orb->counter > kOrbSegments) {
        // The first orb to end frees the weapon.
        Explode(record, orb);
        orb->counter = 0;
        record->FireState = 0;
        BeamCount = 0;
    }
    if (orb->y <= kShotCeiling - static_cast<f32>(orb->width)) orb->alive = 0;
}
