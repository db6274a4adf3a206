// Files and the machine facts.
#include <gtest/gtest.h>

#include <optional>

#include "support/workdir.h"
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/common_internal.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Runs the platform's file calls against real files in a scratch folder that each test gets fresh
// and loses afterwards. A test lays out bytes with Write, works on them through plat, and looks at
// the result with Read; those two helpers use standard streams, so a fault in the platform code
// cannot hide itself in the check. The relative names work because the scratch folder is the
// working directory while work_ holds it.
class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override {
        work_.emplace("zor-files");
        dir_ = work_->Path();
    }
    void TearDown() override { work_.reset(); }
    std::optional<ScopedWorkDir> work_;
    // The stream is a temporary, so it is flushed and closed at the end of the statement, and the
    // bytes are there when the next line opens the file.
    static void Write(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A file that cannot be opened also gives an empty string, so an empty result does not prove
    // that the file exists.
    static std::string Read(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
};

TEST_F(PlatformFiles, ReadsAtOffsetsUpToTheEnd) {
    Write("Data.dat", "ABCDEFGH");
    plat::FileHandle f = plat::OpenFileForReading("Data.dat");
    ASSERT_NE(f, plat::kNoFile);
    char buf[16] = {};
    EXPECT_EQ(plat::ReadFileAt(f, 2, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "CDEF");
    // Of the eight bytes, offset 6 leaves just G and H, so a request for 8 returns 2.
    EXPECT_EQ(plat::ReadFileAt(f, 6, buf, 8), 2) << "a read across the end returns what is there";
    EXPECT_EQ(plat::ReadFileAt(f, 8, buf, 4), 0);
    // At or past the end the answer is 0; -1 is kept for real errors such as a negative offset, so
    // a caller can tell the two apart.
    EXPECT_EQ(plat::ReadFileAt(f, 100, buf, 4), 0);
    EXPECT_EQ(plat::ReadFileAt(f, -1, buf, 4), -1);
    EXPECT_EQ(plat::WriteFileAt(f, 0, "x", 1), -1) << "opened for reading only";
    plat::CloseFile(f);
    EXPECT_EQ(plat::ReadFileAt(plat::kNoFile, 0, buf, 4), -1);
    EXPECT_EQ(plat::OpenFileForReading("Missing.dat"), plat::kNoFile);
    EXPECT_FALSE(plat::PathExists("Missing.dat")) << "opening for reading must not create";
}

TEST_F(PlatformFiles, WritingNeverTruncatesAndExtendsPastTheEnd) {
    Write("Data.dat", "ABCDEFGH");
    plat::FileHandle f = plat::OpenFileForWriting("Data.dat");
    ASSERT_NE(f, plat::kNoFile);
    EXPECT_EQ(plat::WriteFileAt(f, 2, "xy", 2), 2);
    // The file is 8 bytes long, so a write at 10 leaves a gap at 8 and 9, which must read back as
    // zeros: 8 + 2 + 1 = 11 bytes.
    EXPECT_EQ(plat::WriteFileAt(f, 10, "Z", 1), 1);
    plat::CloseFile(f);
    // The length is passed because a string built from the bare literal would end at the first
    // zero byte.
    EXPECT_EQ(Read("Data.dat"), std::string("ABxyEFGH\0\0Z", 11));

    f = plat::OpenFileForWriting("New.dat");  // created when missing
    ASSERT_NE(f, plat::kNoFile);
    EXPECT_EQ(plat::WriteFileAt(f, 4, "1234", 4), 4);
    plat::CloseFile(f);
    // The literal is split on purpose: written as one, the last zero escape would take in the
    // digits 1 and 2 as octal.
    EXPECT_EQ(Read("New.dat"), std::string("\0\0\0\0" "1234", 8));
    struct stat st {};
    ASSERT_EQ(stat("New.dat", &st), 0);
    EXPECT_EQ(st.st_mode & S_IRUSR, S_IRUSR);
}

TEST_F(PlatformFiles, CreateTruncatedEmptiesAndReadsBack) {
    Write("Data.dat", "ABCDEFGH");
    plat::FileHandle f = plat::CreateFileTruncated("Data.dat");
    ASSERT_NE(f, plat::kNoFile);
    char buf[4] = {};
    // The handle serves both ways: the old eight bytes are gone, and what is then written can be
    // read back without reopening.
    EXPECT_EQ(plat::ReadFileAt(f, 0, buf, 4), 0);
    EXPECT_EQ(plat::WriteFileAt(f, 0, "QR", 2), 2);
    EXPECT_EQ(plat::ReadFileAt(f, 0, buf, 4), 2);
    plat::CloseFile(f);
    EXPECT_EQ(Read("Data.dat"), "QR");
}

TEST_F(PlatformFiles, ReadOnlyFileIsMadeWritable) {
    Write("Gold.dat", "1234");
    ASSERT_EQ(chmod("Gold.dat", 0444), 0);
    if (geteuid() != 0) {  // root writes regardless of the mode
        EXPECT_EQ(plat::OpenFileForWriting("Gold.dat"), plat::kNoFile);
    }
    plat::MakeFileWritable("Gold.dat");
    struct stat st {};
    ASSERT_EQ(stat("Gold.dat", &st), 0);
    // The mask drops the file type bits. From 0444 just the owner's write bit is added, 0444 +
    // 0200 = 0644; group and others gain nothing.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    plat::FileHandle f = plat::OpenFileForWriting("Gold.dat");
    EXPECT_NE(f, plat::kNoFile);
    plat::CloseFile(f);
    EXPECT_EQ(Read("Gold.dat"), "1234");

    plat::MakeFileWritable("Missing.dat");
    EXPECT_FALSE(plat::PathExists("Missing.dat"));
}

TEST_F(PlatformFiles, DirectoryCannotBeWrittenOrRead) {
    fs::create_directory("Shot.dat");
    EXPECT_EQ(plat::OpenFileForWriting("Shot.dat"), plat::kNoFile);
    EXPECT_EQ(plat::CreateFileTruncated("Shot.dat"), plat::kNoFile);
    EXPECT_TRUE(plat::PathExists("Shot.dat"));
    plat::FileHandle f = plat::OpenFileForReading("Shot.dat");
    // Opening a folder for reading may succeed or fail, and both are accepted; what counts is that
    // a read then fails, even one of zero bytes.
    if (f != plat::kNoFile) {
        char buf[4];
        EXPECT_EQ(plat::ReadFileAt(f, 0, buf, 4), -1);
        EXPECT_EQ(plat::ReadFileAt(f, 0, buf, 0), -1);
        plat::CloseFile(f);
    }
}

// Whatever is in a file's place that is not a regular file is no file at
// all to every open, and no open of one ever waits; only asset reads follow
// a link. Nothing is created or emptied through a link.
TEST_F(PlatformFiles, OnlyRegularFilesAreOpenedAndTheGamesOwnNeverThroughALink) {
    Write("target.dat", "TARGET");
    // Taken before the loop, so the check after it shows that MakeFileWritable changed no mode
    // through a link.
    const fs::perms targetPermissions = fs::status("target.dat").permissions();
    // One kind of thing to find at Data.dat; prepare puts it there. Following a link is not enough
    // for assetsRead to be true: the link to a device leads to something that is not a regular
    // file.
    struct Case {
        const char* what;
        void (*prepare)();
        bool assetsRead;  // OpenFileForReading, which follows links
    };
    const Case cases[] = {
        {"a FIFO", [] { ASSERT_EQ(mkfifo("Data.dat", 0644), 0); }, false},
        {"a folder", [] { fs::create_directory("Data.dat"); }, false},
        {"a link to a file", [] { fs::create_symlink("target.dat", "Data.dat"); }, true},
        {"a dangling link", [] { fs::create_symlink("nowhere.dat", "Data.dat"); }, false},
        {"a device", [] { fs::create_symlink("/dev/zero", "Data.dat"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // This removes a link itself and not what it points to, so target.dat lasts through all
        // the cases. The error code keeps it from throwing.
        fs::remove_all("Data.dat", ignored);
        c.prepare();
        // With a FIFO, a plain blocking open would wait here for a writer and the test would hang.
        plat::FileHandle f = plat::OpenFileForReading("Data.dat");
        EXPECT_EQ(f != plat::kNoFile, c.assetsRead);
        plat::CloseFile(f);
        EXPECT_EQ(plat::OpenOwnFileForReading("Data.dat"), plat::kNoFile);
        EXPECT_EQ(plat::OpenFileForWriting("Data.dat"), plat::kNoFile);
        EXPECT_EQ(plat::CreateFileTruncated("Data.dat"), plat::kNoFile);
        EXPECT_FALSE(plat::AppendToOwnFile("Data.dat", "x", 1, true));
        EXPECT_FALSE(plat::AppendToOwnFile("Data.dat", "x", 1, false));
        // Starts non-empty so that the check below proves a failed read clears it.
        std::string content = "stale";
        EXPECT_EQ(plat::ReadOwnFile("Data.dat", 100, &content), plat::FileRead::Unreadable);
        EXPECT_EQ(content, "");
        EXPECT_FALSE(plat::ReplaceFileContents("Data.dat", "new", 3));
        EXPECT_FALSE(fs::exists("Data.dat.new"));
        plat::MakeFileWritable("Data.dat");
        EXPECT_EQ(Read("target.dat"), "TARGET");
        // Creating a file through the dangling link would make this one appear.
        EXPECT_FALSE(fs::exists("nowhere.dat"));
    }
    EXPECT_EQ(fs::status("target.dat").permissions(), targetPermissions);
}

TEST_F(PlatformFiles, AWholeFileOfOurOwnIsReadUpToItsLimit) {
    std::string content;
    EXPECT_EQ(plat::ReadOwnFile("Missing.dat", 100, &content), plat::FileRead::Missing);
    Write("Data.dat", std::string(100, 'a'));
    EXPECT_EQ(plat::ReadOwnFile("Data.dat", 100, &content), plat::FileRead::Read);
    EXPECT_EQ(content, std::string(100, 'a'));
    // The limit is inclusive: 100 bytes fit a limit of 100 but not 99. Too big a file gives no
    // partial text, and the 100 letters from the read before are cleared.
    EXPECT_EQ(plat::ReadOwnFile("Data.dat", 99, &content), plat::FileRead::TooBig);
    EXPECT_EQ(content, "");
}

// The temporary of a save is a fresh file of ours: a regular one a crash
// left is replaced, a link in its place is not followed, anything but a
// regular file fails the save and stays. At start only regular leftovers go.
TEST_F(PlatformFiles, ASavesTemporaryIsNeverOneSomeoneElsePutThere) {
    Write("target.dat", "TARGET");
    Write("Data.dat", "OLD");
    Write("Data.dat.new", "HALF");
    EXPECT_TRUE(plat::ReplaceFileContents("Data.dat", "NEW", 3));
    EXPECT_EQ(Read("Data.dat"), "NEW");
    EXPECT_FALSE(fs::exists("Data.dat.new"));

    fs::create_symlink("target.dat", "Data.dat.new");
    // A refused save must leave both the link's target and the old Data.dat as they were.
    EXPECT_FALSE(plat::ReplaceFileContents("Data.dat", "LINK", 4));
    EXPECT_EQ(Read("target.dat"), "TARGET");
    EXPECT_EQ(Read("Data.dat"), "NEW");
    plat::RemoveLeftoverTemporary("Data.dat");
    EXPECT_TRUE(fs::is_symlink("Data.dat.new")) << "only a regular leftover is removed";
    fs::remove("Data.dat.new");

    fs::create_directory("Data.dat.new");
    EXPECT_FALSE(plat::ReplaceFileContents("Data.dat", "DIR", 3));
    plat::RemoveLeftoverTemporary("Data.dat");
    EXPECT_TRUE(fs::is_directory("Data.dat.new"));
    // Removing a folder this way works only while it is empty, so this also shows that nothing was
    // put inside.
    fs::remove("Data.dat.new");

    Write("Data.dat.new", "HALF");
    plat::RemoveLeftoverTemporary("Data.dat");
    EXPECT_FALSE(fs::exists("Data.dat.new"));
    EXPECT_EQ(Read("Data.dat"), "NEW");
}

TEST(PlatformMachine, FactsAreFilledIn) {
    plat::OsVersion v;
    ASSERT_TRUE(plat::GetOsVersion(&v));
    EXPECT_EQ(v.system, "Linux");
    // The major number must equal the release text before its first dot, so a release starting
    // "6.8" needs 6.
    EXPECT_EQ(std::to_string(v.major), v.release.substr(0, v.release.find('.')));
    EXPECT_FALSE(v.extra.empty());
    EXPECT_FALSE(plat::GetComputerName().empty());
    std::string when = plat::GetLocalTimeText();
    // A fatal check, because the fixed positions below (3 after the weekday, 13 after the hour)
    // need the full length.
    ASSERT_EQ(when.size(), 25u) << when;  // "Wed Jun 30 21:49:08 1993\n"
    EXPECT_EQ(when.back(), '\n');
    EXPECT_EQ(when[3], ' ');
    EXPECT_EQ(when[13], ':');
}

}  // namespace
