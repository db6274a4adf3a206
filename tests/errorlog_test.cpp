// ErrorLog.txt: the first line of a run replaces the old log, later lines
// are appended, and no file name can overflow the line buffer.
#include <sys/stat.h>

#include <string>

#include "base/errorlog.h"
#include "shell_fixture.h"

namespace {

using ErrorLogTest = ShellFixture;

TEST_F(ErrorLogTest, FirstLineOfARunReplacesTheOldLogLaterLinesAppend) {
    WriteBytes("ErrorLog.txt", {'o', 'l', 'd', '\n', 'o', 'l', 'd', '\n'});
    LogFileError("Gold.dat", "ファイル保存に失敗しました。");
    EXPECT_EQ(ReadText("ErrorLog.txt"), "Gold.dat:ファイル保存に失敗しました。\n");
    LogFileError("Shot.dat", "ファイルを開くことに失敗しました。");
    EXPECT_EQ(ReadText("ErrorLog.txt"),
              "Gold.dat:ファイル保存に失敗しました。\nShot.dat:ファイルを開くことに失敗しました。\n");
    EXPECT_EQ(ErrorLogStarted, 1);

    // The next run starts the log afresh with its own first line.
    ErrorLogStarted = 0;
    LogFileError("Ranking.dat", "ファイル保存に失敗しました。");
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Ranking.dat:ファイル保存に失敗しました。"});
}

TEST_F(ErrorLogTest, LineTextIsWrittenAsItIsNotAsAFormat) {
    AppendErrorLog("100%s%d%n");
    EXPECT_EQ(ReadText("ErrorLog.txt"), "100%s%d%n\n");
}

TEST_F(ErrorLogTest, LogThatCouldNotBeCreatedStaysAbsentForTheRun) {
    // A directory in the log's place: neither creating nor appending works.
    std::filesystem::create_directory("ErrorLog.txt");
    LogFileError("Gold.dat", "ファイル保存に失敗しました。");
    EXPECT_EQ(ErrorLogStarted, 1);
    std::filesystem::remove("ErrorLog.txt");
    LogFileError("Gold.dat", "ファイル保存に失敗しました。");
    EXPECT_FALSE(std::filesystem::exists("ErrorLog.txt"));
}

// A link in the log's place is never written through (its target keeps
// what it holds), and a FIFO never makes the game wait: the lines are lost
// as they are for a log that cannot be opened.
TEST_F(ErrorLogTest, OnlyARegularFileOfItsOwnIsEverTheLog) {
    WriteBytes("elsewhere.txt", {'k', 'e', 'e', 'p'});
    struct Case {
        const char* what;
        void (*prepare)();
    };
    const Case cases[] = {
        {"a link to another file", [] { std::filesystem::create_symlink("elsewhere.txt", "ErrorLog.txt"); }},
        {"a link to nowhere", [] { std::filesystem::create_symlink("nowhere.txt", "ErrorLog.txt"); }},
        {"a FIFO", [] { ASSERT_EQ(mkfifo("ErrorLog.txt", 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("ErrorLog.txt");
        c.prepare();
        ErrorLogStarted = 0;
        LogFileError("Gold.dat", "ファイル保存に失敗しました。");  // the first line of a run
        LogFileError("Shot.dat", "ファイル保存に失敗しました。");  // and a later one
        EXPECT_EQ(ErrorLogStarted, 1);
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status("ErrorLog.txt")));
        EXPECT_EQ(ReadText("elsewhere.txt"), "keep");
        EXPECT_FALSE(std::filesystem::exists("nowhere.txt"));
    }
}

TEST_F(ErrorLogTest, LongFileNameIsCutToTheLineBuffer) {
    for (size_t length : {size_t{120}, size_t{131}, size_t{132}, size_t{5000}}) {
        SCOPED_TRACE(length);
        ErrorLogStarted = 0;
        std::string name(length, 'n');
        LogFileError(name.c_str(), "ファイル保存に失敗しました。");
        std::string expected = name + ":" + "ファイル保存に失敗しました。";
        expected.resize(131);
        EXPECT_EQ(ReadText("ErrorLog.txt"), expected + "\n");
    }
}

}  // namespace
