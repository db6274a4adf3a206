// Display set-up in both modes and its failure paths, the mode switch, and
// the surface table with its four sets.
#include <algorithm>

#include "gfx_fixture.h"
#include "platform/headless.h"

namespace {

namespace hl = plat::headless;

// One expected row of the surface table. The tests compare what the loaders leave in Surfaces with
// these rows, so a change to the game's own table has to be made here by hand too.
struct SlotFile {
    int slot;
    const char* path;
    // True when white is the slot's transparent colour: a keyed blit of an all-white bitmap then
    // leaves the background as it was. False means that white is drawn.
    bool whiteKey;
    // The loader that fills the slot: 'A' LoadMenuSurfaces, 'B' LoadStageSurfaces, 'C'
    // LoadCommonSurfaces, 'D' LoadEnemySurfaces. A slot belongs to one set only.
    char set;
};

// The slot table, written out independently of the game's own.
const SlotFile kSlots[] = {
    {3, "BitMap/Back/GameBack.bmp", false, 'B'},      {4, "BitMap/Back/PlayerInfo.bmp", true, 'C'},
    {5, "BitMap/Back/Value.bmp", false, 'C'},         {6, "BitMap/Back/Sky_2.bmp", false, 'B'},
    {7, "BitMap/Player/Player.bmp", false, 'C'},      {8, "BitMap/Player/PShot1.bmp", false, 'C'},
    {9, "BitMap/Enemy/Enemy1.bmp", false, 'D'},       {10, "BitMap/Effect/Exp1.bmp", false, 'D'},
    {11, "BitMap/Effect/Sef1.bmp", false, 'C'},       {13, "BitMap/Font/Title.bmp", false, 'C'},
    {14, "BitMap/Enemy/Enemy2.bmp", false, 'D'},      {15, "BitMap/Effect/EfFire.bmp", false, 'D'},
    {16, "BitMap/Back/Gauge.bmp", false, 'C'},        {17, "BitMap/Back/Value2.bmp", false, 'C'},
    {18, "BitMap/Font/Enexp.bmp", false, 'C'},        {19, "BitMap/Effect/Exp2.bmp", false, 'C'},
    {20, "BitMap/Title/Hplogo.bmp", false, 'A'},      {21, "BitMap/Char/Decora.bmp", false, 'D'},
    {22, "BitMap/Font/ShotName.bmp", false, 'C'},     {23, "BitMap/Player/Fired.bmp", false, 'C'},
    {24, "BitMap/Effect/SExp.bmp", false, 'C'},       {25, "BitMap/Back/Sky.bmp", false, 'C'},
    {26, "BitMap/Char/Item.bmp", false, 'C'},         {27, "BitMap/Title/TitleLogo.bmp", true, 'A'},
    {28, "BitMap/Back/Value3.bmp", true, 'A'},        {29, "BitMap/Title/SeBo.bmp", true, 'A'},
    {30, "BitMap/Font/ShotFont.bmp", false, 'A'},     {31, "BitMap/Title/Arrow.bmp", false, 'A'},
    {32, "BitMap/Title/Arrow2.bmp", false, 'A'},      {33, "BitMap/Font/Ranking.bmp", true, 'A'},
    {34, "BitMap/Font/DataInfo.bmp", false, 'C'},     {35, "BitMap/Back/HowToPlay.bmp", false, 'B'},
    {36, "BitMap/Font/Start.bmp", false, 'B'},        {37, "BitMap/Back/Frame.bmp", true, 'C'},
    {38, "BitMap/Player/SmTuunder.bmp", false, 'C'},  {39, "BitMap/Effect/SExpg.bmp", false, 'C'},
    {40, "BitMap/Player/SmFire.bmp", false, 'C'},     {41, "BitMap/Player/SmBlue.bmp", false, 'C'},
    {42, "BitMap/Player/SmExp.bmp", false, 'C'},      {43, "BitMap/Back/Gauge2.bmp", false, 'C'},
    {44, "BitMap/Back/CntFrame.bmp", false, 'C'},     {45, "BitMap/Back/HitValue.bmp", false, 'C'},
    {46, "BitMap/Font/Hit.bmp", false, 'C'},          {47, "BitMap/Font/Staff.bmp", false, 'A'},
    {49, "BitMap/Back/ScBack.bmp", false, 'A'},       {50, "BitMap/Font/Pause.bmp", false, 'C'},
    {51, "BitMap/Font/Pause_2.bmp", false, 'C'},      {52, "BitMap/Font/Font1.bmp", true, 'A'},
    {53, "BitMap/Font/Font2.bmp", true, 'A'},         {54, "BitMap/Back/Prote.bmp", false, 'B'},
};
// The numbers from 0 to 54 that kSlots leaves out: its 50 rows and these 5 make 55. A slot that
// gains a bitmap must move from here to kSlots, as ExpectAllSlotsLoaded wants these empty and
// those filled.
const int kNoBitmap[] = {0, 1, 2, 12, 48};

// Each set's slots in their load order.
const std::vector<int> kMenuOrder = {20, 27, 28, 29, 30, 31, 32, 33, 47, 49, 52, 53};
const std::vector<int> kStageOrder = {3, 6, 35, 36, 54};
// Not in ascending order: 7 and 8 are loaded before 4 and 5. Sorting this list would break the
// comparison with the log, which shows the order of the load attempts.
const std::vector<int> kCommonOrder = {7,  8,  4,  5,  11, 13, 16, 17, 18, 19, 22, 23, 24, 25,
                                       26, 34, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 50, 51};
const std::vector<int> kEnemyOrder = {9, 10, 14, 15, 21};

// The slot must have a row in kSlots. The result of the search is dereferenced without a check for
// the end, so a number from kNoBitmap must not be passed.
const SlotFile& Entry(int slot) {
    return *std::find_if(std::begin(kSlots), std::end(kSlots), [&](const SlotFile& f) { return f.slot == slot; });
}

// Adds helpers that work on the whole slot table. They act on global state (the bitmap files, the
// window, Surfaces), so a test writes its bitmaps before it loads a set, and sets up the display
// before that load.
class DisplayTest : public GfxTest {
protected:
    // Every bitmap white, each slot's of its own size (slot + 1) x 3.
    static void WriteAllBitmaps() {
        // The width tells the slots apart: slot 20 gets 21 pixels and slot 7 gets 8, so a bitmap
        // loaded into the wrong slot shows up as a wrong width. White makes the colour key
        // testable.
        for (const SlotFile& f : kSlots) WriteBmp(f.path, f.slot + 1, 3, 0xFFFFFF);
    }
    // The four sets share no slot, so their order here makes no difference to the table that
    // results, only to the order of lines in the log when files are missing.
    static void LoadAllSets() {
        LoadMenuSurfaces();
        LoadCommonSurfaces();
        LoadEnemySurfaces();
        LoadStageSurfaces();
    }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper only, not
    // the test that called it.
    static void CreateWindow(bool fullScreen) {
        ASSERT_TRUE(plat::CreateMainWindow("ゾルミナ", 640, 480, fullScreen));
        plat::ShowMainWindow();
        MainWindow = true;
    }
    // Every slot of the table loaded in the given bit depth, the others empty.
    static void ExpectAllSlotsLoaded(int bits) {
        for (const SlotFile& f : kSlots) {
            // Stops at the first empty slot, before the surface's format is asked for.
            ASSERT_NE(Surfaces[f.slot], nullptr) << f.path;
            plat::SurfaceInfo info = plat::GetSurfaceInfo(Surfaces[f.slot]);
            EXPECT_EQ(info.width, f.slot + 1) << f.path;
            EXPECT_EQ(info.height, 3) << f.path;
            EXPECT_EQ(info.bitsPerPixel, bits) << f.path;
        }
        // Catches a loader that writes a bitmap under a number the table does not use.
        for (int slot : kNoBitmap) EXPECT_EQ(Surfaces[slot], nullptr) << slot;
    }
    // Gives the whole log without its line ends, or an empty list when there is no log file.
    // Binary mode keeps the bytes as written, so a stray carriage return would stay in the line
    // and fail the comparison.
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::ifstream in("ErrorLog.txt", std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The number of message boxes shown since the last hl::Reset. It is an int so that it compares
    // with plain literals without mixing signed and unsigned.
    static int Messages() { return static_cast<int>(hl::Messages().size()); }
};

// The set-up is asked for 16 bits in each case, but the back buffer follows the desktop: 32 stays
// 32, 24 becomes 32, 16 stays 16.
TEST_F(DisplayTest, WindowModeTakesTheDesktopsFormat) {
    struct Case {
        int desktopBits, backBufferBits;
    };
    for (Case c : {Case{32, 32}, Case{24, 32}, Case{16, 16}}) {
        // Each case builds window and display anew. The desktop's depth has to be set before the
        // set-up, which takes its format from it.
        hl::Reset();
        ReleaseDisplay();
        hl::SetDesktopBitsPerPixel(c.desktopBits);
        CreateWindow(false);
        // Moves the window away from where it was created, so that ClientScreenRect matches below
        // only if the set-up read the window's present place.
        plat::MoveMainWindow(100, 50);
        FullScreen = 0;
        // Deliberately the wrong value: the 0 expected below then shows that the set-up wrote it.
        DisplayFullScreen = 1;
        ASSERT_TRUE(SetupWindowedDisplay(640, 480, 16));
        plat::SurfaceInfo info = plat::GetSurfaceInfo(GetBackBuffer());
        EXPECT_EQ(info.bitsPerPixel, c.backBufferBits) << "desktop " << c.desktopBits;
        EXPECT_EQ(info.width, 640);
        EXPECT_EQ(info.height, 480);
        EXPECT_EQ(DisplayFullScreen, 0);
        EXPECT_TRUE(GetDirectDraw());
        EXPECT_EQ(GetPrimarySurface(), GetBackBuffer());
        plat::Rect client = plat::GetClientScreenRect();
        EXPECT_EQ(ClientScreenRect.left, client.left);
        EXPECT_EQ(ClientScreenRect.top, client.top);
        EXPECT_EQ(ClientScreenRect.right, client.right);
        EXPECT_EQ(ClientScreenRect.bottom, client.bottom);
        EXPECT_EQ(Messages(), 0);
    }
}

TEST_F(DisplayTest, FullScreenHasASixteenBitBackBuffer) {
    CreateWindow(true);
    StartDisplay(true);
    EXPECT_EQ(plat::GetSurfaceInfo(GetBackBuffer()).bitsPerPixel, 16);
    // 0x07E0 is bits 5 to 10, the six green bits of RGB565. The depth alone would not tell it from
    // a 5-5-5 layout, whose green mask is 0x03E0.
    EXPECT_EQ(plat::GetSurfaceInfo(GetBackBuffer()).greenMask, 0x07E0u);
    EXPECT_EQ(DisplayFullScreen, 1);
    EXPECT_EQ(DisplayPixelLayout(), plat::PixelLayout::RGB565);
    EXPECT_EQ(Messages(), 0);
}

// Fails one step per case. Looking for a mode and setting it are tried for full screen only, and
// these two are the steps that tell the player; the others fail silently and leave the report to
// the return value.
TEST_F(DisplayTest, EveryFailingSetUpStepFailsTheSetUp) {
    struct Case {
        bool fullScreen;
        hl::FailurePoint point;
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {true, hl::FailurePoint::DisplayDevice, nullptr},
        {true, hl::FailurePoint::DisplayCooperative, nullptr},
        {true, hl::FailurePoint::DisplayNoMode, "ビデオカードが画面モードに非対応"},
        {true, hl::FailurePoint::DisplaySetMode, "ディスプレイモード設定に失敗"},
        {true, hl::FailurePoint::DisplayPrimary, nullptr},
        {true, hl::FailurePoint::DisplayBackBuffer, nullptr},
        {false, hl::FailurePoint::DisplayDevice, nullptr},
        {false, hl::FailurePoint::DisplayCooperative, nullptr},
        {false, hl::FailurePoint::DisplayPrimary, nullptr},
        {false, hl::FailurePoint::DisplayBackBuffer, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.fullScreen ? "full screen, " : "window, ") << hl::NameOf(c.point));
        // Clears the messages of the case before; without it the second case with a message would
        // count 2.
        hl::Reset();
        hl::InjectFailure(c.point);
        FullScreen = c.fullScreen;
        EXPECT_FALSE(c.fullScreen ? SetupFullScreenDisplay(640, 480, 16) : SetupWindowedDisplay(640, 480, 16));
        if (c.message != nullptr) {
            // An ASSERT, since the next lines index the first message.
            ASSERT_EQ(Messages(), 1);
            EXPECT_EQ(hl::Messages()[0].caption, "ゾルミナ");
            EXPECT_EQ(hl::Messages()[0].text, c.message);
        } else {
            EXPECT_EQ(Messages(), 0);
        }
        EXPECT_EQ(GetBackBuffer(), nullptr);
        // Whatever the failed set-up made is released by ReleaseDisplay, and
        // releasing twice does nothing more.
        ReleaseDisplay();
        EXPECT_FALSE(GetDirectDraw());
        EXPECT_EQ(GetPrimarySurface(), nullptr);
        ReleaseDisplay();
    }
}

// FindDisplayMode is called once per mode in a DirectDraw enumeration: DDENUMRET_CANCEL ends the
// search, DDENUMRET_OK goes on to the next mode. Size and depth must match exactly, so 15 bits or
// 640 x 400 is passed over, while refresh rates of 60, 75 and 0 all fit.
TEST_F(DisplayTest, ModeSearchNeedsSixFortyByFourEightyAtSixteenBits) {
    struct Case {
        plat::DisplayMode mode;
        int result, found;
    };
    const Case cases[] = {
        {{640, 480, 16, 60}, DDENUMRET_CANCEL, 1}, {{640, 480, 16, 75}, DDENUMRET_CANCEL, 1},
        {{640, 480, 16, 0}, DDENUMRET_CANCEL, 1},  {{640, 480, 32, 60}, DDENUMRET_OK, 0},
        {{640, 480, 15, 60}, DDENUMRET_OK, 0},     {{800, 600, 16, 60}, DDENUMRET_OK, 0},
        {{640, 400, 16, 60}, DDENUMRET_OK, 0},
    };
    for (const Case& c : cases) {
        // Starts at 0 for each mode, because a mode that does not fit must leave it untouched.
        int found = 0;
        EXPECT_EQ(FindDisplayMode(&c.mode, &found), c.result) << c.mode.width << "x" << c.mode.height << "x"
                                                              << c.mode.bitsPerPixel;
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(DisplayTest, ALostDisplayStaysLostUntilRestored) {
    StartDisplay(false);
    EXPECT_FALSE(PrimarySurfaceLost());
    hl::InjectFailure(hl::FailurePoint::DisplayLost);
    EXPECT_TRUE(PrimarySurfaceLost());
    // Asked twice, because the question itself must not clear the loss; only the restore does.
    EXPECT_TRUE(PrimarySurfaceLost());
    RestorePrimarySurface();
    EXPECT_FALSE(PrimarySurfaceLost());
}

TEST_F(DisplayTest, VideoMemoryFiguresAreWhatTheLayerCanKnow) {
    // Values other than 0, so that the zeros below must have been written by the call. The pointer
    // passed in comes back, and a null one comes back as null.
    VideoMemoryCaps caps{123, 456};
    EXPECT_EQ(QueryVideoMemory(&caps), &caps);
    EXPECT_EQ(caps.dwVidMemTotal, 0u);
    EXPECT_EQ(caps.dwVidMemFree, 0u);
    EXPECT_EQ(QueryVideoMemory(nullptr), nullptr);
}

TEST_F(DisplayTest, ToggleRebuildsDisplayAndAllFiftySurfacesEachTime) {
    WriteAllBitmaps();
    CreateWindow(false);
    StartDisplay(false);
    // Only the 12 menu and 28 common slots are filled before the first toggle, yet all 50 are
    // expected after it: a toggle loads the enemy and stage sets too.
    LoadMenuSurfaces();
    LoadCommonSurfaces();
    // Each row holds the expected FullScreen value and the back buffer's depth. The depth changes
    // with each toggle, so surfaces kept from the mode before would fail the check.
    const int toggles[][2] = {{1, 16}, {0, 32}, {1, 16}};
    for (const auto& t : toggles) {
        SCOPED_TRACE(::testing::Message() << "to " << (t[0] ? "full screen" : "window"));
        ASSERT_EQ(ToggleDisplayMode(), 1);
        EXPECT_EQ(FullScreen, t[0]);
        EXPECT_EQ(DisplayFullScreen, t[0]);
        EXPECT_EQ(plat::GetSurfaceInfo(GetBackBuffer()).bitsPerPixel, t[1]);
        ExpectAllSlotsLoaded(t[1]);
    }
    ASSERT_EQ(ToggleDisplayMode(), 1);
    // Back in a window: a 640 x 480 client area, centred on the desktop.
    plat::Rect desktop = plat::GetDesktopRect(), window = plat::GetWindowRect(), client = plat::GetClientScreenRect();
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    // The outer window with its frame is centred, not the client area. With made-up sizes, a
    // window 646 wide on a desktop 1024 wide starts at (1024 - 646) / 2 = 189. The desktop's right
    // edge serves as its width, which holds for a desktop starting at 0.
    EXPECT_EQ(window.left, (desktop.right - (window.right - window.left)) / 2);
    EXPECT_EQ(window.top, (desktop.bottom - (window.bottom - window.top)) / 2);
    EXPECT_EQ(ClientScreenRect.left, client.left);
    EXPECT_EQ(ClientScreenRect.top, client.top);
    EXPECT_EQ(Messages(), 0);
}

// No cursor over the game window in either mode: a toggle into the window
// leaves it hidden as full screen does.
TEST_F(DisplayTest, TheCursorStaysHiddenThroughToggles) {
    CreateWindow(false);
    StartDisplay(false);
    plat::SetMouseCursorVisible(false);  // as the game window's start-up leaves it
    // The values are the expected FullScreen after each toggle, so the test has to start in the
    // window. The second round catches a cursor that comes back only on a repeated switch.
    for (int to : {1, 0, 1, 0}) {
        SCOPED_TRACE(to ? "to full screen" : "to the window");
        ASSERT_EQ(ToggleDisplayMode(), 1);
        ASSERT_EQ(FullScreen, to);
        EXPECT_FALSE(hl::MouseCursorVisible());
    }
}

TEST_F(DisplayTest, AFailedToggleBringsBackTheModeThatWorked) {
    WriteAllBitmaps();
    CreateWindow(false);
    StartDisplay(false);
    LoadAllSets();
    // Stays in force until ClearFailures, but the search for a mode belongs to full screen alone,
    // so the way back to the window can succeed.
    hl::InjectFailure(hl::FailurePoint::DisplayNoMode);
    // 0 means that the switch failed, even though a working display is back by then.
    EXPECT_EQ(ToggleDisplayMode(), 0);
    // The failure is told once, by the set-up's own message ...
    ASSERT_EQ(Messages(), 1);
    EXPECT_EQ(hl::Messages()[0].text, "ビデオカードが画面モードに非対応");
    // ... and the game goes on in the window it had, every surface back.
    EXPECT_EQ(FullScreen, 0);
    EXPECT_EQ(DisplayFullScreen, 0);
    ASSERT_NE(GetBackBuffer(), nullptr);
    EXPECT_EQ(plat::GetSurfaceInfo(GetBackBuffer()).bitsPerPixel, 32);
    ExpectAllSlotsLoaded(32);
    // Shows that the reloaded surfaces can be drawn from, not only that they exist: 0 is success,
    // and a 4 x 3 piece fits in slot 20's 21 x 3 bitmap.
    EXPECT_EQ(DrawSprite(0, 0, 4, 3, 0, 0, 20, BLIT_KEYED), 0);
    plat::Rect client = plat::GetClientScreenRect();
    EXPECT_EQ(client.right - client.left, 640);
    // A later toggle that succeeds switches as usual.
    hl::ClearFailures();
    EXPECT_EQ(ToggleDisplayMode(), 1);
    EXPECT_EQ(FullScreen, 1);
    ExpectAllSlotsLoaded(16);
}

TEST_F(DisplayTest, AToggleThatCannotSetUpEitherModeKeepsTheSetting) {
    WriteAllBitmaps();
    CreateWindow(true);
    StartDisplay(true);
    LoadAllSets();
    // The window fails, and so does the way back to full screen: nothing can
    // be drawn, and the setting still says what the player had.
    hl::InjectFailure(hl::FailurePoint::DisplayBackBuffer);
    // A missing back buffer fails the set-up of either mode, so the attempt and the way back both
    // fail. It is one of the silent steps, hence no message below.
    EXPECT_EQ(ToggleDisplayMode(), 0);
    EXPECT_EQ(FullScreen, 1);
    EXPECT_EQ(GetBackBuffer(), nullptr);
    EXPECT_EQ(Messages(), 0);
    // Once the display answers again, the next toggle switches to the window.
    hl::ClearFailures();
    // This toggle starts with no display at all. It goes to the window because FullScreen still
    // holds 1, and it has to load all four sets again.
    EXPECT_EQ(ToggleDisplayMode(), 1);
    EXPECT_EQ(FullScreen, 0);
    ExpectAllSlotsLoaded(32);
}

TEST_F(DisplayTest, EachSetLoadsItsSlotsWithTheirKeys) {
    WriteAllBitmaps();
    StartDisplay(false);
    struct Set {
        void (*load)();
        char name;
    };
    for (Set set : {Set{LoadMenuSurfaces, 'A'}, Set{LoadStageSurfaces, 'B'}, Set{LoadCommonSurfaces, 'C'},
                    Set{LoadEnemySurfaces, 'D'}}) {
        // Empties the table between sets, so that a slot filled by the set before is not taken for
        // one loaded by this set.
        ResetSurfaceTable();
        set.load();
        for (const SlotFile& f : kSlots) {
            SCOPED_TRACE(f.path);
            if (f.set != set.name) {
                EXPECT_EQ(Surfaces[f.slot], nullptr);
                continue;
            }
            ASSERT_NE(Surfaces[f.slot], nullptr);
            EXPECT_EQ(plat::GetSurfaceInfo(Surfaces[f.slot]).width, f.slot + 1);
            // The bitmaps are white: a white key hides them in keyed blits.
            FillScreen(0);
            DrawSprite(0, 0, f.slot + 1, 3, 10, 10, f.slot, BLIT_KEYED);
            EXPECT_EQ(Back(10, 10), f.whiteKey ? 0u : 0xFFFFFFu);
            // The opaque blit ignores the key. It shows that a black pixel after the keyed blit
            // came from the key and not from a bitmap that failed to load.
            DrawSprite(0, 0, f.slot + 1, 3, 10, 10, f.slot, BLIT_OPAQUE);
            EXPECT_EQ(Back(10, 10), 0xFFFFFFu);
        }
    }
}

TEST_F(DisplayTest, MissingBitmapsLeaveEmptySlotsAndAreLoggedOnceInLoadOrder) {
    StartDisplay(false);
    // A file that loads in the middle of the missing ones must add no line and must not stop the
    // rest. The log then has 11 menu and 28 common lines, 39 in all.
    WriteBmp(Entry(30).path, 4, 4, 0xFFFFFF);  // one file of set A exists
    LoadMenuSurfaces();
    LoadCommonSurfaces();
    LoadMenuSurfaces();  // reloads report nothing new
    LoadCommonSurfaces();
    std::vector<std::string> expected;
    for (const std::vector<int>* order : {&kMenuOrder, &kCommonOrder})
        for (int slot : *order)
            if (slot != 30) expected.push_back(std::string(Entry(slot).path) + ":ファイルを開くことに失敗しました。");
    EXPECT_EQ(LogLines(), expected);
    for (const SlotFile& f : kSlots) EXPECT_EQ(Surfaces[f.slot] != nullptr, f.slot == 30) << f.path;
    // An empty slot draws nothing.
    EXPECT_LT(DrawSprite(0, 0, 4, 4, 0, 0, 20, BLIT_OPAQUE), 0);
    // Both ways of drawing answer an empty slot with a negative code, and neither counts as a
    // draw.
    EXPECT_LT(DrawSpriteScaled(20, 50, 50, 0, 0, 4, 4, 1, 1), 0);
    EXPECT_EQ(DrawnCount(), 0);
}

TEST_F(DisplayTest, SetsAreLoadedInTheirOrder) {
    // The order shows in the log of a folder without bitmaps.
    StartDisplay(false);
    // With no bitmaps written, each load attempt leaves one line, so 5 enemy and 5 stage lines
    // give the order of the attempts. The menu and common orders are checked in the same way in
    // the test above.
    LoadEnemySurfaces();
    LoadStageSurfaces();
    std::vector<std::string> expected;
    for (const std::vector<int>* order : {&kEnemyOrder, &kStageOrder})
        for (int slot : *order) expected.push_back(std::string(Entry(slot).path) + ":ファイルを開くことに失敗しました。");
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(DisplayTest, ReloadingASetReplacesOnlyItsSlots) {
    WriteAllBitmaps();
    StartDisplay(false);
    LoadMenuSurfaces();
    LoadCommonSurfaces();
    WriteBmp(Entry(20).path, 9, 9, 0);  // set A
    WriteBmp(Entry(7).path, 9, 9, 0);   // set C
    // Both files have changed on disk but only the menu set is loaded again: slot 20 goes from 21
    // pixels wide to 9, while slot 7 keeps its old surface, 8 wide.
    LoadMenuSurfaces();
    EXPECT_EQ(plat::GetSurfaceInfo(Surfaces[20]).width, 9);
    EXPECT_EQ(plat::GetSurfaceInfo(Surfaces[7]).width, 8);
    // A file gone since the last load empties its slot.
    std::filesystem::remove(Entry(27).path);
    LoadMenuSurfaces();
    EXPECT_EQ(Surfaces[27], nullptr);
}

TEST_F(DisplayTest, ReleaseSurfacesEmptiesEveryFilledSlot) {
    WriteAllBitmaps();
    StartDisplay(false);
    // Fills 5 slots and leaves the others empty, so the release meets both kinds. The second
    // release finds nothing but empty slots.
    LoadStageSurfaces();
    ReleaseSurfaces();
    for (plat::Surface* s : Surfaces) EXPECT_EQ(s, nullptr);
    ReleaseSurfaces();
    // The file exists, so only the slot number can stop this load. -1 and SURFACE_SLOT_COUNT lie
    // just outside either end of the table; the third call has a valid slot but no path, and
    // leaves the slot empty.
    LoadBitmapSurface(-1, Entry(3).path, 0);
    LoadBitmapSurface(SURFACE_SLOT_COUNT, Entry(3).path, 0);
    LoadBitmapSurface(3, nullptr, 0);
    EXPECT_EQ(Surfaces[3], nullptr);
}

}  // namespace
