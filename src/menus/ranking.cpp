// The ranking: the five best plays slide in line by line, the play just
// finished is marked, and confirming saves the whole table and returns to
// the title.
#include "menus/ranking.h"

#include "core/datafiles.h"
#include "game/hud.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "sound/effects.h"
#include "sound/music.h"

ZOR_DEFINE_GLOBALS(RANKING_STATE)
ZOR_REGISTER_GLOBALS("Ranking", RANKING_STATE);

namespace {

constexpr i32 kLineHome = 20;
constexpr i32 kLogoHome = 140;
constexpr i32 kLogoAway = 740;

constexpr i32 kShowing = 0;
constexpr i32 kClosing = 1;
constexpr i32 kClosed = 2;

i32 StartX(int line) { return -200 - 100 * line; }

void DrawDigits(i32 x, i32 y, const char* format, i32 value) {
    DrawNumber(x, y, 16, 16, SLOT_VALUE3, 0, 0, format, value, BLIT_KEYED);
}

// Every line stands a little further right than the one above it.
void DrawLineValues(const GameRecord* record, int i) {
    const i32 indent = 16 * i;
    const i32 top = 110 + 50 * i;
    const i32 bottom = 134 + 50 * i;
    DrawDigits(154 + indent, top, "%011d", record->RankScore[i]);
    DrawDigits(154 + indent, bottom, "%05d", record->RankKills[i]);
    DrawSprite(0, 32, 38, 16, 240 + indent, bottom, SLOT_HIT, BLIT_KEYED);
    DrawDigits(284 + indent, bottom, "%04d", record->RankChain[i]);
    DrawSprite(0, 16, 38, 16, 350 + indent, bottom, SLOT_HIT, BLIT_KEYED);
    if (record->RankScore[i] == record->Score) DrawSprite(0, 100, 200, 20, 400, top, SLOT_RANKING, BLIT_KEYED);
}

}  // namespace

void RankingScene(SceneSequence* sequence, GameRecord* record, PlayState*) {
    const u32 input = GetInput();

    FillScreen(COLOUR_WHITE);
    PlayMusic(MUSIC_MENU, MUSIC_REPEATS);
    DrawMenuBackdrop();

    DrawFontText(440, 50, "RANKING", SLOT_FONT1);
    DrawSprite(0, 0, 500, 100, RankLogoX, 380, SLOT_TITLE_LOGO, BLIT_KEYED);

    // Confirm counts only once the last line is in place.
    if (RankRowX[4] >= kLineHome && (input & INPUT_B2_PRESS)) {
        if (RankLeaving == kShowing) PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_CONFIRM);
        SaveRanking(record);
        // Clearing Score does not move the mark: values are drawn only while showing, and
        // RankLeaving changes before the loop runs.
        record->Score = 0;
        record->Kills = 0;
        record->ReadCursor = 0;
        record->WriteCursor = 0;
        RankLeaving = kClosing;
    }

    for (int i = 0; i < 5; ++i) {
        if (RankLeaving == kShowing) {
            // A line's values first appear in the frame after its label reaches 20.
            if (RankRowX[i] < kLineHome)
                RankRowX[i] += 10;
            else
                DrawLineValues(record, i);
        } else if (RankLeaving == kClosing) {
            RankRowX[i] -= 10;
        }
        DrawSprite(0, 20 * i, 75, 20, RankRowX[i] + 20 * i, 110 + 50 * i, SLOT_RANKING, BLIT_KEYED);
    }

    if (RankLeaving == kShowing && RankLogoX > kLogoHome) RankLogoX -= 15;
    if (RankLeaving != kShowing) {
        // The logo alone times the closing: 40 steps from 140 to 740, then one more frame to get
        // here, with the scene change below following at once.
        if (RankLogoX >= kLogoAway)
            RankLeaving = kClosed;
        else
            RankLogoX += 15;
    }

    if (RankLeaving == kClosed) {
        RankLeaving = kShowing;
        // The state outlives the visit, so the lines go back to their starts for the next one. The
        // logo needs no reset, being already at 740.
        for (int i = 0; i < 5; ++i) RankRowX[i] = StartX(i);
        RequestScene(sequence, SCENE_RANKING, SCENE_TITLE, 1, 1);
    }
}
