// Where the game scene and the head-up display draw: every panel cell,
// number, bar and label, the opening, the countdown, the results and the
// pause menu, compared call by call with the drawing of one frame. The
// actors' own drawing (tank, shots, enemies, effects) is left out.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/arith.h"
#include "play_fixture.h"
#include "support/drawcalls.h"
#include "support/scenario.h"

namespace {

using nlohmann::json;
using namespace drawcalls;

// The actors' sheets.
const std::set<int> kActorSlots = {7, 8, 9, 10, 11, 14, 15, 19, 21, 23, 24, 25, 26, 38, 39, 40, 41, 42};

// Drops a call only when its surface is a number found among the actors' slots. Fills and clears,
// which name no such slot, stay, and the order is kept because the comparison goes call by call.
Calls WithoutActors(const Calls& calls) {
    Calls kept;
    for (const json& c : calls)
        if (!c.contains("surface") || !c["surface"].is_number() || kActorSlots.count(c["surface"].get<int>()) == 0)
            kept.push_back(c);
    return kept;
}

// A cell scaled about its centre, as the scaled blit places and clips it;
// nothing at all when the scale leaves no area.
Calls Scaled(int slot, float cx, float cy, int l, int t, int r, int b, float kx, float ky) {
    const int w = r - l, h = b - t;
    // The half size is halved as a whole number before it is scaled, so an odd width loses its
    // half pixel. The instruction panel, 250 wide about 230, starts at 105 at scale 1.
    const float x = cx - static_cast<float>(w / 2) * kx, y = cy - static_cast<float>(h / 2) * ky;
    const float W = static_cast<float>(w) * kx, H = static_cast<float>(h) * ky;
    // How far each edge has to move to come back on the screen: left and top are positive, right
    // and bottom negative. With x = -8 and a scale of 2, cl is 8 and the source cell starts 4
    // pixels further in.
    float cl = 0, cr = 0, ct = 0, cb = 0;
    if (x < 0) cl = -x;
    if (x + W > 640) cr = 640 - (x + W);
    if (y < 0) ct = -y;
    if (y + H > 480) cb = 480 - (y + H);
    const int dl = TruncateToInt(x + cl), dt = TruncateToInt(y + ct), dr = TruncateToInt(x + W + cr),
              db = TruncateToInt(y + H + cb);
    // This has to come before the divisions by kx and ky: a scale of 0 makes the box empty and
    // leaves here.
    if (dr <= dl || db <= dt) return {};
    return {{{"op", "scaled"},
             {"surface", slot},
             {"src", json::array({l + TruncateToInt(cl / kx), t + TruncateToInt(ct / ky), r + TruncateToInt(cr / kx),
                                  b + TruncateToInt(cb / ky)})},
             {"dst", json::array({dl, dt, dr, db})},
             {"mode", "keyed"}}};
}

// A number in 16 x 16 digits, each scaled about its own centre, the first
// centred on (x, y), the others 2^shift pixels apart.
Calls ScaledNumber(const char* format, int value, int x, int y, int slot, float scale, int shift) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    Calls calls;
    for (int i = 0; text[i] != '\0'; ++i) {
        // Digits sit side by side on the sheet, so 7 starts at column 112. A minus sign would give
        // a column left of the sheet, so values must not be negative.
        const int d = text[i] - '0';
        // A shift of 4 sets the digits 16 pixels apart, one of 5 sets them 32 apart. Five digits
        // from x = 462 end with one centred on 526.
        Add(calls, Scaled(slot, static_cast<float>(i * (1 << shift) + x), static_cast<float>(y), 16 * d, 0, 16 * d + 16,
                          16, scale, scale));
    }
    return calls;
}

json Opaque(int slot, int sx, int sy, int w, int h, int dx, int dy) { return Sprite(slot, sx, sy, w, h, dx, dy, false); }

// What the display shows, as far as a layout depends on it.
struct HudView {
    int cannon = 100, gun = 100, hull = 100;           // shown values (after this frame's step)
    // The real values, kept apart from the shown ones because the latter lag behind after a hit.
    int cannonHealth = 100, gunHealth = 100, hullHealth = 100;
    // Heat is the number of rows missing from the top of the bar, and the column is where the
    // bar's cell starts on its sheet.
    int heat = 0, heatColumn = 10;
    int weapon = 0, stock = 50;
    int score = 0;
    float scoreScale = 1.0f;
    int gold = 0;
    // At 0 neither the chain number nor its label is drawn.
    int chain = 0;
    float chainScale = 0;
    int pauseChoice = -1;  // -1: not paused
};

// A panel cell and, for a name in two parts, a second cell from the same sheet row, drawn 30
// pixels lower. A w2 of 0 means there is no second part.
struct WeaponCells {
    int sx, sy, w, h, sx2, w2;
};
// Indexed by SelectedWeapon. The sheet's rows are in another order: weapon 1 is at row 60 and
// weapon 2 at row 30.
const WeaponCells kWeaponCells[6] = {{0, 0, 213, 30, 0, 0},   {0, 60, 213, 30, 0, 0},   {0, 30, 213, 30, 0, 0},
                                     {0, 90, 92, 30, 94, 119}, {0, 120, 213, 30, 0, 0}, {0, 180, 71, 30, 72, 141}};

// Builds the display's calls in drawing order, which is part of what is tested: later cells cover
// earlier ones. The default view is the display of a fresh game, so a test sets only what it
// changes.
Calls Hud(const HudView& v) {
    Calls c;
    Add(c, Sprite(4, 0, 0, 200, 480, 440, 0));
    Add(c, Sprite(13, 0, 0, 180, 20, 450, 8));
    Add(c, Sprite(34, 0, 63, 70, 21, 450, 45));
    Add(c, Sprite(34, 0, 84, 42, 21, 455, 100));
    Add(c, Sprite(34, 0, 0, 85, 21, 455, 210));
    Add(c, Number("%03d", v.cannon, 582, 213, 5));
    Add(c, Sprite(34, 0, 21, 85, 21, 455, 247));
    Add(c, Number("%03d", v.gun, 582, 250, 5));
    Add(c, Sprite(34, 0, 42, 85, 21, 455, 285));
    Add(c, Number("%03d", v.hull, 582, 288, 5));
    Add(c, Sprite(34, 0, 105, 85, 21, 455, 430));
    Add(c, Sprite(37, 10, 0, 10, 205, 440, 135));
    // The bar loses height at the top and keeps its foot at 339: a heat of 50 leaves 152 rows
    // starting at 187. It lies between two cells of sheet 37, one behind it and one in front.
    Add(c, Sprite(43, v.heatColumn, 0, 7, 202 - v.heat, 441, 137 + v.heat));
    Add(c, Sprite(37, 0, 0, 10, 205, 440, 135));
    // Weapon 6 is a valid view with no panel, and the table has no entry for it.
    if (v.weapon < 6) {
        const WeaponCells& w = kWeaponCells[v.weapon];
        Add(c, Sprite(22, w.sx, w.sy, w.w, w.h, 455, 130));
        if (w.w2 > 0) Add(c, Sprite(22, w.sx2, w.sy, w.w2, w.h, 455, 160));
        Add(c, Number("%02d", v.stock, 598, 165, 5));
    }
    Add(c, ScaledNumber("%011d", v.score, 462, 78, 5, v.scoreScale, 4));
    Add(c, Number("%05d", v.gold, 550, 455, 5));
    // The trail bars and warning digits come first, for all three parts, and the real bars follow
    // in a loop of their own. The warning digits land exactly on the plain ones drawn above.
    const int shown[3] = {v.cannon, v.gun, v.hull}, health[3] = {v.cannonHealth, v.gunHealth, v.hullHealth};
    const int barY[3] = {234, 272, 309}, numberY[3] = {213, 250, 288}, labelY[3] = {224, 262, 299};
    for (int i = 0; i < 3; ++i) {
        if (shown[i] >= 0 && 2 * shown[i] - 25 > 0) Add(c, Sprite(16, 0, 10, 2 * shown[i] - 25, 10, 455, barY[i]));
        if (shown[i] <= 30) Add(c, Number("%03d", shown[i], 582, numberY[i], 17));
    }
    // Drawn over the trail bar from the same left edge. With 99 shown and 40 real, 55 of the
    // trail's 173 pixels are covered and 118 stay visible.
    for (int i = 0; i < 3; ++i)
        if (2 * health[i] - 25 > 0) Add(c, Sprite(16, 0, 0, 2 * health[i] - 25, 10, 455, barY[i]));
    for (int i = 0; i < 3; ++i)
        if (health[i] == 0) Add(c, Sprite(34, 0, i == 2 ? 147 : 126, 100, 21, 520, labelY[i]));
    if (v.chain != 0) {
        // Each further digit moves the start 30 pixels left while digits are 32 apart, so the last
        // one hardly moves: 7 stands at 382, and 345 starts at 322 and ends at 386.
        const int o = v.chain >= 1000 ? 90 : v.chain >= 100 ? 60 : v.chain >= 10 ? 30 : 0;
        Add(c, ScaledNumber("%01d", v.chain, 382 - o, 50, 45, v.chainScale, 5));
        Add(c, Sprite(46, 0, 0, 38, 16, 400, 45));
    }
    if (v.pauseChoice >= 0) {
        Add(c, FillRect(0, 240, 441, 110, 0));
        Add(c, Sprite(50, 0, 0, 150, 30, 150, 240));
        Add(c, Sprite(51, 0, 0, 200, 30, 150, 280));
        Add(c, Sprite(51, 0, 30, 200, 30, 150, 320));
        // The marker moves 40 pixels per choice, the distance between the two menu lines at 280
        // and 320.
        Add(c, Sprite(31, 0, 0, 25, 25, 110, 282 + 40 * v.pauseChoice));
    }
    return c;
}

// Comes straight after Hud in each expected frame. The second number, the milestone, uses the
// digits of sheet 17 and stays at scale 1.
Calls KillNumbers(int kills, int milestone, float killsScale = 1.0f) {
    Calls c;
    Add(c, Sprite(18, 0, 0, 72, 25, 455, 355));
    Add(c, Sprite(18, 0, 25, 72, 25, 550, 355));
    Add(c, ScaledNumber("%05d", kills, 462, 391, 5, killsScale, 4));
    Add(c, ScaledNumber("%05d", milestone, 558, 391, 17, 1.0f, 4));
    return c;
}

// The ground and the sky at rest.
Calls Ground() { return {Opaque(3, 0, 0, 440, 420, 0, 60), Opaque(6, 0, 0, 440, 60, 0, 0)}; }

// A frame's start through the runner: the clear that closed the frame
// before, the scene's own clear, the ground and the sky.
Calls Background() {
    Calls c = {Screen(0), Screen(0)};
    Add(c, Ground());
    return c;
}

// The curtain and the quit wipe, both drawn every frame.
Calls Wipes(int curtain = 0, int quitWipe = 0) { return {FillRect(0, 0, curtain, 480, 0), FillRect(0, 0, quitWipe, 480, 0xFFFFFF)}; }

// ------------------------------------------------------------ through the runner

constexpr int kStartPress = 228;
// A script step that holds no key; no frames means no step at all.
std::string Idle(int frames) { return frames > 0 ? std::to_string(frames) + " -\n" : ""; }
// Plays upTo - 1 frames, so that the caller's next step is frame upTo. For 500 that is 227 idle
// frames, the press and 271 more.
std::string StartAndWait(int upTo) { return Idle(kStartPress - 1) + "1 Z\n" + Idle(upTo - kStartPress - 1); }

scenario::Run Drawn(scenario::GameFolder& game, const std::string& script) {
    // Recording of draws has to be asked for, or there would be nothing to compare.
    scenario::Options options;
    options.draws = true;
    return game.Play(script, options);
}

TEST(GameLayout, TheInstructionPanelWaitingForConfirm) {
    scenario::GameFolder game;
    scenario::Run run = Drawn(game, StartAndWait(500) + "1 -\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    // Makes sure the opening really is at the waiting panel, so that a change in timing fails here
    // and not as a puzzling difference in the calls.
    ASSERT_EQ(run.state["Game"]["OpeningStep"], 1);
    Calls expected = Background();
    Add(expected, Hud({}));
    Add(expected, KillNumbers(0, 5));
    Add(expected, Wipes());
    // The scales are read from the run itself: the test pins where the panel lands at its present
    // size, not how it grows.
    Add(expected, Scaled(35, 230, 200, 0, 0, 250, 150, run.state["Game"]["PanelScaleX"].get<float>(),
                         run.state["Game"]["PanelScaleY"].get<float>()));
    ExpectCalls(WithoutActors(run.draws), expected);
}

// The script plays 302 frames. The game's first is 293, 65 after the press, which makes the last
// one its tenth.
TEST(GameLayout, TheCurtainAsItOpens) {
    scenario::GameFolder game;
    // The tenth frame of the game: 640 less nine steps of 10.
    scenario::Run run = Drawn(game, StartAndWait(kStartPress + 65 + 9) + "1 -\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    Calls expected = Background();
    Add(expected, Hud({}));
    Add(expected, KillNumbers(0, 5));
    Add(expected, Wipes(550));
    ExpectCalls(WithoutActors(run.draws), expected);
}

TEST(GameLayout, TheCountdownsDigitsAndBanner) {
    struct Case {
        int afterConfirm;
        Calls tail;
    };
    // Frames played after the confirm, and the strip each moment lies on. The digits share a strip
    // 16 high; the last case has a taller one with the banner.
    const Case cases[] = {
        {10, {FillRect(0, 270, 441, 16, 0)}},
        {60, {FillRect(0, 270, 441, 16, 0)}},
        {160, {FillRect(0, 240, 441, 30, 0), Sprite(36, 0, 0, 180, 30, 140, 240)}},
    };
    // The digit expected in each case, in the same order; -1 means the banner stands alone.
    const int digits[] = {3, 2, -1};
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.afterConfirm);
        // Each case starts a new game in a fresh folder, so nothing carries over from the case
        // before.
        scenario::GameFolder game;
        scenario::Run run = Drawn(game, StartAndWait(500) + "1 Z\n" + Idle(c.afterConfirm));
        ASSERT_TRUE(run.Ok()) << run.err;
        Calls expected = Background();
        Add(expected, Hud({}));
        Add(expected, KillNumbers(0, 5));
        Add(expected, Wipes());
        Add(expected, c.tail);
        // The digit follows its strip, which would otherwise black it out.
        if (digits[i] >= 0) Add(expected, Number("%01d", digits[i], 219, 270, 5));
        ExpectCalls(WithoutActors(run.draws), expected);
    }
}

TEST(GameLayout, ThePauseMenuOverPlay) {
    // Play from 203 frames after the confirm; pause, then the cursor down.
    const std::string toPause = StartAndWait(500) + "1 Z\n" + Idle(230) + "1 Escape\n" + Idle(5);
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        scenario::GameFolder game;
        // The menu opens on choice 0, and one press of Down moves it to 1.
        scenario::Run run = Drawn(game, toPause + (choice == 1 ? "1 Down\n" : ""));
        ASSERT_TRUE(run.Ok()) << run.err;
        // Without this check a pause key that came too early would show up only as missing menu
        // cells.
        ASSERT_EQ(run.state["PlayState"]["GamePaused"], 1);
        HudView view;
        view.pauseChoice = choice;
        Calls expected = Background();
        Add(expected, Hud(view));
        Add(expected, KillNumbers(0, 5));
        Add(expected, Wipes());
        ExpectCalls(WithoutActors(run.draws), expected);
    }
}

// ------------------------------------------------------------ prepared records

class PreparedLayout : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        BeginPlaying();
        // The default HudView expects a stock of 50 for weapon 0.
        R().WeaponStock[0] = 50;
        plat::headless::RecordDraws(true);
    }
    GameRecord& R() { return TheGameRecord; }
    PlayState& P() { return ThePlayState; }

    // The frame's calls after its clears to black.
    Calls Drawn(std::initializer_list<plat::Key> keys = {}) {
        // Plays one frame with the given keys held and then reads that frame's calls, so each use
        // moves the game on by a frame.
        Frame(keys);
        Calls calls = WithoutActors(FromRecord(plat::headless::LastFrameDraws()));
        size_t screens = 0;
        while (screens < calls.size() && calls[screens] == Screen(0)) ++screens;
        // Expected lists here begin with the ground, so the clears in front are dropped, however
        // many there are. A clear later in the frame would stay and fail the comparison.
        return Calls(calls.begin() + static_cast<long>(screens), calls.end());
    }
    // A frame of play with the prepared display.
    Calls PlayFrame(const HudView& view, int kills = 0, int milestone = 5) {
        Calls c = Ground();
        Add(c, Hud(view));
        Add(c, KillNumbers(kills, milestone));
        Add(c, Wipes());
        return c;
    }
    // Real and shown values are set together; otherwise the shown one would start to follow during
    // the frame and leave a trail bar.
    void SetHealth(int cannon, int gun, int hull) {
        R().CannonHealth = CannonShown = cannon;
        R().GunHealth = GunShown = gun;
        R().HullHealth = HullShown = hull;
    }
};

TEST_F(PreparedLayout, HealthBarsWarningDigitsAndBrokenLabels) {
    struct Case {
        int cannon, gun, hull;
    };
    // Warning digits at 30 and below, not at 31; no bar at 12 or below; the
    // broken label at 0.
    for (Case c : {Case{30, 31, 12}, Case{13, 0, 100}, Case{100, 100, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cannon << " " << c.gun << " " << c.hull);
        SetHealth(c.cannon, c.gun, c.hull);
        // At 13 the bar is 2 * 13 - 25 = 1 pixel wide, and at 12 the result is -1, so none is
        // drawn.
        HudView v;
        v.cannon = v.cannonHealth = c.cannon;
        v.gun = v.gunHealth = c.gun;
        v.hull = v.hullHealth = c.hull;
        ExpectCalls(Drawn(), PlayFrame(v));
    }
}

TEST_F(PreparedLayout, AHitLeavesATrailBarThatShrinks) {
    SetHealth(100, 100, 100);
    R().HullHealth = 40;  // the shown value follows one point a frame
    HudView v;
    v.hull = 99;
    v.hullHealth = 40;
    ExpectCalls(Drawn(), PlayFrame(v));
    // Nine frames bring the shown value from 99 to 90, and the frame that Drawn plays makes it 89.
    Frames(9);
    v.hull = 89;
    ExpectCalls(Drawn(), PlayFrame(v));
}

TEST_F(PreparedLayout, HeatBarInItsColours) {
    struct Case {
        u8 state;
        f32 heat;
        int drawnHeat, column;
    };
    // Normal and coolant bars in column 10, overheated in column 0 (cooling
    // 0.5 in the frame); the bar shrinks from the top.
    for (Case c : {Case{0, 50.9f, 50, 10}, Case{1, 120.0f, 119, 0}, Case{2, 80.0f, 78, 10}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The heat is set before the frame and drawn after its cooling, cut to a whole number: 120
        // cools to 119.5 and shows as 119.
        R().GunHeatState = c.state;
        GunHeat = c.heat;
        // Set again for each case, so that no coolant time is left from the one before.
        P().CoolantFrames = 0;
        HudView v;
        v.heat = c.drawnHeat;
        v.heatColumn = c.column;
        ExpectCalls(Drawn(), PlayFrame(v));
    }
}

TEST_F(PreparedLayout, EachWeaponsNameAndStock) {
    for (int weapon = 0; weapon < 6; ++weapon) {
        SCOPED_TRACE(weapon);
        // Each weapon gets a different stock, 3 to 8, so a panel that shows another weapon's count
        // cannot pass.
        for (int i = 0; i < 6; ++i) R().WeaponStock[i] = static_cast<u16>(3 + i);
        R().SelectedWeapon = static_cast<u8>(weapon);
        HudView v;
        v.weapon = weapon;
        v.stock = 3 + weapon;
        ExpectCalls(Drawn(), PlayFrame(v));
    }
    // Past the last weapon: no weapon panel in that frame.
    R().SelectedWeapon = 6;
    HudView v;
    v.weapon = 6;
    ExpectCalls(Drawn(), PlayFrame(v));
    // The same frame that leaves the panel out puts the selection back to the first weapon.
    EXPECT_EQ(R().SelectedWeapon, 0);
}

TEST_F(PreparedLayout, ScoreGoldKillsAndTheHitChain) {
    R().Score = 123456;
    // The last score and last kills equal the current ones, so the numbers are expected at their
    // resting scale of 1.
    R().LastScore = 123456;
    R().Gold = 12000;
    R().Kills = 42;
    R().LastKills = 42;
    R().KillMilestone = 45;
    struct Case {
        i32 chain;
    };
    // Drawn 30 pixels further left from 10, 60 from 100, 90 from 1000.
    for (Case c : {Case{7}, Case{12}, Case{345}, Case{1500}}) {
        SCOPED_TRACE(c.chain);
        R().HitChain = c.chain;
        R().BestChain = 0;
        // Set for each case, because every frame runs the timer down.
        R().ChainTimer = 3.5f;
        HudView v;
        v.score = 123456;
        v.gold = 12000;
        v.chain = c.chain;
        // The digits' scale is the timer after the frame's step of 0.04. At 3.46 a digit is 55.36
        // pixels wide, so a chain of 7 centred on 382 covers 354 to 409.
        v.chainScale = 3.5f - 0.04f;
        ExpectCalls(Drawn(), PlayFrame(v, 42, 45));
    }
}

TEST_F(PreparedLayout, BonusTimeFrameAndCountdownOverlayStripsOutsideIt) {
    R().BonusTime = 1;
    R().Kills = 300;
    R().LastKills = 300;
    R().KillMilestone = 255;
    RoundTimer = 17;
    // The clock's last tick is set to now, so the frame is expected to still show 17.
    game::LastTickTime = plat::GetTicks();
    game::BonusPatternMark = 1000;
    Calls expected = Ground();
    // The bonus frame and its number belong between the background and the display, not on top of
    // it.
    Add(expected, Opaque(44, 0, 0, 52, 38, 390, 0));
    Add(expected, Number("%02d", 17, 400, 10, 5));
    Add(expected, Hud({}));
    Add(expected, KillNumbers(300, 255));
    Add(expected, Wipes());
    ExpectCalls(Drawn(), expected);

    // Outside bonus time the strips: 0 to 5 of them, 50 pixels apart.
    R().BonusTime = 0;
    // The milestone now equals the kills, and the second number must show it.
    R().KillMilestone = 300;
    P().OverlayStrips = 3;
    expected = Ground();
    // The strips begin where the sky ends, at 60, 110 and 160, and come before the display.
    for (int i = 0; i < 3; ++i) Add(expected, Sprite(54, 0, 0, 440, 50, 0, 60 + 50 * i));
    Add(expected, Hud({}));
    Add(expected, KillNumbers(300, 300));
    Add(expected, Wipes());
    ExpectCalls(Drawn(), expected);
}

TEST_F(PreparedLayout, TheShakenPlayfield) {
    R().ShakeScreen = 1;
    game::ShakeIndex = 2;  // the next offset is -10
    // Both cells are 100 pixels larger each way than at rest, and the sky now comes first: it
    // reaches down to 110 while the ground starts at 50 and covers the rows they share.
    Calls expected = {Opaque(6, 0, 0, 540, 160, -50, -50), Opaque(3, 0, 0, 540, 520, -50, 50)};
    Add(expected, Hud({}));
    Add(expected, KillNumbers(0, 5));
    Add(expected, Wipes());
    ExpectCalls(Drawn(), expected);
}

TEST_F(PreparedLayout, ResultsAndTheGameOverMenu) {
    R().Score = 71234;
    R().LastScore = 71234;
    R().GameOver = 1;
    // The hull is empty in both values, so its broken label shows and no trail bar does.
    R().HullHealth = HullShown = 0;
    struct Case {
        int results;  // ResultsFrames before the frame
        bool score, gold, menu;
    };
    for (Case c : {Case{0, false, false, false}, Case{99, true, false, false}, Case{199, true, true, false},
                   Case{419, true, true, true}}) {
        SCOPED_TRACE(c.results);
        // Jumps straight to the wanted moment instead of playing hundreds of frames.
        game::ResultsFrames = c.results;
        HudView v;
        v.score = 71234;
        v.hull = v.hullHealth = 0;
        Calls expected = Ground();
        Add(expected, Hud(v));
        Add(expected, KillNumbers(0, 5));
        Add(expected, FillRect(0, 150, 441, 200, 0));
        Add(expected, Sprite(18, 0, 50, 72, 25, 190, 150));
        if (c.score) {
            Add(expected, Sprite(34, 0, 63, 70, 21, 80, 180));
            Add(expected, Number("%011d", 71234, 164, 210, 5));
        }
        if (c.gold) {
            Add(expected, Sprite(34, 0, 105, 100, 21, 84, 240));
            // These 100 appear in the results only; the display's own gold number stays at 0.
            Add(expected, Number("%05d", 100, 260, 270, 5));
        }
        if (c.menu) {
            Add(expected, Sprite(18, 0, 125, 72, 25, 120, 320));
            Add(expected, Sprite(18, 0, 150, 72, 25, 240, 320));
            // The highlighted cell is drawn over the plain one at the same place, with the first
            // choice selected.
            Add(expected, Sprite(18, 0, 75, 72, 25, 120, 320));
        }
        Add(expected, Wipes());
        ExpectCalls(Drawn(), expected);
    }

    // Quit highlighted, then chosen: the white wipe grows over everything.
    Frame({plat::Key::Right});
    // A frame without keys, so that Right is released before the choice is confirmed.
    Frame();
    Drawn({plat::Key::Z});
    Frames(3);
    // The fifth frame counted from the confirming one; the wipe is expected to be 50 pixels wide
    // by then.
    const Calls calls = Drawn();
    // Needed before the third call from the end is looked up.
    ASSERT_GE(calls.size(), 3u);
    // The last three calls are the highlighted menu cell, the curtain and the quit wipe. Being
    // last is what lets the white cover everything.
    EXPECT_EQ(calls[calls.size() - 3], Sprite(18, 0, 100, 72, 25, 240, 320));
    EXPECT_EQ(calls.back(), FillRect(0, 0, 50, 480, 0xFFFFFF));
}

}  // namespace
