// The demo of the README as a new user meets it: the listing it prints is
// the file in demos/, and its commands, run as printed from the top of a
// clone into a fresh home folder, play that file to the end the README shows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/frame.h"
#include "support/scenario.h"
#include "support/workdir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZOR_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// The README's section under this heading, up to the next heading of its level.
std::string ReadmeSection(const std::string& heading) {
    const std::string readme = ReadText(kSource / "README.md");
    const size_t start = readme.find("\n## " + heading + "\n");
    if (start == std::string::npos) return {};
    const size_t end = readme.find("\n## ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The lines of the first fenced block of the text that opens with exactly
// this fence line ("```" or "```sh"); empty when there is none.
std::string FencedBlock(const std::string& text, const std::string& fence) {
    std::istringstream lines(text);
    std::string line, block;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (!inside) {
            inside = line == fence;
        } else if (line == "```") {
            return block;
        } else {
            block += line + "\n";
        }
    }
    return {};
}

const char kDemoSection[] = "Recording and replaying a demo";

TEST(ReadmeDemo, TheListingIsTheDemoFile) {
    const std::string section = ReadmeSection(kDemoSection);
    ASSERT_FALSE(section.empty()) << "README.md has no section \"" << kDemoSection << "\"";
    EXPECT_NE(section.find("`demos/title-tour.txt`"), std::string::npos) << "the section does not name the file";
    const std::string demo = ReadText(kSource / "demos" / "title-tour.txt");
    ASSERT_FALSE(demo.empty());
    EXPECT_EQ(FencedBlock(section, "```"), demo);
}

TEST(ReadmeDemo, TheCommandsPlayTheTitleTourAsPrinted) {
    const std::string section = ReadmeSection(kDemoSection);
    const std::string commands = FencedBlock(section, "```sh");
    ASSERT_FALSE(commands.empty()) << "the demo section has no ```sh block";

    // A clone whose build/ holds the game folder under test, and a home of
    // its own for the demo folder the commands make. The work folder also
    // gives the runner a runtime folder of its own for its instance lock.
    ScopedWorkDir work("zor-demo");
    const fs::path clone = work.Path() / "clone", home = work.Path() / "home";
    fs::create_directories(clone / "build");
    fs::create_directory(home);
    fs::create_directory_symlink(ZOR_GAME_DIR, clone / "build" / "game");
    fs::create_directory_symlink(kSource / "demos", clone / "demos");
    WriteText(work.Path() / "commands.sh", commands);

    const fs::path out = work.Path() / "out.txt", err = work.Path() / "err.txt";
    const std::string shell = "cd '" + clone.string() + "' && HOME='" + home.string() + "' sh -e '" +
                              (work.Path() / "commands.sh").string() + "' >'" + out.string() + "' 2>'" +
                              err.string() + "'";
    const int status = std::system(shell.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the README's commands failed:\n" << commands << ReadText(err);

    // The closing line tells what the README's example line tells.
    scenario::Run shown, played;
    const size_t example = section.find("`frames ");
    ASSERT_NE(example, std::string::npos) << "the section shows no closing line";
    const size_t exampleEnd = section.find('`', example + 1);
    ASSERT_TRUE(scenario::ParseClosingLine(section.substr(example + 1, exampleEnd - example - 1), &shown));
    ASSERT_TRUE(scenario::ParseClosingLine(ReadText(out), &played)) << ReadText(out) << ReadText(err);
    EXPECT_EQ(played.frames, shown.frames);
    EXPECT_EQ(played.quit, shown.quit);
    EXPECT_EQ(played.exitCode, shown.exitCode);

    // The tour ends on the title, quit by Escape, the cursor one entry down.
    const fs::path demo = home / "zorumina-demo";
    const nlohmann::json state = nlohmann::json::parse(ReadText(demo / "end.json"), nullptr, false);
    ASSERT_TRUE(state.is_object()) << "no state in " << demo / "end.json";
    EXPECT_EQ(state["frame"], 494);
    EXPECT_EQ(state["quit"], true);
    EXPECT_EQ(state["exitCode"], 0);
    EXPECT_EQ(state["SceneSequence"]["scene"][1], SCENE_TITLE);
    EXPECT_EQ(state["Title"]["IntroDone"], 1);
    EXPECT_EQ(state["Title"]["MenuCursor"], 1);
    EXPECT_EQ(state["Messages"], nlohmann::json::array());
    // The game's files went into the demo folder, and no screenshot was taken.
    EXPECT_EQ(fs::file_size(demo / "Config.dat"), 12u);
    EXPECT_TRUE(fs::is_empty(demo / "Log_Shot"));
}

}  // namespace
