// The generated game folder: every cell the game draws lies inside its
// sheet, transparent and drawn pixels keep apart from the colour key in
// every pixel format, the sounds and music are well-formed, and all of it
// loads through the game's own loaders.
#include <gtest/gtest.h>

#include <optional>

#include "support/workdir.h"
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/main.h"
#include "core/record.h"
#include "gfx/display.h"
#include "gfx/surfaces.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "sound/effects.h"
#include "sound/music.h"

#include "../tools/assetgen/cells.h"

namespace fs = std::filesystem;
using assetgen::CellSpec;
using assetgen::kCells;
using assetgen::kSheets;
using assetgen::SheetSpec;

namespace {

// A file that cannot be opened gives an empty vector, not an error, so callers notice it through
// their size checks. The asset tests pass relative paths such as BitMap/Back/Frame.bmp, which
// resolve against the current directory.
std::vector<uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
// Bitmap and wave fields are little-endian, MIDI fields big-endian, hence B32 beside U16 and U32.
// None of the three checks its range: the caller must know that the last byte read lies inside the
// buffer.
uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
uint32_t B32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// The loop binds by reference because the address of the table's own element is returned, and
// callers keep using it. An unknown path gives nullptr, so callers assert before they dereference.
const SheetSpec* FindSheet(const std::string& path) {
    for (const SheetSpec& s : kSheets)
        if (path == s.path) return &s;
    return nullptr;
}

// A decoded 24-bit bitmap, top row first, pixels as 0xRRGGBB.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    // Rows lie one after another without padding, unlike in the file. There is no range check, so
    // callers first assert the picture's size.
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// Parses the file as the layout SDL and the launcher rely on; records a
// failure and returns an empty picture otherwise.
Picture DecodeBmp(const std::vector<uint8_t>& b, const std::string& name) {
    Picture p;
    // 54 bytes are the 14-byte file header plus the 40-byte info header. Every fixed offset read
    // below lies inside them, which is why a shorter file has to return here.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        ADD_FAILURE() << name << ": not a bitmap file";
        return p;
    }
    // The header checks do not stop the function, so one bad file reports all its wrong fields in
    // a single run.
    EXPECT_EQ(U32(b, 2), b.size()) << name << ": file size field";
    EXPECT_EQ(U32(b, 10), 54u) << name << ": pixel offset";
    EXPECT_EQ(U32(b, 14), 40u) << name << ": BITMAPINFOHEADER";
    int32_t w = int32_t(U32(b, 18)), h = int32_t(U32(b, 22));
    EXPECT_GT(h, 0) << name << ": bottom-up rows";
    EXPECT_EQ(U16(b, 26), 1u) << name << ": planes";
    EXPECT_EQ(U16(b, 28), 24u) << name << ": bits per pixel";
    EXPECT_EQ(U32(b, 30), 0u) << name << ": uncompressed";
    // Bitmap rows are padded to a multiple of four bytes: a width of 213 needs 639 bytes and takes
    // 640.
    size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
    // Demanding the exact size is what keeps the pixel loop inside the buffer. The sign tests come
    // first because a negative width or height would wrap when converted to size_t.
    if (w <= 0 || h <= 0 || b.size() != 54 + row * size_t(h)) {
        ADD_FAILURE() << name << ": pixel data does not match " << w << "x" << h;
        return p;
    }
    p.w = w;
    p.h = h;
    p.px.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // The file stores the bottom row first, so picture row 0 is read from file row h - 1.
        const uint8_t* r = &b[54 + row * size_t(h - 1 - y)];
        // The bytes of a pixel stand in the order blue, green, red, so the third one goes to the
        // top of 0xRRGGBB.
        for (int x = 0; x < w; ++x) p.px[size_t(y) * w + x] = (uint32_t(r[3 * x + 2]) << 16) | (uint32_t(r[3 * x + 1]) << 8) | r[3 * x];
    }
    return p;
}

// Keeps the upper five, six and five bits of red, green and blue. Colours that differ only in the
// dropped bits become equal: 0x070307 converts to 0, the same as black.
uint32_t To565(uint32_t rgb) { return ((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F); }

// Only asked for sheets that are marked as keyed: the pixel test skips the others before it gets
// here.
bool IsOpaqueSheet(const std::string& path) {
    // Drawn without the key (or, the panel, meant to cover its area fully).
    return path == "BitMap/Back/GameBack.bmp" || path == "BitMap/Back/Sky_2.bmp" || path == "BitMap/Back/CntFrame.bmp" ||
           path == "BitMap/Back/PlayerInfo.bmp" || path == "BitMap/DigImage.bmp";
}

// A temporary game folder whose asset folders are the generated ones.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        work_.emplace("zor-assets");
        dir_ = work_->Path();
        // Links instead of copies put the generated folders under the relative paths the game
        // uses. Whatever a test writes beside them stays in the temporary folder.
        for (const char* d : {"BitMap", "Se", "Mid"}) {
            ASSERT_TRUE(fs::is_directory(fs::path(ZOR_GAME_DIR) / d)) << "the build has not generated " << d;
            fs::create_directory_symlink(fs::path(ZOR_GAME_DIR) / d, dir_ / d);
        }
        // The tests change process-wide variables such as FullScreen, Surfaces and EffectBuffers,
        // so these resets run before each test body.
        plat::headless::Reset();
        ResetProcessState();
    }
    void TearDown() override { work_.reset(); }
    // Optional, so that the folder is made in SetUp and given up in TearDown instead of living
    // exactly as long as the fixture object.
    std::optional<ScopedWorkDir> work_;
    fs::path dir_;
};

// ---------------------------------------------------------------- the table

TEST(AssetTable, EveryCellLiesInsideItsSheet) {
    // Collects the sheets that have a cell, so the table is checked both ways: each cell names a
    // known sheet, and each sheet is named by a cell.
    std::set<std::string> used;
    for (const CellSpec& c : kCells) {
        const SheetSpec* s = FindSheet(c.path);
        ASSERT_NE(s, nullptr) << c.path << " (" << c.shows << ") is not in the sheet table";
        EXPECT_GT(c.w, 0) << c.path << " " << c.shows;
        EXPECT_GT(c.h, 0) << c.path << " " << c.shows;
        // A cell may touch the right or bottom edge, since its last column is x + w - 1. The pixel
        // tests index with these numbers unchecked and depend on this holding.
        EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.w <= s->width && c.y + c.h <= s->height)
            << c.path << " cell " << c.shows << " (" << c.x << "," << c.y << " " << c.w << "x" << c.h
            << ") is outside the " << s->width << "x" << s->height << " sheet";
        used.insert(c.path);
    }
    for (const SheetSpec& s : kSheets) EXPECT_TRUE(used.count(s.path)) << s.path << " has no cell in the table";
}

TEST(AssetTable, SlotsAreTheFiftyOfTheSurfaceTableAndTheBanner) {
    std::set<int> slots;
    int banner = 0;
    for (const SheetSpec& s : kSheets) {
        // A negative slot marks a sheet that is not in the surface table. Skipping it here keeps
        // it out of the slot set, and the count below allows exactly one.
        if (s.slot < 0) {
            ++banner;
            EXPECT_STREQ(s.path, "BitMap/DigImage.bmp");
            EXPECT_EQ(s.width, 500);
            EXPECT_EQ(s.height, 100);
            continue;
        }
        EXPECT_TRUE(slots.insert(s.slot).second) << "slot " << s.slot << " twice";
        EXPECT_TRUE(s.key == assetgen::KEY_BLACK || s.key == assetgen::KEY_WHITE) << s.path;
    }
    EXPECT_EQ(banner, 1);
    // The number alone would still pass if a sheet moved to a wrong but free slot, so the slots
    // that must stay empty are checked as well.
    EXPECT_EQ(slots.size(), 50u);
    for (int empty : {0, 1, 2, 12, 48}) EXPECT_FALSE(slots.count(empty)) << "slot " << empty << " has no bitmap";
}

// ---------------------------------------------------------------- pixels

TEST_F(AssetsTest, BitmapsAreKeyedCleanlyAndEveryCellShowsSomething) {
    for (const SheetSpec& s : kSheets) {
        Picture p = DecodeBmp(ReadFile(s.path), s.path);
        // A failed decode returns a 0 by 0 picture, so these assertions also stop the test before
        // it indexes missing pixels.
        ASSERT_EQ(p.w, s.width) << s.path;
        ASSERT_EQ(p.h, s.height) << s.path;
        if (!s.keyed) continue;
        const uint32_t key565 = To565(s.key);
        int stray = 0, keyed = 0;
        for (uint32_t v : p.px) {
            if (v == s.key) {
                ++keyed;
                continue;
            }
            // A drawn pixel must stay clear of the key after 16-bit conversion too.
            uint8_t r = uint8_t(v >> 16), g = uint8_t(v >> 8), b = uint8_t(v);
            // For a black key the brightest channel decides, for any other key the darkest, as for
            // white. With black, 0x0F0F0F is too close and 0x100000 is far enough.
            bool near = s.key == 0 ? std::max({r, g, b}) < 16 : std::min({r, g, b}) > 239;
            if (near || To565(v) == key565) ++stray;
        }
        EXPECT_EQ(stray, 0) << s.path << ": drawn pixels too close to the key colour";
        if (IsOpaqueSheet(s.path)) {
            EXPECT_EQ(keyed, 0) << s.path << " must be drawn everywhere";
        }
    }
    for (const CellSpec& c : kCells) {
        const SheetSpec* s = FindSheet(c.path);
        ASSERT_NE(s, nullptr);
        // The description text steers the test: a cell whose text holds one of these phrases may
        // be empty. Rewording an entry in the table can therefore switch its check on or off.
        if (std::string(c.shows).find("never seen") != std::string::npos ||
            std::string(c.shows).find("reset before") != std::string::npos)
            continue;
        Picture p = DecodeBmp(ReadFile(c.path), c.path);
        ASSERT_EQ(p.w, s->width);
        int drawn = 0;
        // On a sheet without a key every pixel counts as drawn.
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) drawn += (!s->keyed || p.at(x, y) != s->key);
        // More than a fiftieth of the cell must be drawn. The division is in integers: a 30x20
        // cell needs at least 13 pixels, and a cell under 50 pixels needs one.
        EXPECT_GT(drawn, c.w * c.h / 50) << c.path << ": cell " << c.shows << " is (nearly) empty";
    }
}

TEST_F(AssetsTest, HeatMeterFrameIsHollowAndNamesLeaveTheirCutsEmpty) {
    // The frame shows the bar through its inside; the two-part weapon names
    // are cut between columns 92-94 and 70-72, which must stay empty.
    Picture frame = DecodeBmp(ReadFile("BitMap/Back/Frame.bmp"), "Frame");
    // The loop below uses an assertion that ends the test at the first wrong pixel, as a filled
    // frame would otherwise report up to 1414 of them.
    ASSERT_EQ(frame.w, 20);
    for (int y = 2; y < 204; ++y)
        for (int x = 1; x < 8; ++x) ASSERT_EQ(frame.at(x, y), 0xFFFFFFu) << x << "," << y;
    Picture names = DecodeBmp(ReadFile("BitMap/Font/ShotName.bmp"), "ShotName");
    ASSERT_EQ(names.w, 213);
    // The upper bounds are exclusive: columns 92 and 93 in rows 90 to 119 are tested here, columns
    // 70 and 71 in rows 180 to 209 below.
    for (int y = 90; y < 120; ++y)
        for (int x = 92; x < 94; ++x) EXPECT_EQ(names.at(x, y), 0u) << "Quad|Flame cut at " << x << "," << y;
    for (int y = 180; y < 210; ++y)
        for (int x = 70; x < 72; ++x) EXPECT_EQ(names.at(x, y), 0u) << "Orb|Volley cut at " << x << "," << y;
}

TEST_F(AssetsTest, LettersSitInTheMiddleOfTheRoomTheirAdvanceGivesThem) {
    // Words are set a fixed 30 pixels a letter, so a letter whose ink leaves
    // more room on one side than on the other opens a gap next to it ("GOL D").
    // After an I every later letter is pulled 14 pixels closer: the I's room
    // is the first 16 pixels of its cell, and nothing of it may reach further.
    constexpr int kMaxImbalance = 2;
    for (const char* path : {"BitMap/Font/Font1.bmp", "BitMap/Font/Font2.bmp"}) {
        const SheetSpec* s = FindSheet(path);
        ASSERT_NE(s, nullptr) << path;
        Picture p = DecodeBmp(ReadFile(path), path);
        ASSERT_EQ(p.w, 300) << path;
        ASSERT_EQ(p.h, 60) << path;
        for (int n = 0; n < 26; ++n) {
            const char letter = char('A' + n);
            // The letters stand ten to a row in cells of 30x20: M is number 12, so its cell starts
            // at (60, 20).
            const int cx = (n % 10) * 30, cy = (n / 10) * 20;
            const int room = letter == 'I' ? 16 : 30;
            int first = -1, last = -1;
            // Goes through the columns from left to right and leaves each at its first inked
            // pixel, so first and last end up as the outermost inked columns.
            for (int x = 0; x < 30; ++x)
                for (int y = 0; y < 20; ++y)
                    if (p.at(cx + x, cy + y) != s->key) {
                        if (first < 0) first = x;
                        last = x;
                        break;
                    }
            // Without ink both values stay -1, and the margins worked out below would mean
            // nothing.
            ASSERT_GE(first, 0) << path << ": " << letter << " has no ink";
            EXPECT_LT(last, room) << path << ": " << letter << " reaches into the letter after it";
            const int left = first, right = room - 1 - last;
            EXPECT_LE(std::abs(left - right), kMaxImbalance)
                << path << ": " << letter << " leaves " << left << " pixels on its left and " << right
                << " on its right";
        }
    }
}

TEST_F(AssetsTest, DigitsOfEveryStripStandOnOneLine) {
    // A number is read along a line: a digit whose ink starts or ends a row
    // higher than its neighbours' ("NEXT 00005") looks out of place.
    for (const char* path : {"BitMap/Back/Value.bmp", "BitMap/Back/Value2.bmp", "BitMap/Back/Value3.bmp",
                             "BitMap/Back/HitValue.bmp"}) {
        const SheetSpec* s = FindSheet(path);
        ASSERT_NE(s, nullptr) << path;
        Picture p = DecodeBmp(ReadFile(path), path);
        ASSERT_EQ(p.w, 160) << path;
        int top0 = -1, bottom0 = -1;
        for (int d = 0; d < 10; ++d) {
            int top = -1, bottom = -1;
            // Rows are the outer loop, so top keeps the first inked row while bottom is
            // overwritten until the last one.
            for (int y = 0; y < 16; ++y)
                for (int x = 16 * d; x < 16 * d + 16; ++x)
                    if (p.at(x, y) != s->key) {
                        if (top < 0) top = y;
                        bottom = y;
                    }
            ASSERT_GE(top, 0) << path << ": digit " << d << " has no ink";
            // Digit 0 comes first and sets the rows that the other nine are held to.
            if (d == 0) {
                top0 = top;
                bottom0 = bottom;
            }
            EXPECT_EQ(bottom, bottom0) << path << ": digit " << d << " ends on row " << bottom << ", 0 on row " << bottom0;
            EXPECT_EQ(top, top0) << path << ": digit " << d << " starts on row " << top << ", 0 on row " << top0;
        }
    }
}

// ---------------------------------------------------------------- the game's loaders

TEST_F(AssetsTest, SetLoadersFillEverySlotInBothPixelFormats) {
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full screen, 16-bit" : "window, desktop format");
        // The flag is set and the display opened before any loader runs.
        FullScreen = full ? 1 : 0;
        ASSERT_TRUE(full ? SetupFullScreenDisplay(640, 480, 16) : SetupWindowedDisplay(640, 480, 16));
        LoadMenuSurfaces();
        LoadStageSurfaces();
        LoadCommonSurfaces();
        LoadEnemySurfaces();
        for (const SheetSpec& s : kSheets) {
            if (s.slot < 0) continue;
            plat::Surface* surface = Surfaces[s.slot];
            ASSERT_NE(surface, nullptr) << s.path << " did not load into slot " << s.slot;
            plat::SurfaceInfo info = plat::GetSurfaceInfo(surface);
            EXPECT_EQ(info.width, s.width) << s.path;
            EXPECT_EQ(info.height, s.height) << s.path;
            // The key pixels of the loaded surface are exactly those of the file.
            Picture p = DecodeBmp(ReadFile(s.path), s.path);
            size_t fileKeys = 0;
            for (uint32_t v : p.px) fileKeys += v == s.key;
            plat::SurfaceInfo li{};
            const uint8_t* bytes = static_cast<const uint8_t*>(plat::LockSurface(surface, &li));
            ASSERT_NE(bytes, nullptr);
            // In 32-bit formats the mask removes the byte that holds no colour. ANDing the
            // 0xRRGGBB key with it gives the right surface value only because keys are black or
            // white: white under a 16-bit mask of 0xFFFF becomes 0xFFFF. Another key colour would
            // need a real conversion.
            const uint32_t mask = li.redMask | li.greenMask | li.blueMask;
            const uint32_t keyValue = s.key & mask;
            size_t loadedKeys = 0;
            for (int y = 0; y < li.height; ++y)
                for (int x = 0; x < li.width; ++x) {
                    // Rows are pitch bytes apart, which can be more than the width needs. Any
                    // depth other than 16 is read as four bytes a pixel.
                    uint32_t v = li.bitsPerPixel == 16 ? *reinterpret_cast<const uint16_t*>(bytes + y * li.pitch + x * 2)
                                                       : *reinterpret_cast<const uint32_t*>(bytes + y * li.pitch + x * 4);
                    loadedKeys += (v & mask) == keyValue;
                }
            plat::UnlockSurface(surface);
            // A drawn pixel that the conversion turned into the key would raise the loaded count,
            // and a key pixel that came out slightly off would lower it.
            EXPECT_EQ(loadedKeys, fileKeys) << s.path << " in " << li.bitsPerPixel << " bits";
        }
        // Surfaces go before the display, and both inside the loop, so the second format starts
        // from nothing loaded.
        ReleaseSurfaces();
        ReleaseDisplay();
    }
}

// ---------------------------------------------------------------- sound effects

TEST_F(AssetsTest, EffectsArePlainShortCleanWavesThatTheEffectReaderLoads) {
    ASSERT_TRUE(CreateSoundDevice());
    // The same number picks the file and the buffer it is loaded into.
    for (int e = 0; e < 19; ++e) {
        const std::string path = assetgen::kEffectFiles[e];
        SCOPED_TRACE(path);
        std::vector<uint8_t> b = ReadFile(path);
        // A 44-byte header and at least 8 bytes of data: after the 4 dropped bytes at least two
        // samples remain, so samples - 1 below cannot wrap.
        ASSERT_GE(b.size(), 44u + 8u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(U32(b, 16), 16u);                   // plain format record
        EXPECT_EQ(U16(b, 20), 1u);                    // PCM
        const uint32_t channels = U16(b, 22);
        EXPECT_TRUE(channels == 1 || channels == 2);
        EXPECT_EQ(U32(b, 24), 44100u);
        EXPECT_EQ(U16(b, 34), 16u);
        // Bytes per second: 88200 for mono and 176400 for stereo at two bytes a sample.
        EXPECT_EQ(U32(b, 28), 44100u * channels * 2);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        const uint32_t data = U32(b, 40);
        // The data must reach exactly to the end of the file, with no further chunk behind it. The
        // sample reads below rely on this.
        ASSERT_EQ(44u + data, b.size());
        // The loaded buffer is checked below to be 4 bytes shorter than the data. Those bytes are
        // two mono samples or one stereo pair.
        for (size_t i = b.size() - 4; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << "the dropped tail is silence";
        // Counts the samples of all channels together, hence the division by channels below. Mono
        // data of 88204 bytes gives 44100 samples, which is one second.
        const size_t samples = (data - 4) / 2;
        const double seconds = double(samples) / channels / 44100.0;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 2.5);
        // Starts and ends at rest: no click when it starts or is cut off.
        auto sample = [&](size_t i) { return int16_t(U16(b, 44 + 2 * i)); };
        EXPECT_LT(std::abs(sample(0)), 200);
        EXPECT_LT(std::abs(sample(samples - 1)), 200);
        int peak = 0;
        for (size_t i = 0; i < samples; ++i) peak = std::max(peak, std::abs(int(sample(i))));
        EXPECT_GT(peak, 8000) << "audible";

        ASSERT_TRUE(LoadWaveFile(path.c_str(), e));
        ASSERT_NE(EffectBuffers[e], nullptr);
        EXPECT_EQ(plat::SoundBufferBytes(EffectBuffers[e]), size_t(data - 4));
    }
    ReleaseSoundEffects();
}

// ---------------------------------------------------------------- music

struct MidiSummary {
    int format = -1, division = 0, tracks = 0;
    // One entry per track, in ticks. The length in seconds is worked out from the first entry
    // alone.
    std::vector<int> endTicks;
    double seconds = 0;
    int tempoBpm = 0;
    bool drums = false, programs = false;
    int notes = 0;
};

// Walks every track; records a failure for a broken structure or a note
// that sounds past the end of its track.
MidiSummary ParseMidi(const std::vector<uint8_t>& b, const std::string& name) {
    MidiSummary m;
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || B32(b, 4) != 6) {
        ADD_FAILURE() << name << ": no MThd header";
        return m;
    }
    m.format = (b[8] << 8) | b[9];
    int declared = (b[10] << 8) | b[11];
    m.division = (b[12] << 8) | b[13];
    size_t at = 14;
    // Microseconds per quarter note. This is the MIDI default, 120 beats a minute, and holds until
    // a tempo event replaces it.
    uint32_t tempo = 500000;
    while (at < b.size()) {
        if (at + 8 > b.size() || std::string(b.begin() + at, b.begin() + at + 4) != "MTrk") {
            ADD_FAILURE() << name << ": bad chunk at " << at;
            return m;
        }
        size_t len = B32(b, at + 4), p = at + 8, end = p + len;
        // Checked before any event is read, because the event loop takes the track's declared
        // length as its limit.
        if (end > b.size()) {
            ADD_FAILURE() << name << ": track runs past the file";
            return m;
        }
        ++m.tracks;
        long tick = 0;
        // Kept between events, since an event may leave out its status byte and reuse the one
        // before.
        uint8_t status = 0;
        bool ended = false;
        std::map<int, int> sounding;  // channel * 128 + note -> count
        while (p < end && !ended) {
            uint32_t delta = 0;
            uint8_t c;
            // A delta time is stored seven bits to a byte, and a set top bit means that more
            // follows. 0x83 0x60 gives 3 * 128 + 96 = 480 ticks, one beat at a division of 480.
            do {
                c = b[p++];
                delta = (delta << 7) | (c & 0x7F);
            } while (c & 0x80 && p < end);
            tick += delta;
            // Data bytes have a clear top bit. If one stands here, the previous status still
            // applies and the byte is left to be read as data.
            if (b[p] & 0x80) status = b[p++];
            if (status == 0xFF) {
                uint8_t type = b[p++];
                size_t n = b[p++];
                // The last tempo event in the file wins and is applied to the whole length, so the
                // seconds are exact only for a piece that keeps one tempo.
                if (type == 0x51 && n == 3) tempo = (b[p] << 16) | (b[p + 1] << 8) | b[p + 2];
                if (type == 0x2F) {
                    ended = true;
                    EXPECT_EQ(p + n, end) << name << ": events after the end of track";
                }
                p += n;
                continue;
            }
            int kind = status & 0xF0, ch = status & 0x0F;
            // Program change and channel pressure carry one data byte, the other channel events
            // two. Taking the wrong number would misread every event after it.
            if (kind == 0xC0 || kind == 0xD0) {
                if (kind == 0xC0) m.programs = true;
                ++p;
                continue;
            }
            int d1 = b[p++], d2 = b[p++];
            // A note-on with velocity 0 counts as a note-off, as the MIDI standard has it.
            if (kind == 0x90 && d2 > 0) {
                ++sounding[ch * 128 + d1];
                ++m.notes;
                if (ch == 9) m.drums = true;
            } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
                // The count is compared before it is lowered. A note that never started is created
                // in the map with 0 and fails here.
                EXPECT_GT(sounding[ch * 128 + d1]--, 0) << name << ": note-off without note-on";
            }
        }
        EXPECT_TRUE(ended) << name << ": track " << m.tracks << " has no end-of-track";
        for (auto [k, n] : sounding) EXPECT_EQ(n, 0) << name << ": note " << (k % 128) << " hangs past the end";
        m.endTicks.push_back(int(tick));
        // The next chunk is found from the declared length, not from where the events stopped.
        at = end;
    }
    EXPECT_EQ(declared, m.tracks) << name;
    if (!m.endTicks.empty() && m.division > 0) {
        // Ticks to beats to seconds: 30720 ticks at a division of 480 are 64 beats, and at 500000
        // microseconds each they last 32 seconds.
        m.seconds = double(m.endTicks[0]) / m.division * tempo / 1e6;
        m.tempoBpm = int(std::lround(60e6 / tempo));
    }
    return m;
}

TEST_F(AssetsTest, MusicPiecesAreFormatOneFilesThatLoopOnABarLine) {
    // Kept outside the loop because the tempo and length checks after it compare or pick out
    // single pieces.
    MidiSummary s[5];
    for (int piece = 0; piece < 5; ++piece) {
        const std::string path = assetgen::kMusicFiles[piece];
        SCOPED_TRACE(path);
        s[piece] = ParseMidi(ReadFile(path), path);
        EXPECT_EQ(s[piece].format, 1);
        EXPECT_EQ(s[piece].division, 480);
        EXPECT_GE(s[piece].tracks, 4);
        EXPECT_TRUE(s[piece].drums) << "drums on channel 10";
        EXPECT_TRUE(s[piece].programs) << "General MIDI programs";
        EXPECT_GT(s[piece].notes, 100);
        for (int end : s[piece].endTicks) {
            // With all tracks ending together, the length taken from the first one holds for the
            // whole piece.
            EXPECT_EQ(end, s[piece].endTicks[0]) << "every track ends together";
            // A bar is four beats of 480 ticks, so 1920 ticks; a piece of 30720 ticks would be 16
            // bars.
            EXPECT_EQ(end % (4 * 480), 0) << "ends on a bar line";
        }
        EXPECT_GT(s[piece].seconds, 15.0);
    }
    EXPECT_GT(s[3].tempoBpm, s[1].tempoBpm) << "bonus time runs faster than play";
    EXPECT_NEAR(s[4].seconds, 130.0, 10.0) << "the staff roll piece lasts as long as the roll";

    ASSERT_TRUE(InitMusic(5));
    for (int piece = 0; piece < 5; ++piece) EXPECT_TRUE(LoadMusicPiece(assetgen::kMusicFiles[piece], piece));
    ShutdownMusic();
}

// ---------------------------------------------------------------- reproducible

TEST_F(AssetsTest, GeneratorWritesTheSameBytesAgain) {
    // The tool is looked up in the build tree, beside the game folder and not inside it.
    const fs::path tool = fs::path(ZOR_GAME_DIR).parent_path() / "tools" / "assetgen" / "zorumina-assetgen";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const fs::path out = dir_ / "again";
    // The single quotes keep a path with spaces together as one shell argument.
    std::string cmd = "'" + tool.string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(e.path(), out);
        // Comparing inside EXPECT_TRUE makes a mismatch print the file's name instead of its
        // bytes.
        EXPECT_TRUE(ReadFile(e.path()) == ReadFile(fs::path(ZOR_GAME_DIR) / rel)) << rel << " differs";
    }
    // The loop only compares what was written, so this count is what catches a generator that
    // leaves files out.
    EXPECT_EQ(files, 76);  // the 75 files the game loads and the window's icon
}

}  // namespace
