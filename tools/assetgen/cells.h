// Every bitmap the game loads, with its size and colour key, and every cell
// the game draws from it. The generator paints each sheet at exactly this
// size; the asset tests check that every cell lies inside its sheet.
#pragma once

#include <cstdint>

namespace assetgen {

// Describes the game's picture files as constant tables that are joined by path. A kSheets row
// gives a whole bitmap with its size and colour key, and the kCells rows with the same path give
// rectangles inside it, in pixels from the top left corner. Each sheet has at least one cell, and
// many have several. The row macros exist only while kCells is being built and are undefined after
// it. The compiler does not tie the two tables together, so a change to a sheet's size or path has
// to be carried into its cells by hand. The sound and music lists at the end are addressed by
// position alone.
struct SheetSpec {
    // Slots are unique and rise through the table, but 12 and 48 are not used, so a slot is not a
    // row index: slot 3 is row 0 and slot 13 is row 9. Test for -1 before using the value as an
    // index.
    int slot;           // surface slot, or -1 for the launcher banner
    const char* path;   // relative to the game folder
    // A separate flag is needed because a key of 0 already means black. The banner row also holds
    // 0 in key, and only this flag tells it apart from a black-keyed sheet.
    bool keyed;         // false: every pixel is drawn (the banner)
    // Packed as 0xRRGGBB, which is how contactSheet builds the value it compares with. Black and
    // white read the same with red and blue swapped, so byte order does not matter for these two;
    // it would for any other key colour.
    uint32_t key;       // 0 (black) or 0xFFFFFF (white)
    // In pixels, with no row padding counted. Widths need not be multiples of 4: ShotName.bmp is
    // 213 wide, which is 639 bytes a row, and encodeBmp pads that to 640.
    int width, height;
    // Frame counts in this text are not used to work out any cell. "Nine frames" on a 540-wide
    // sheet agrees with nine 60-pixel cells only because both were written that way, so update the
    // text along with the layout.
    const char* shows;
};

// One source rectangle within a sheet. Cells are not a partition of the sheet: they may overlap,
// repeat, or leave pixels that belong to no cell, as the last two columns of PShot1.bmp do.
struct CellSpec {
    // Must be spelled exactly like the path in kSheets, since it is the only link between the two
    // tables. Compare the text and not the pointers, because equal string literals need not share
    // an address.
    const char* path;
    // The right and bottom edges are exclusive, so a cell fits when x + w <= width and y + h <=
    // height. The Flame cell starts at 94 and is 119 wide, ending at 213, exactly the width of
    // ShotName.bmp; one more pixel would leave the sheet.
    int x, y, w, h;
    const char* shows;
};

// A pixel of exactly this value is transparent on a black-keyed sheet. Dark parts that must stay
// visible need a value at least one step away, such as 0x010101.
inline constexpr uint32_t KEY_BLACK = 0x000000;
inline constexpr uint32_t KEY_WHITE = 0xFFFFFF;

// Rows run in slot order with the banner last. GameBack.bmp and Sky_2.bmp are each 100 pixels
// wider and higher than their normal cells (540 x 520 against 440 x 420, and 540 x 160 against 440
// x 60), and the shaking cells use that margin. Shrinking either sheet to the normal view would
// push its shaking cell over the edge.
inline constexpr SheetSpec kSheets[] = {
    {3, "BitMap/Back/GameBack.bmp", true, KEY_BLACK, 540, 520, "ground of the playfield, oversized for the screen shake"},
    {4, "BitMap/Back/PlayerInfo.bmp", true, KEY_WHITE, 200, 480, "head-up display panel"},
    {5, "BitMap/Back/Value.bmp", true, KEY_BLACK, 160, 16, "digits, normal"},
    {6, "BitMap/Back/Sky_2.bmp", true, KEY_BLACK, 540, 160, "sky band, oversized for the screen shake"},
    {7, "BitMap/Player/Player.bmp", true, KEY_BLACK, 160, 165, "tank: standing, loading, four track frames"},
    {8, "BitMap/Player/PShot1.bmp", true, KEY_BLACK, 32, 12, "main shell, gun bullet, beam segment"},
    {9, "BitMap/Enemy/Enemy1.bmp", true, KEY_BLACK, 180, 150, "slow, alert and accelerating enemies"},
    {10, "BitMap/Effect/Exp1.bmp", true, KEY_BLACK, 540, 60, "large explosion, nine frames"},
    {11, "BitMap/Effect/Sef1.bmp", true, KEY_BLACK, 48, 15, "loading flash, four frames"},
    {13, "BitMap/Font/Title.bmp", true, KEY_BLACK, 180, 20, "game title on the display panel"},
    {14, "BitMap/Enemy/Enemy2.bmp", true, KEY_BLACK, 30, 40, "fire-trail enemy"},
    {15, "BitMap/Effect/EfFire.bmp", true, KEY_BLACK, 330, 30, "fire-trail puff, eleven frames"},
    {16, "BitMap/Back/Gauge.bmp", true, KEY_BLACK, 220, 20, "health bar and its trail"},
    {17, "BitMap/Back/Value2.bmp", true, KEY_BLACK, 160, 16, "digits, warning"},
    {18, "BitMap/Font/Enexp.bmp", true, KEY_BLACK, 72, 175, "kill labels, game-over text and menu"},
    {19, "BitMap/Effect/Exp2.bmp", true, KEY_BLACK, 540, 60, "tank explosion, nine frames"},
    {20, "BitMap/Title/Hplogo.bmp", true, KEY_BLACK, 200, 30, "intro logo"},
    {21, "BitMap/Char/Decora.bmp", true, KEY_BLACK, 96, 32, "prizes 1000, 500, 100"},
    {22, "BitMap/Font/ShotName.bmp", true, KEY_BLACK, 213, 210, "weapon names"},
    {23, "BitMap/Player/Fired.bmp", true, KEY_BLACK, 96, 16, "flame, six frames"},
    {24, "BitMap/Effect/SExp.bmp", true, KEY_BLACK, 90, 15, "small explosion, six frames"},
    {25, "BitMap/Back/Sky.bmp", true, KEY_BLACK, 64, 32, "cloud"},
    {26, "BitMap/Char/Item.bmp", true, KEY_BLACK, 63, 189, "repair, speed and coolant items, nine frames each"},
    {27, "BitMap/Title/TitleLogo.bmp", true, KEY_WHITE, 500, 100, "title logo"},
    {28, "BitMap/Back/Value3.bmp", true, KEY_WHITE, 160, 16, "digits, menus"},
    {29, "BitMap/Title/SeBo.bmp", true, KEY_WHITE, 16, 32, "option choice marks"},
    {30, "BitMap/Font/ShotFont.bmp", true, KEY_BLACK, 200, 105, "shop headings and shortage notice"},
    {31, "BitMap/Title/Arrow.bmp", true, KEY_BLACK, 25, 25, "menu cursor"},
    {32, "BitMap/Title/Arrow2.bmp", true, KEY_BLACK, 16, 16, "shop digit marker"},
    {33, "BitMap/Font/Ranking.bmp", true, KEY_WHITE, 200, 120, "rank labels and the current-play mark"},
    {34, "BitMap/Font/DataInfo.bmp", true, KEY_BLACK, 100, 168, "display labels"},
    {35, "BitMap/Back/HowToPlay.bmp", true, KEY_BLACK, 250, 150, "instruction panel"},
    {36, "BitMap/Font/Start.bmp", true, KEY_BLACK, 180, 30, "start banner"},
    {37, "BitMap/Back/Frame.bmp", true, KEY_WHITE, 20, 205, "heat meter frame and background"},
    {38, "BitMap/Player/SmTuunder.bmp", true, KEY_BLACK, 120, 15, "upgraded gun bullet, eight frames"},
    {39, "BitMap/Effect/SExpg.bmp", true, KEY_BLACK, 90, 15, "chain explosion, six frames"},
    {40, "BitMap/Player/SmFire.bmp", true, KEY_BLACK, 120, 15, "bomblet, eight frames"},
    {41, "BitMap/Player/SmBlue.bmp", true, KEY_BLACK, 90, 15, "orb, six frames"},
    {42, "BitMap/Player/SmExp.bmp", true, KEY_BLACK, 120, 15, "shrapnel, eight frames"},
    {43, "BitMap/Back/Gauge2.bmp", true, KEY_BLACK, 17, 204, "heat bar: overheated and normal"},
    {44, "BitMap/Back/CntFrame.bmp", true, KEY_BLACK, 52, 38, "frame of the bonus countdown"},
    {45, "BitMap/Back/HitValue.bmp", true, KEY_BLACK, 160, 16, "digits, hit chain"},
    {46, "BitMap/Font/Hit.bmp", true, KEY_BLACK, 38, 48, "hit chain and ranking captions"},
    {47, "BitMap/Font/Staff.bmp", true, KEY_BLACK, 250, 500, "credits"},
    {49, "BitMap/Back/ScBack.bmp", true, KEY_BLACK, 80, 60, "menu backdrop tile"},
    {50, "BitMap/Font/Pause.bmp", true, KEY_BLACK, 150, 30, "pause heading"},
    {51, "BitMap/Font/Pause_2.bmp", true, KEY_BLACK, 200, 60, "pause choices"},
    {52, "BitMap/Font/Font1.bmp", true, KEY_WHITE, 300, 60, "letters A-Z, first colourway"},
    {53, "BitMap/Font/Font2.bmp", true, KEY_WHITE, 300, 60, "letters A-Z, second colourway"},
    {54, "BitMap/Back/Prote.bmp", true, KEY_BLACK, 440, 50, "smoke screen strip over the playfield"},
    {-1, "BitMap/DigImage.bmp", false, 0, 500, 100, "launcher banner"},
};

// The array has no written length, so this follows the initialiser when rows are added or removed.
// It is 51 now, and it counts the banner, which has no surface slot.
inline constexpr int kSheetCount = sizeof(kSheets) / sizeof(kSheets[0]);

// Ten 16 x 16 cells side by side, with digit d at x = 16 * d, so 9 covers 144 to 160 and ends at
// the edge of a 160-wide strip. The label is made by joining adjacent string literals, so what
// must be a literal and not a variable. No comma follows the last cell; the table supplies it
// after the call.
#define ZOR_DIGITS(path, what)                                                                        \
    {path, 0, 0, 16, 16, what " 0"}, {path, 16, 0, 16, 16, what " 1"}, {path, 32, 0, 16, 16, what " 2"}, \
        {path, 48, 0, 16, 16, what " 3"}, {path, 64, 0, 16, 16, what " 4"}, {path, 80, 0, 16, 16, what " 5"}, \
        {path, 96, 0, 16, 16, what " 6"}, {path, 112, 0, 16, 16, what " 7"},                            \
        {path, 128, 0, 16, 16, what " 8"}, {path, 144, 0, 16, 16, what " 9"}

// Picks the macro for n frames by pasting n onto the name, so n must be a bare number and not a
// named constant: pasting happens before an argument is expanded. Only 6, 8, 9 and 11 have a macro
// behind them; another count needs its own ZOR_ROW definition and a matching #undef. The
// parentheses that callers put round the path are harmless because the path is never joined to
// another literal.
#define ZOR_ROW(path, y, w, h, what, n) ZOR_ROW##n(path, y, w, h, what)
// Frame i starts at i * step; the brackets keep an expression passed as i or step in one piece.
// Step is separate from w so that frames could be spaced wider than they are drawn, but the row
// macros below pass w for both, which makes their frames touch.
#define ZOR_FRAME(path, i, y, w, h, what, step) {path, (i) * (step), y, w, h, what}
// The base that the longer rows extend. With w = 16 the frames start at 0, 16, 32, 48, 64 and 80
// and end at 96, the width of Fired.bmp. All frames in a row carry the same label, so only x tells
// them apart.
#define ZOR_ROW6(path, y, w, h, what)                                                                    \
    ZOR_FRAME(path, 0, y, w, h, what, w), ZOR_FRAME(path, 1, y, w, h, what, w),                            \
        ZOR_FRAME(path, 2, y, w, h, what, w), ZOR_FRAME(path, 3, y, w, h, what, w),                        \
        ZOR_FRAME(path, 4, y, w, h, what, w), ZOR_FRAME(path, 5, y, w, h, what, w)
// Adds frames 6 and 7 after the first six. At w = 15 they start at 90 and 105, and the row ends at
// 120.
#define ZOR_ROW8(path, y, w, h, what) \
    ZOR_ROW6(path, y, w, h, what), ZOR_FRAME(path, 6, y, w, h, what, w), ZOR_FRAME(path, 7, y, w, h, what, w)
// Adds frame 8, which at w = 60 covers 480 to 540.
#define ZOR_ROW9(path, y, w, h, what) ZOR_ROW8(path, y, w, h, what), ZOR_FRAME(path, 8, y, w, h, what, w)
// Adds frames 9 and 10 to the nine-frame row. At w = 30 the last one covers 300 to 330, the full
// width of EfFire.bmp.
#define ZOR_ROW11(path, y, w, h, what) \
    ZOR_ROW9(path, y, w, h, what), ZOR_FRAME(path, 9, y, w, h, what, w), ZOR_FRAME(path, 10, y, w, h, what, w)

// Letters lie ten to a row in 30 x 20 cells. Counting A as 0, letter n is at x = (n % 10) * 30 and
// y = (n / 10) * 20: Z is 25, so it sits at 150, 40. The third row holds only U to Z, and its last
// four places have no cell. The labels are the same for both fonts, so a message about a letter
// needs the path as well.
#define ZOR_LETTERS(path)                                                                                  \
    {path, 0, 0, 30, 20, "A"}, {path, 30, 0, 30, 20, "B"}, {path, 60, 0, 30, 20, "C"},                    \
        {path, 90, 0, 30, 20, "D"}, {path, 120, 0, 30, 20, "E"}, {path, 150, 0, 30, 20, "F"},             \
        {path, 180, 0, 30, 20, "G"}, {path, 210, 0, 30, 20, "H"}, {path, 240, 0, 30, 20, "I"},            \
        {path, 270, 0, 30, 20, "J"}, {path, 0, 20, 30, 20, "K"}, {path, 30, 20, 30, 20, "L"},             \
        {path, 60, 20, 30, 20, "M"}, {path, 90, 20, 30, 20, "N"}, {path, 120, 20, 30, 20, "O"},           \
        {path, 150, 20, 30, 20, "P"}, {path, 180, 20, 30, 20, "Q"}, {path, 210, 20, 30, 20, "R"},         \
        {path, 240, 20, 30, 20, "S"}, {path, 270, 20, 30, 20, "T"}, {path, 0, 40, 30, 20, "U"},           \
        {path, 30, 40, 30, 20, "V"}, {path, 60, 40, 30, 20, "W"}, {path, 90, 40, 30, 20, "X"},            \
        {path, 120, 40, 30, 20, "Y"}, {path, 150, 40, 30, 20, "Z"}

// Some rows break the regular pattern. The orb cells are 14 wide at a spacing of 15 and start one
// place in: frame i is at ((i + 1) % 6) * 15, so frame 0 is at 15 and frame 5 wraps to 0. Item
// frames run down the sheet, one column for each item. The shop and display cut ShotName.bmp at
// slightly different columns: Orb ends at 70 in the shop and 71 on the display. Staff blocks vary
// in height, but each begins where the one before ends, and together they fill all 500 rows.
inline constexpr CellSpec kCells[] = {
    // Playfield background and its shaken, oversized draw; the staff roll scenery.
    {"BitMap/Back/GameBack.bmp", 0, 0, 440, 420, "ground"},
    {"BitMap/Back/GameBack.bmp", 0, 0, 540, 520, "ground while the screen shakes"},
    {"BitMap/Back/Sky_2.bmp", 0, 0, 440, 60, "sky band"},
    {"BitMap/Back/Sky_2.bmp", 0, 0, 540, 160, "sky while the screen shakes; staff roll sky"},
    {"BitMap/Back/Sky.bmp", 0, 0, 64, 32, "cloud"},
    {"BitMap/Back/Prote.bmp", 0, 0, 440, 50, "smoke screen strip"},
    {"BitMap/Back/CntFrame.bmp", 0, 0, 52, 38, "bonus countdown frame"},
    {"BitMap/Back/HowToPlay.bmp", 0, 0, 250, 150, "instruction panel"},
    {"BitMap/Font/Start.bmp", 0, 0, 180, 30, "start banner"},
    // Game over: heading, results, choices.
    {"BitMap/Font/Enexp.bmp", 0, 0, 72, 25, "kills label"},
    {"BitMap/Font/Enexp.bmp", 0, 25, 72, 25, "next milestone label"},
    {"BitMap/Font/Enexp.bmp", 0, 50, 72, 25, "game over heading"},
    {"BitMap/Font/Enexp.bmp", 0, 75, 72, 25, "retry, highlighted"},
    {"BitMap/Font/Enexp.bmp", 0, 100, 72, 25, "quit, highlighted"},
    {"BitMap/Font/Enexp.bmp", 0, 125, 72, 25, "retry"},
    {"BitMap/Font/Enexp.bmp", 0, 150, 72, 25, "quit"},
    {"BitMap/Font/DataInfo.bmp", 0, 0, 85, 21, "cannon label"},
    {"BitMap/Font/DataInfo.bmp", 0, 21, 85, 21, "gun label"},
    {"BitMap/Font/DataInfo.bmp", 0, 42, 85, 21, "hull label"},
    {"BitMap/Font/DataInfo.bmp", 0, 63, 70, 21, "score label"},
    {"BitMap/Font/DataInfo.bmp", 0, 84, 42, 21, "weapon label"},
    {"BitMap/Font/DataInfo.bmp", 0, 105, 85, 21, "gold label"},
    {"BitMap/Font/DataInfo.bmp", 0, 105, 100, 21, "gold label on the results"},
    {"BitMap/Font/DataInfo.bmp", 0, 126, 100, 21, "broken cannon or gun"},
    {"BitMap/Font/DataInfo.bmp", 0, 147, 100, 21, "wrecked hull"},
    // Head-up display.
    {"BitMap/Back/PlayerInfo.bmp", 0, 0, 200, 480, "display panel"},
    {"BitMap/Font/Title.bmp", 0, 0, 180, 20, "game title"},
    {"BitMap/Back/Frame.bmp", 10, 0, 10, 205, "heat meter background"},
    {"BitMap/Back/Frame.bmp", 0, 0, 10, 205, "heat meter frame"},
    {"BitMap/Back/Gauge2.bmp", 10, 0, 7, 202, "heat bar, normal, at no heat"},
    {"BitMap/Back/Gauge2.bmp", 0, 0, 7, 202, "heat bar, overheated, at no heat"},
    {"BitMap/Back/Gauge.bmp", 0, 0, 175, 10, "health bar at 100"},
    {"BitMap/Back/Gauge.bmp", 0, 10, 175, 10, "health trail at 100"},
    {"BitMap/Back/Gauge.bmp", 0, 0, 215, 10, "health bar at 120 before the clamp"},
    {"BitMap/Back/Gauge.bmp", 0, 10, 215, 10, "health trail at 120 before the clamp"},
    {"BitMap/Font/ShotName.bmp", 0, 0, 213, 30, "Shell"},
    {"BitMap/Font/ShotName.bmp", 0, 30, 213, 30, "Twin Flame"},
    {"BitMap/Font/ShotName.bmp", 0, 60, 213, 30, "Beam"},
    {"BitMap/Font/ShotName.bmp", 0, 90, 92, 30, "Quad (display)"},
    {"BitMap/Font/ShotName.bmp", 94, 90, 119, 30, "Flame (display and shop)"},
    {"BitMap/Font/ShotName.bmp", 0, 90, 93, 30, "Quad (shop)"},
    {"BitMap/Font/ShotName.bmp", 0, 120, 213, 30, "Fire Bomb"},
    {"BitMap/Font/ShotName.bmp", 0, 150, 213, 30, "gun upgrade"},
    {"BitMap/Font/ShotName.bmp", 0, 180, 71, 30, "Orb (display)"},
    {"BitMap/Font/ShotName.bmp", 72, 180, 141, 30, "Volley (display)"},
    {"BitMap/Font/ShotName.bmp", 0, 180, 70, 30, "Orb (shop)"},
    {"BitMap/Font/ShotName.bmp", 71, 180, 142, 30, "Volley (shop)"},
    {"BitMap/Back/HitValue.bmp", 0, 0, 16, 16, "hit chain digit 0"},
    {"BitMap/Font/Hit.bmp", 0, 0, 38, 16, "hit caption on the playfield"},
    {"BitMap/Font/Hit.bmp", 0, 16, 38, 16, "ranking caption after the chain"},
    {"BitMap/Font/Hit.bmp", 0, 32, 38, 16, "ranking caption after the kills"},
    {"BitMap/Font/Pause.bmp", 0, 0, 150, 30, "pause heading"},
    {"BitMap/Font/Pause_2.bmp", 0, 0, 200, 30, "resume"},
    {"BitMap/Font/Pause_2.bmp", 0, 30, 200, 30, "exit the game"},
    {"BitMap/Title/Arrow.bmp", 0, 0, 25, 25, "cursor"},
    {"BitMap/Back/ScBack.bmp", 0, 0, 80, 60, "backdrop tile"},
    // Digit strips.
    ZOR_DIGITS("BitMap/Back/Value.bmp", "normal digit"),
    ZOR_DIGITS("BitMap/Back/Value2.bmp", "warning digit"),
    ZOR_DIGITS("BitMap/Back/Value3.bmp", "menu digit"),
    ZOR_DIGITS("BitMap/Back/HitValue.bmp", "chain digit"),
    // Letters.
    ZOR_LETTERS("BitMap/Font/Font1.bmp"),
    ZOR_LETTERS("BitMap/Font/Font2.bmp"),
    // Actors.
    {"BitMap/Player/Player.bmp", 0, 0, 80, 55, "tank standing"},
    {"BitMap/Player/Player.bmp", 80, 0, 80, 55, "tank loading"},
    {"BitMap/Player/Player.bmp", 0, 55, 80, 55, "tank track frame 0"},
    {"BitMap/Player/Player.bmp", 80, 55, 80, 55, "tank track frame 1"},
    {"BitMap/Player/Player.bmp", 0, 110, 80, 55, "tank track frame 2"},
    {"BitMap/Player/Player.bmp", 80, 110, 80, 55, "tank track frame 3"},
    {"BitMap/Effect/Sef1.bmp", 0, 0, 12, 15, "loading flash 0"},
    {"BitMap/Effect/Sef1.bmp", 12, 0, 12, 15, "loading flash 1"},
    {"BitMap/Effect/Sef1.bmp", 24, 0, 12, 15, "loading flash 2"},
    {"BitMap/Effect/Sef1.bmp", 36, 0, 12, 15, "loading flash 3"},
    {"BitMap/Player/PShot1.bmp", 0, 0, 12, 12, "main shell"},
    {"BitMap/Player/PShot1.bmp", 12, 0, 4, 12, "gun bullet"},
    {"BitMap/Player/PShot1.bmp", 16, 0, 14, 12, "beam segment"},
    ZOR_ROW(("BitMap/Player/Fired.bmp"), 0, 16, 16, "flame", 6),
    ZOR_ROW(("BitMap/Player/SmTuunder.bmp"), 0, 15, 15, "thunder bullet", 8),
    ZOR_ROW(("BitMap/Player/SmFire.bmp"), 0, 15, 15, "bomblet", 8),
    ZOR_ROW(("BitMap/Player/SmExp.bmp"), 0, 15, 15, "shrapnel", 8),
    {"BitMap/Player/SmBlue.bmp", 15, 0, 14, 14, "orb frame 0"},
    {"BitMap/Player/SmBlue.bmp", 30, 0, 14, 14, "orb frame 1"},
    {"BitMap/Player/SmBlue.bmp", 45, 0, 14, 14, "orb frame 2"},
    {"BitMap/Player/SmBlue.bmp", 60, 0, 14, 14, "orb frame 3"},
    {"BitMap/Player/SmBlue.bmp", 75, 0, 14, 14, "orb frame 4"},
    {"BitMap/Player/SmBlue.bmp", 0, 0, 14, 14, "orb frame 5"},
    {"BitMap/Enemy/Enemy1.bmp", 0, 0, 60, 50, "slow enemy 0"},
    {"BitMap/Enemy/Enemy1.bmp", 60, 0, 60, 50, "slow enemy 1"},
    {"BitMap/Enemy/Enemy1.bmp", 120, 0, 60, 50, "slow enemy 2"},
    {"BitMap/Enemy/Enemy1.bmp", 0, 50, 60, 50, "alert enemy 0"},
    {"BitMap/Enemy/Enemy1.bmp", 60, 50, 60, 50, "alert enemy 1"},
    {"BitMap/Enemy/Enemy1.bmp", 120, 50, 60, 50, "alert enemy 2"},
    {"BitMap/Enemy/Enemy1.bmp", 0, 100, 60, 50, "accelerating enemy 0"},
    {"BitMap/Enemy/Enemy1.bmp", 60, 100, 60, 50, "accelerating enemy 1"},
    {"BitMap/Enemy/Enemy1.bmp", 120, 100, 60, 50, "accelerating enemy 2"},
    {"BitMap/Enemy/Enemy2.bmp", 0, 0, 30, 40, "fire-trail enemy"},
    ZOR_ROW(("BitMap/Effect/EfFire.bmp"), 0, 30, 30, "fire trail", 11),
    ZOR_ROW(("BitMap/Effect/Exp1.bmp"), 0, 60, 60, "large explosion", 9),
    ZOR_ROW(("BitMap/Effect/Exp2.bmp"), 0, 60, 60, "tank explosion", 9),
    ZOR_ROW(("BitMap/Effect/SExp.bmp"), 0, 15, 15, "small explosion", 6),
    ZOR_ROW(("BitMap/Effect/SExpg.bmp"), 0, 15, 15, "chain explosion", 6),
    {"BitMap/Char/Item.bmp", 0, 0, 21, 21, "repair item 0"},
    {"BitMap/Char/Item.bmp", 0, 21, 21, 21, "repair item 1"},
    {"BitMap/Char/Item.bmp", 0, 42, 21, 21, "repair item 2"},
    {"BitMap/Char/Item.bmp", 0, 63, 21, 21, "repair item 3"},
    {"BitMap/Char/Item.bmp", 0, 84, 21, 21, "repair item 4"},
    {"BitMap/Char/Item.bmp", 0, 105, 21, 21, "repair item 5"},
    {"BitMap/Char/Item.bmp", 0, 126, 21, 21, "repair item 6"},
    {"BitMap/Char/Item.bmp", 0, 147, 21, 21, "repair item 7"},
    {"BitMap/Char/Item.bmp", 0, 168, 21, 21, "repair item 8"},
    {"BitMap/Char/Item.bmp", 21, 0, 21, 21, "speed item 0"},
    {"BitMap/Char/Item.bmp", 21, 21, 21, 21, "speed item 1"},
    {"BitMap/Char/Item.bmp", 21, 42, 21, 21, "speed item 2"},
    {"BitMap/Char/Item.bmp", 21, 63, 21, 21, "speed item 3"},
    {"BitMap/Char/Item.bmp", 21, 84, 21, 21, "speed item 4"},
    {"BitMap/Char/Item.bmp", 21, 105, 21, 21, "speed item 5"},
    {"BitMap/Char/Item.bmp", 21, 126, 21, 21, "speed item 6"},
    {"BitMap/Char/Item.bmp", 21, 147, 21, 21, "speed item 7"},
    {"BitMap/Char/Item.bmp", 21, 168, 21, 21, "speed item 8"},
    {"BitMap/Char/Item.bmp", 42, 0, 21, 21, "coolant item 0"},
    {"BitMap/Char/Item.bmp", 42, 21, 21, 21, "coolant item 1"},
    {"BitMap/Char/Item.bmp", 42, 42, 21, 21, "coolant item 2"},
    {"BitMap/Char/Item.bmp", 42, 63, 21, 21, "coolant item 3"},
    {"BitMap/Char/Item.bmp", 42, 84, 21, 21, "coolant item 4"},
    {"BitMap/Char/Item.bmp", 42, 105, 21, 21, "coolant item 5"},
    {"BitMap/Char/Item.bmp", 42, 126, 21, 21, "coolant item 6"},
    {"BitMap/Char/Item.bmp", 42, 147, 21, 21, "coolant item 7"},
    {"BitMap/Char/Item.bmp", 42, 168, 21, 21, "coolant item 8"},
    {"BitMap/Char/Decora.bmp", 0, 0, 32, 32, "prize 1000"},
    {"BitMap/Char/Decora.bmp", 32, 0, 32, 32, "prize 500"},
    {"BitMap/Char/Decora.bmp", 64, 0, 32, 32, "prize 100"},
    // Menus.
    {"BitMap/Title/Hplogo.bmp", 0, 0, 200, 30, "intro logo"},
    {"BitMap/Title/TitleLogo.bmp", 0, 0, 500, 100, "title logo"},
    {"BitMap/Title/Arrow2.bmp", 0, 0, 16, 16, "digit marker"},
    {"BitMap/Title/SeBo.bmp", 0, 0, 16, 16, "choice mark, highlighted"},
    {"BitMap/Title/SeBo.bmp", 0, 16, 16, 16, "choice mark"},
    {"BitMap/Font/ShotFont.bmp", 0, 0, 65, 21, "order heading"},
    {"BitMap/Font/ShotFont.bmp", 0, 21, 65, 21, "stock heading"},
    {"BitMap/Font/ShotFont.bmp", 0, 42, 65, 21, "weapon heading"},
    {"BitMap/Font/ShotFont.bmp", 0, 63, 45, 21, "price heading"},
    {"BitMap/Font/ShotFont.bmp", 0, 84, 200, 21, "not enough gold"},
    {"BitMap/Font/Ranking.bmp", 0, 0, 75, 20, "rank 1"},
    {"BitMap/Font/Ranking.bmp", 0, 20, 75, 20, "rank 2"},
    {"BitMap/Font/Ranking.bmp", 0, 40, 75, 20, "rank 3"},
    {"BitMap/Font/Ranking.bmp", 0, 60, 75, 20, "rank 4"},
    {"BitMap/Font/Ranking.bmp", 0, 80, 75, 20, "rank 5"},
    {"BitMap/Font/Ranking.bmp", 0, 100, 200, 20, "mark of the current play"},
    {"BitMap/Font/Staff.bmp", 0, 0, 250, 50, "credit block 0"},
    {"BitMap/Font/Staff.bmp", 0, 50, 250, 25, "credit block 1"},
    {"BitMap/Font/Staff.bmp", 0, 75, 250, 50, "credit block 2"},
    {"BitMap/Font/Staff.bmp", 0, 125, 250, 75, "credit block 3"},
    {"BitMap/Font/Staff.bmp", 0, 200, 250, 50, "credit block 4"},
    {"BitMap/Font/Staff.bmp", 0, 250, 250, 125, "credit block 5"},
    {"BitMap/Font/Staff.bmp", 0, 375, 250, 25, "credit block 6"},
    {"BitMap/Font/Staff.bmp", 0, 400, 250, 50, "credit block 7"},
    {"BitMap/Font/Staff.bmp", 0, 450, 250, 50, "credit block 8 (reset before it is seen)"},
    {"BitMap/DigImage.bmp", 0, 0, 500, 100, "launcher banner"},
};

// Counts the cells after the macros are expanded, so one ZOR_ROW line with 11 adds eleven.
// Repeated rectangles count twice, such as digit 0 of HitValue.bmp. The #undef lines have to stay
// below kCells; without them the macros would reach every file that includes this header, since
// macros ignore namespaces.
inline constexpr int kCellCount = sizeof(kCells) / sizeof(kCells[0]);

#undef ZOR_DIGITS
#undef ZOR_ROW
#undef ZOR_FRAME
#undef ZOR_ROW6
#undef ZOR_ROW8
#undef ZOR_ROW9
#undef ZOR_ROW11
#undef ZOR_LETTERS

// The sound and music files, in effect and piece order.
inline constexpr const char* kEffectFiles[19] = {
    "Se/Se1.wav",  "Se/Se2.wav",  "Se/Se3.wav",  "Se/Se4.wav",  "Se/Se5.wav",  "Se/Se6.wav",  "Se/Se7.wav",
    "Se/Se8.wav",  "Se/Se9.wav",  "Se/Se10.wav", "Se/Se11.wav", "Se/Se12.wav", "Se/Se13.wav", "Se/Se14.wav",
    "Se/Se15.wav", "Se/Se16.wav", "Se/Se17.wav", "Se/Se18.wav", "Se/Se19.wav",
};
// Positions start at 0 while the file names start at 1, so piece 0 is BGM1.mid; the effects above
// work the same way. The lengths are fixed: an extra name fails to compile, but a removed one
// leaves a null pointer at the end.
inline constexpr const char* kMusicFiles[5] = {
    "Mid/BGM1.mid", "Mid/BGM2.mid", "Mid/BGM3.mid", "Mid/BGM4.mid", "Mid/BGM5.mid",
};

}  // namespace assetgen
