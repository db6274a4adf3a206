// The data files: the two primitives, the start-up load with its defaults
// and bad files, the ranking update and the weapon-stock save.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "base/errorlog.h"
#include "app/frame.h"
#include "app/main.h"
#include "app/startup.h"
#include "core/datafiles.h"
#include "shell_fixture.h"

namespace {

const std::string kOpenFailed = "ファイルを開くことに失敗しました。";
// The log puts the file's name and a colon before this text, so a failed save of the stock reads
// as "Shot.dat:" followed by it.
const std::string kSaveFailed = "ファイル保存に失敗しました。";

// The tests run on the process-wide record, scene sequence and play state rather than on copies. A
// test that loads more than once therefore calls ResetProcessState between loads, or values of one
// case would reach the next.
class DataFilesTest : public ShellFixture {
protected:
    GameRecord& R = TheGameRecord;

    void Load() { LoadGameData(&TheSceneSequence, &TheGameRecord, &ThePlayState); }
    // The log's lines about data files (the bitmaps the load also asks for
    // are not in these bare folders and may be logged too).
    static std::vector<std::string> DataFileLogLines() {
        std::vector<std::string> lines;
        for (const std::string& line : LogLines())
            if (line.find(".dat:") != std::string::npos) lines.push_back(line);
        return lines;
    }
    // Reads one integer at a byte offset, which ReadDataInt takes from the record's ReadCursor.
    // The variable is filled with `start` beforehand, so getting `start` back shows that the file
    // gave nothing. The call must return 1 even then: a missing file and an offset past the end
    // both come through here.
    i32 ReadAt(const char* name, i32 offset, i32 start) {
        i32 value = start;
        R.ReadCursor = offset;
        EXPECT_EQ(ReadDataInt(&R, name, &value), 1);
        // The cursor lives in the shared record and would outlast this call, so it goes back to 0
        // for whatever reads next.
        R.ReadCursor = 0;
        return value;
    }
    // Writes one integer at a byte offset, passed through WriteCursor. The result 1 does not mean
    // that the value reached the disk: the test with the closed folder expects it too. Success has
    // to be checked in the file or the log.
    void WriteAt(const char* name, i32 offset, i32 value) {
        R.WriteCursor = offset;
        EXPECT_EQ(WriteDataInt(&R, name, value), 1);
        R.WriteCursor = 0;
    }
};

// ---------------------------------------------------------------- primitives

TEST_F(DataFilesTest, WriteIsLittleEndianReplacesInPlaceAndExtendsWithoutTruncating) {
    WriteInts("Gold.dat", {1, 2, 3});
    // Offset 4 is the second integer. -2 is stored as FE FF FF FF, and the integers on both sides
    // must survive.
    WriteAt("Gold.dat", 4, -2);
    EXPECT_EQ(ReadBytes("Gold.dat"),
              (std::vector<uint8_t>{1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0}));
    // The file is 12 bytes long here, so a write at offset 20 leaves a gap of bytes 12 to 19. The
    // gap must read as two zero integers, and the file grows to 24 bytes.
    WriteAt("Gold.dat", 20, 0x01020304);
    EXPECT_EQ(ReadInts("Gold.dat"), (std::vector<int32_t>{1, -2, 3, 0, 0, 0x01020304}));
    EXPECT_FALSE(std::filesystem::exists("ErrorLog.txt"));
}

TEST_F(DataFilesTest, ReadTakesOneIntegerAndKeepsTheValuePastTheEnd) {
    WriteInts("Shot.dat", {7, -123456});
    EXPECT_EQ(ReadAt("Shot.dat", 4, 99), -123456);
    EXPECT_EQ(ReadAt("Shot.dat", 8, 99), 99);    // at the end
    EXPECT_EQ(ReadAt("Shot.dat", 400, 99), 99);  // far past it
    // Reading past the end of a file that exists must not mark it as missing, since a missing file
    // is what MissingDataFile records.
    EXPECT_STREQ(MissingDataFile, "");
    EXPECT_FALSE(std::filesystem::exists("ErrorLog.txt"));
    // Bytes of an integer cut short by the end of the file replace the low
    // bytes, as a plain read into the integer does.
    WriteBytes("Shot.dat", {0x11, 0x22});
    // Only two bytes exist. 0x11 and 0x22 fill the low half as 0x2211, and the upper half keeps
    // 0x7F00 from the start value.
    EXPECT_EQ(ReadAt("Shot.dat", 0, 0x7F000000), 0x7F002211);
}

TEST_F(DataFilesTest, MissingFileIsRememberedNotLogged) {
    // The caller's value is untouched and the read still returns 1, so a caller learns of the
    // missing file from MissingDataFile and not from the result.
    EXPECT_EQ(ReadAt("Gold.dat", 0, 55), 55);
    EXPECT_STREQ(MissingDataFile, "Gold.dat");
    EXPECT_FALSE(std::filesystem::exists("Gold.dat"));
    EXPECT_FALSE(std::filesystem::exists("ErrorLog.txt"));
}

TEST_F(DataFilesTest, ReadOnlyFileIsMadeWritableAndWritten) {
    WriteInts("Gold.dat", {100});
    std::filesystem::permissions("Gold.dat", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    WriteAt("Gold.dat", 0, 4321);
    EXPECT_EQ(ReadInts("Gold.dat"), (std::vector<int32_t>{4321}));
    auto perms = std::filesystem::status("Gold.dat").permissions();
    // Root could write the file whatever its mode, so the content alone would prove little there.
    // The owner's write bit shows that the save really changed the mode.
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    EXPECT_FALSE(std::filesystem::exists("ErrorLog.txt"));
}

TEST_F(DataFilesTest, AWholeSaveIntoADirectoryLogsOneLine) {
    std::filesystem::create_directory("Shot.dat");
    SaveWeaponStock(&R);
    // The stock is eight integers but one save, so the failure gives one line and not eight.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Shot.dat:" + kSaveFailed}));
    EXPECT_TRUE(std::filesystem::is_directory("Shot.dat"));
    EXPECT_EQ(R.WriteCursor, 0);
}

TEST_F(DataFilesTest, WriteInAFolderThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    // Permissions do not bind root: then the write runs in a child process
    // as an ordinary user, in a folder that user may enter but not change.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    // The outcome is returned as a number because a failed expectation inside a forked child never
    // reaches the parent's test result. 1 means that a file appeared, 2 that the failure was not
    // sent to the log.
    auto attempt = [&]() -> int {
        WriteAt("Gold.dat", 0, 5);
        if (std::filesystem::exists("Gold.dat")) return 1;
        if (ErrorLogStarted != 1) return 2;  // the failure went to the log (which cannot be made here either)
        return 0;
    };
    if (geteuid() != 0) {
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        EXPECT_EQ(attempt(), 0);
        return;
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to go first: once the user id is dropped, the process no longer has the
        // right to change its group. Code 3 keeps this failure apart from the two that the attempt
        // itself returns.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        // _exit ends the child on the spot, without running the rest of the test, the fixture's
        // teardown or the exit handlers a second time.
        _exit(attempt());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this must hold before the status is read as
    // one.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists("ErrorLog.txt"));
}

// ---------------------------------------------------------------- start-up load

TEST_F(DataFilesTest, FirstRunWithoutFilesGivesTheDefaults) {
    Load();
    EXPECT_EQ(std::vector<u16>(R.WeaponStock, R.WeaponStock + 6), (std::vector<u16>{50, 10, 5, 2, 0, 0}));
    EXPECT_EQ(R.GunUpgrade, 0);
    EXPECT_EQ(R.GamesFinished, 0);
    EXPECT_EQ(std::vector<i32>(R.RankScore, R.RankScore + 5), (std::vector<i32>{10000, 9900, 9800, 9700, 9600}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(R.RankChain[i], 0);
        EXPECT_EQ(R.RankKills[i], 0);
    }
    EXPECT_EQ(R.Gold, 0);
    // Only the ranking's scores are written at once; the other files wait
    // for their first save.
    EXPECT_EQ(ReadInts("Ranking.dat"), (std::vector<int32_t>{10000, 9900, 9800, 9700, 9600}));
    EXPECT_FALSE(std::filesystem::exists("Shot.dat"));
    EXPECT_FALSE(std::filesystem::exists("Gold.dat"));
    EXPECT_TRUE(DataFileLogLines().empty());
    EXPECT_EQ(R.ReadCursor, 0);
    EXPECT_EQ(R.WriteCursor, 0);
    EXPECT_EQ(R.StartedWindowed, 1);
    EXPECT_EQ(ThePlayState.ScoreScale, 1.0f);
    EXPECT_EQ(ThePlayState.KillsScale, 1.0f);
    EXPECT_EQ(ThePlayState.MilestoneScale, 1.0f);
    EXPECT_EQ(ThePlayState.GamePaused, 0);
    // The title starts: phase 0, title in every phase, holds 1 0 2 2.
    const SceneSequence& s = TheSceneSequence;
    EXPECT_EQ(s.phase, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.scene[i], SCENE_TITLE);
    EXPECT_EQ(s.hold[0], 1);
    EXPECT_EQ(s.hold[1], 0);
    EXPECT_EQ(s.hold[2], 2);
    EXPECT_EQ(s.hold[3], 2);
}

TEST_F(DataFilesTest, FullScreenStartIsNotWindowed) {
    // Set before the load, because the load derives StartedWindowed from it.
    FullScreen = 1;
    Load();
    EXPECT_EQ(R.StartedWindowed, 0);
}

// One Shot.dat, byte for byte, and what the record must hold after loading it. The file's layout
// is six stock counts, then the gun upgrade, then the number of finished games.
struct ShotCase {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<u16> stock;
    i32 gunUpgrade;
    u8 gamesFinished;
};

// Encodes integers as the files store them, lowest byte first, whatever the byte order of the
// host. The cast to unsigned comes before the shift so that negative values give their two's
// complement bytes: -2 becomes FE FF FF FF.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return bytes;
}

TEST_F(DataFilesTest, ShotFileOfEveryShapeLoadsWhatItHolds) {
    std::vector<uint8_t> longer = Ints({1, 2, 3, 4, 5, 6, 1, 25, 77, 88});
    // Ten integers and one stray byte make 41 bytes, so the length is neither the layout's 32 nor
    // a multiple of four.
    longer.push_back(9);
    // The limits are 99, 50, 45, 10, 30 and 20 for the stock, 1 for the upgrade and 25 for the
    // finished games. They have to be applied to the full 32-bit value, before it is narrowed:
    // 65537 cut to 16 bits would be 1, yet 50 is expected, and -1 would turn into 65535 and load
    // as 99 instead of 0.
    const ShotCase cases[] = {
        {"exact", Ints({99, 50, 45, 10, 30, 20, 1, 25}), {99, 50, 45, 10, 30, 20}, 1, 25},
        // An existing file means no defaults, even when it holds nothing.
        {"empty", {}, {0, 0, 0, 0, 0, 0}, 0, 0},
        {"two integers", Ints({7, 8}), {7, 8, 0, 0, 0, 0}, 0, 0},
        {"longer than its layout", longer, {1, 2, 3, 4, 5, 6}, 1, 25},
        // A damaged file gives nothing the game could not have had.
        {"negative and huge", Ints({-1, 65537, 120, 0, 0, 70000, -5, 300}), {0, 50, 45, 0, 0, 20}, 0, 25},
        {"limits and one past", Ints({99, 51, 46, 11, 31, 21, 2, 26}), {99, 50, 45, 10, 30, 20}, 1, 25},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, the counts of the previous case could stand in for those that a short
        // file does not supply, and the zeros expected for "two integers" would mean nothing.
        ResetProcessState();
        // The previous case's load wrote default scores to this file. Removing it gives each case
        // the same start.
        std::filesystem::remove("Ranking.dat");
        WriteBytes("Shot.dat", c.bytes);
        Load();
        EXPECT_EQ(std::vector<u16>(R.WeaponStock, R.WeaponStock + 6), c.stock);
        EXPECT_EQ(R.GunUpgrade, c.gunUpgrade);
        EXPECT_EQ(R.GamesFinished, c.gamesFinished);
        EXPECT_EQ(ReadBytes("Shot.dat"), c.bytes);  // loading never rewrites it
    }
}

TEST_F(DataFilesTest, HugeStockIsBroughtToItsLimitAsItLoads) {
    WriteInts("Shot.dat", {120, 0, 0, 0, 0, 120, 0, 0});
    Load();
    EXPECT_EQ(R.WeaponStock[0], 99);
    EXPECT_EQ(R.WeaponStock[5], 20);
}

TEST_F(DataFilesTest, RankingWithMissingScoresGetsTheirDefaultsWrittenInPlace) {
    // Two scores and nothing else; a later zero score is filled in too.
    WriteInts("Ranking.dat", {20000, 15000});
    Load();
    EXPECT_EQ(std::vector<i32>(R.RankScore, R.RankScore + 5), (std::vector<i32>{20000, 15000, 9800, 9700, 9600}));
    // The file grows from two integers to five, not to fifteen: only the missing scores are
    // written, not the chains and kills.
    EXPECT_EQ(ReadInts("Ranking.dat"), (std::vector<int32_t>{20000, 15000, 9800, 9700, 9600}));

    ResetProcessState();
    // The fifteen integers are five scores, five chains and five kills. Line i has the default
    // 10000 - 100 * i, so the 0 in the second line becomes 9900 and the -40 in the fourth 9700.
    // The load fills the lines where they stand and does not sort them: 500 stays above 9700.
    std::vector<int32_t> full = {30000, 0, 500, -40, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    WriteInts("Ranking.dat", full);
    Load();
    // A negative score is no score either: it gets its line's default.
    EXPECT_EQ(std::vector<i32>(R.RankScore, R.RankScore + 5), (std::vector<i32>{30000, 9900, 500, 9700, 2}));
    EXPECT_EQ(std::vector<i32>(R.RankChain, R.RankChain + 5), (std::vector<i32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(std::vector<i32>(R.RankKills, R.RankKills + 5), (std::vector<i32>{6, 7, 8, 9, 10}));
    full[1] = 9900;
    full[3] = 9700;
    EXPECT_EQ(ReadInts("Ranking.dat"), full);
}

// A damaged ranking is shown as the screen can draw it: no negative score
// (it is none, and gets its default), kills of five digits and chains of
// four at most. Only the score's default is written back.
TEST_F(DataFilesTest, DamagedRankingValuesAreBroughtIntoWhatTheScreenDraws) {
    const std::vector<int32_t> file = {INT32_MIN, 9900, 9800, 9700, INT32_MAX,  // scores
                                       -1, 10000, 5, 9999, INT32_MIN,         // chains
                                       -7, 100000, INT32_MAX, 99999, 3};      // kills
    WriteInts("Ranking.dat", file);
    Load();
    // INT32_MAX is kept, as a score has no upper limit here, unlike chains and kills.
    EXPECT_EQ(std::vector<i32>(R.RankScore, R.RankScore + 5), (std::vector<i32>{10000, 9900, 9800, 9700, INT32_MAX}));
    EXPECT_EQ(std::vector<i32>(R.RankChain, R.RankChain + 5), (std::vector<i32>{0, 9999, 5, 9999, 0}));
    EXPECT_EQ(std::vector<i32>(R.RankKills, R.RankKills + 5), (std::vector<i32>{0, 99999, 99999, 99999, 3}));
    std::vector<int32_t> written = file;
    written[0] = 10000;
    EXPECT_EQ(ReadInts("Ranking.dat"), written);
}

TEST_F(DataFilesTest, GoldFileValuesAreClampedIntoRange) {
    // The range is 0 to 12000. An empty file counts as no gold, and a second integer in the file
    // is ignored.
    const std::pair<std::vector<uint8_t>, i32> cases[] = {
        {Ints({500}), 500}, {{}, 0}, {Ints({99999999}), 12000}, {Ints({-20}), 0}, {Ints({700, 1}), 700},
    };
    for (const auto& [bytes, gold] : cases) {
        SCOPED_TRACE(gold);
        ResetProcessState();
        WriteBytes("Gold.dat", bytes);
        Load();
        // Gold is compared after this call, so the test fixes the value the game goes on with and
        // not which of the two steps limits it.
        ClampGameRecord(&R);
        EXPECT_EQ(R.Gold, gold);
        // The limit holds in memory only: a file with 99999999 still has it after the load.
        EXPECT_EQ(ReadBytes("Gold.dat"), bytes);
    }
}

TEST_F(DataFilesTest, DataFilesThatAreDirectoriesLeaveTheGameRunningOnDefaults) {
    std::filesystem::create_directory("Ranking.dat");
    std::filesystem::create_directory("Gold.dat");
    WriteInts("Shot.dat", {1, 2, 3, 4, 5, 6, 0, 3});
    Load();
    // The defaults stand in memory even though none of them could be written.
    EXPECT_EQ(std::vector<i32>(R.RankScore, R.RankScore + 5), (std::vector<i32>{10000, 9900, 9800, 9700, 9600}));
    EXPECT_EQ(R.Gold, 0);
    EXPECT_EQ(R.WeaponStock[5], 6);
    EXPECT_EQ(R.GamesFinished, 3);
    // Every default score failed to reach the file, and each says so.
    EXPECT_EQ(DataFileLogLines(), std::vector<std::string>(5, "Ranking.dat:" + kSaveFailed));
    EXPECT_TRUE(std::filesystem::is_directory("Ranking.dat"));
    EXPECT_EQ(ReadInts("Shot.dat"), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 0, 3}));
}

// ---------------------------------------------------------------- ranking

TEST_F(DataFilesTest, SortRankingSortsDescending) {
    i32 scores[5] = {9600, 10000, 9700, 9900, 9800};
    SortRanking(scores);
    EXPECT_EQ(std::vector<i32>(scores, scores + 5), (std::vector<i32>{10000, 9900, 9800, 9700, 9600}));
    // Equal and negative scores are kept, not merged or dropped.
    i32 mixed[5] = {-5, 3, 3, 0, -5};
    SortRanking(mixed);
    EXPECT_EQ(std::vector<i32>(mixed, mixed + 5), (std::vector<i32>{3, 3, 0, -5, -5}));
}

// A play's score and the ranking it must leave. Each case plays with chain 3 and 33 kills, values
// that no existing line has, so the new line can be followed through all three arrays.
struct RankCase {
    const char* what;
    i32 score;
    std::vector<i32> scores, chains, kills;  // the ranking afterwards
    bool fileWritten;
};

// A play enters at the first line whose score is not above its own; the lines from there move down
// and the fifth drops out. With 9850 the play becomes the third line, 9800 and 9700 move down, and
// 9600 leaves together with its chain 6 and its 60 kills. For a score equal to the fifth, the
// scores look unchanged and only the chain and kills show the replacement.
TEST_F(DataFilesTest, RecordRankingEntersAPlayAtItsPlace) {
    const std::vector<i32> scores = {10000, 9900, 9800, 9700, 9600};
    const std::vector<i32> chains = {10, 9, 8, 7, 6};
    const std::vector<i32> kills = {100, 90, 80, 70, 60};
    const RankCase cases[] = {
        {"new best", 20000, {20000, 10000, 9900, 9800, 9700}, {3, 10, 9, 8, 7}, {33, 100, 90, 80, 70}, true},
        {"between lines", 9850, {10000, 9900, 9850, 9800, 9700}, {10, 9, 3, 8, 7}, {100, 90, 33, 80, 70}, true},
        {"equal to a line goes above it", 9900, {10000, 9900, 9900, 9800, 9700}, {10, 3, 9, 8, 7},
         {100, 33, 90, 80, 70}, true},
        {"equal to the fifth replaces it", 9600, scores, {10, 9, 8, 7, 3}, {100, 90, 80, 70, 33}, true},
        {"below the fifth", 9599, scores, chains, kills, false},
        {"negative", -1, scores, chains, kills, false},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProcessState();
        std::vector<int32_t> file = scores;
        file.insert(file.end(), chains.begin(), chains.end());
        file.insert(file.end(), kills.begin(), kills.end());
        WriteInts("Ranking.dat", file);
        Load();
        R.Score = c.score;
        R.BestChain = 3;
        R.Kills = 33;
        RecordRanking(&R);
        EXPECT_EQ(std::vector<i32>(R.RankScore, R.RankScore + 5), c.scores);
        EXPECT_EQ(std::vector<i32>(R.RankChain, R.RankChain + 5), c.chains);
        EXPECT_EQ(std::vector<i32>(R.RankKills, R.RankKills + 5), c.kills);
        // The file matches memory: all fifteen integers in file order.
        std::vector<int32_t> expected = c.scores;
        expected.insert(expected.end(), c.chains.begin(), c.chains.end());
        expected.insert(expected.end(), c.kills.begin(), c.kills.end());
        // A play that does not enter must leave the file exactly as it was before the load.
        EXPECT_EQ(ReadInts("Ranking.dat"), c.fileWritten ? expected : file);
        EXPECT_EQ(R.ReadCursor, 0);
        EXPECT_EQ(R.WriteCursor, 0);
    }
}

TEST_F(DataFilesTest, RecordRankingWithoutAReadableFileComparesWithTheFifthInMemory) {
    Load();  // ranking 10000 .. 9600 in memory and in the file
    // With the file gone, only the scores in memory are left to compare with, and the fifth is
    // 9600. 5000 is below it, so nothing changes and no file is made.
    std::filesystem::remove("Ranking.dat");
    R.Score = 5000;
    RecordRanking(&R);
    EXPECT_EQ(std::vector<i32>(R.RankScore, R.RankScore + 5), (std::vector<i32>{10000, 9900, 9800, 9700, 9600}));
    EXPECT_FALSE(std::filesystem::exists("Ranking.dat"));

    // 9650 beats the 9600 in memory and takes the fifth line. This save creates the file with all
    // fifteen integers, so the play's chain lands at index 9 and its kills at index 14.
    R.Score = 9650;
    R.BestChain = 4;
    R.Kills = 12;
    RecordRanking(&R);
    EXPECT_EQ(std::vector<i32>(R.RankScore, R.RankScore + 5), (std::vector<i32>{10000, 9900, 9800, 9700, 9650}));
    EXPECT_EQ(ReadInts("Ranking.dat"),
              (std::vector<int32_t>{10000, 9900, 9800, 9700, 9650, 0, 0, 0, 0, 4, 0, 0, 0, 0, 12}));
}

TEST_F(DataFilesTest, SaveWeaponStockWritesTheEightIntegersZeroExtended) {
    // 65535 tells the two widenings apart: zero-extended it stays 65535, sign-extended it would be
    // stored as -1. It and the 255 finished games are also above the limits of the load, which
    // shows that saving does not apply them.
    const u16 stock[6] = {99, 50, 45, 10, 30, 65535};
    std::memcpy(R.WeaponStock, stock, sizeof stock);
    R.GunUpgrade = 1;
    R.GamesFinished = 255;
    WriteInts("Shot.dat", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9});  // longer: the tail stays
    SaveWeaponStock(&R);
    EXPECT_EQ(ReadInts("Shot.dat"), (std::vector<int32_t>{99, 50, 45, 10, 30, 65535, 1, 255, 9, 9}));
    // The save also leaves the eight integers it wrote in ShotFileImage, widened in the same way.
    EXPECT_EQ(std::vector<i32>(R.ShotFileImage, R.ShotFileImage + 8),
              (std::vector<i32>{99, 50, 45, 10, 30, 65535, 1, 255}));
    EXPECT_EQ(R.WriteCursor, 0);
    EXPECT_FALSE(std::filesystem::exists("ErrorLog.txt"));
}

}  // namespace
