// How the data files are saved: each save replaces the whole file, so that a
// full disk, a crash or a refused folder never leaves a file half written,
// and a failed save leaves the old file and says so once.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/datafiles.h"
#include "platform/headless.h"
#include "shell_fixture.h"

namespace {

const std::string kSaveFailed = "ファイル保存に失敗しました。";

namespace fs = std::filesystem;

class DataFileSave : public ShellFixture {
protected:
    GameRecord& R = TheGameRecord;

    void WriteAt(const char* name, i32 offset, i32 value) {
        R.WriteCursor = offset;
        WriteDataInt(&R, name, value);
        R.WriteCursor = 0;
    }
    // Runs the body as an ordinary user when the tests run as root, for whom
    // permissions do not bind; returns the body's result.
    static int AsOrdinaryUser(const std::function<int()>& body) {
        if (geteuid() != 0) return body();
        pid_t child = fork();
        if (child < 0) return -1;
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
            _exit(body());
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    // The folder as ordinary users may enter and read but not change it.
    void CloseFolder() {
        if (geteuid() == 0) {
            // The child runs as nobody: it must be able to open the files.
            for (const auto& e : fs::directory_iterator(dir_)) fs::permissions(e.path(), fs::perms::all);
        }
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    void OpenFolder() { fs::permissions(dir_, fs::perms::owner_all); }
    static ino_t Inode(const char* name) {
        struct stat st {};
        return stat(name, &st) == 0 ? st.st_ino : 0;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names = Entries();
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DataFileSave, ASaveReplacesTheWholeFileAndLeavesNothingBehind) {
    WriteInts("Ranking.dat", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 99});
    const ino_t before = Inode("Ranking.dat");
    WriteAt("Ranking.dat", 8, -7);
    // The same bytes and size as a write of one integer in place would give ...
    EXPECT_EQ(ReadInts("Ranking.dat"), (std::vector<int32_t>{1, 2, -7, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 99}));
    // ... but a new file took the old one's place, and no temporary is left.
    EXPECT_NE(Inode("Ranking.dat"), before);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ranking.dat"}));
}

TEST_F(DataFileSave, WholeSavesWriteTheirFileOnce) {
    // The stock, the ranking and the settings each reach the disk as one file
    // holding all their integers, never a part of them.
    for (i32 i = 0; i < 6; ++i) R.WeaponStock[i] = static_cast<u16>(10 + i);
    R.GunUpgrade = 1;
    R.GamesFinished = 7;
    SaveWeaponStock(&R);
    EXPECT_EQ(ReadInts("Shot.dat"), (std::vector<int32_t>{10, 11, 12, 13, 14, 15, 1, 7}));
    for (i32 i = 0; i < 5; ++i) {
        R.RankScore[i] = 500 - i;
        R.RankChain[i] = i;
        R.RankKills[i] = 10 * i;
    }
    SaveRanking(&R);
    EXPECT_EQ(ReadInts("Ranking.dat"),
              (std::vector<int32_t>{500, 499, 498, 497, 496, 0, 1, 2, 3, 4, 0, 10, 20, 30, 40}));
    EXPECT_EQ(R.WriteCursor, 0);
    EXPECT_FALSE(fs::exists("ErrorLog.txt"));
}

TEST_F(DataFileSave, TheFileKeepsItsPermissions) {
    WriteInts("Gold.dat", {1});
    fs::permissions("Gold.dat", fs::perms::owner_read | fs::perms::owner_write);
    WriteAt("Gold.dat", 0, 2);
    EXPECT_EQ(fs::status("Gold.dat").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DataFileSave, AFolderThatTakesNoNewFileStillGetsItsExistingFilesWritten) {
    WriteInts("Gold.dat", {100});
    WriteInts("Shot.dat", {1, 2, 3, 4, 5, 6, 0, 0});
    CloseFolder();
    const int result = AsOrdinaryUser([&] {
        WriteAt("Gold.dat", 0, 250);
        SaveWeaponStock(&R);  // all zero
        // A file that does not exist yet cannot be made: it is not saved.
        WriteAt("Config.dat", 0, 1);
        if (testfiles::ReadInts("Gold.dat") != std::vector<int32_t>{250}) return 1;
        if (testfiles::ReadInts("Shot.dat") != std::vector<int32_t>(8, 0)) return 2;
        if (fs::exists("Config.dat")) return 3;
        return 0;
    });
    OpenFolder();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Gold.dat", "Shot.dat"}));
}

TEST_F(DataFileSave, AFailedSaveKeepsTheOldFileAndIsToldOncePerFileOnStderr) {
    fs::create_directory("Gold.dat");  // no file can take this name
    WriteInts("Shot.dat", {1, 2, 3, 4, 5, 6, 0, 0});
    testing::internal::CaptureStderr();
    WriteAt("Gold.dat", 0, 1);
    WriteAt("Gold.dat", 0, 2);
    SaveWeaponStock(&R);  // a good save in between
    WriteAt("Gold.dat", 0, 3);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Gold.dat:" + kSaveFailed + "\n");
    EXPECT_EQ(LogLines(), std::vector<std::string>(3, "Gold.dat:" + kSaveFailed));
    EXPECT_TRUE(fs::is_directory("Gold.dat"));
    EXPECT_EQ(ReadInts("Shot.dat"), std::vector<int32_t>(8, 0));
    EXPECT_EQ(Names(), (std::vector<std::string>{"ErrorLog.txt", "Gold.dat", "Shot.dat"}));
}

TEST_F(DataFileSave, AWriteThatFailsHalfWayOrFindsTheDiskFullKeepsTheOldFile) {
    using plat::headless::FailurePoint;
    for (FailurePoint fault : {FailurePoint::FileWriteHalfway, FailurePoint::DiskFull}) {
        SCOPED_TRACE(plat::headless::NameOf(fault));
        plat::headless::Reset();
        ResetProcessState();
        fs::remove("ErrorLog.txt");
        WriteInts("Ranking.dat", {10000, 9900, 9800, 9700, 9600, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        WriteInts("Shot.dat", {1, 2, 3, 4, 5, 6, 1, 9});
        plat::headless::InjectFailure(fault);
        R.Score = 50000;
        R.Kills = 77;
        RecordRanking(&R);  // the new fifth score and the whole ranking, in one save
        SaveWeaponStock(&R);
        WriteAt("Gold.dat", 0, 123);  // a file that is not there yet
        plat::headless::ClearFailures();
        // Every file is as it was (the one that was not there never appears),
        // and no temporary is left behind.
        EXPECT_EQ(ReadInts("Ranking.dat"),
                  (std::vector<int32_t>{10000, 9900, 9800, 9700, 9600, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(ReadInts("Shot.dat"), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 1, 9}));
        EXPECT_EQ(Names(), (std::vector<std::string>{"ErrorLog.txt", "Ranking.dat", "Shot.dat"}));
        EXPECT_EQ(LogLines(), (std::vector<std::string>{"Ranking.dat:" + kSaveFailed, "Shot.dat:" + kSaveFailed,
                                                        "Gold.dat:" + kSaveFailed}));
        // Once the disk takes writes again, the next save goes through.
        SaveWeaponStock(&R);
        EXPECT_EQ(ReadInts("Shot.dat").size(), 8u);
    }
}

}  // namespace
