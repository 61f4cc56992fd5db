// The executable and the player's files: what a second game on the same data folder says,
// where a screenshot may be written, and the save tool meeting odd files and endless input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "support/game/GameTest.h"

using namespace sp;
namespace fs = std::filesystem;

namespace {

struct RunResult {
    int code;
    std::string out;
};

std::string gameExe() {
    std::error_code ec;
    return (fs::read_symlink("/proc/self/exe", ec).parent_path() / "skidpatrol").string();
}

// Runs a shell line (stdout and stderr together) that gives up after `seconds`; a run
// that had to be stopped exits 124.
RunResult sh(const std::string& line, int seconds = 60) {
    std::string cmd = "timeout -s KILL " + std::to_string(seconds) + " sh -c '" + line + "' 2>&1";
    RunResult r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = ::pclose(p);
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The game started as a separate process on the test's data folder.
struct GameFiles : test::GameTest {
    std::string dir, exe;
    void SetUp() override {
        GameTest::SetUp();
        exe = gameExe();
        if (!fs::exists(exe)) GTEST_SKIP() << "build the skidpatrol target first: " << exe;
        dir = dataDir(true);
    }
};

TEST_F(GameFiles, ASecondGameSaysSoAndLeavesTheFirstOnesFilesAlone) {
    start();  // this test process is the first game
    PlayerPrefs::SetInt("coins", 4200);
    PlayerPrefs::Save();
    const std::string before = slurp(dir + "/prefs.json");

    RunResult r = sh(exe + " --headless --demo loop --data-dir " + dir);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Another Skid Patrol game"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("without saving"), std::string::npos) << r.out;
    EXPECT_EQ(slurp(dir + "/prefs.json"), before);
    EXPECT_FALSE(fs::exists(dir + "/RaceGameData")) << "nothing new written either";
}

TEST_F(GameFiles, AScreenshotGoesOnlyToANewOrRegularFileInAnExistingFolder) {
    ASSERT_EQ(mknod((dir + "/device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);  // like /dev/null
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0644), 0);
    struct Case {
        std::string path;
        bool ok;
    };
    const Case cases[] = {
        {dir + "/device", false},  {dir + "/pipe", false},    {dir + "/missing/folder/shot.png", false}, {dir, false},
        {dir + "/shot.png", true}, {dir + "/shot.png", true},  // a regular file is replaced
    };
    for (const Case& c : cases) {
        RunResult r = sh("SDL_VIDEODRIVER=offscreen " + exe + " --headless --scene Demo --frames 2 --data-dir " + dir +
                         "/data --screenshot " + c.path);
        SCOPED_TRACE(c.path + "\n" + r.out);
        EXPECT_EQ(r.code == 0, c.ok);
        if (!c.ok) {
            EXPECT_NE(r.out.find("--screenshot"), std::string::npos);
        }
    }
    struct stat st {};
    ASSERT_EQ(lstat((dir + "/device").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_TRUE(fs::is_fifo(dir + "/pipe"));
    EXPECT_FALSE(fs::exists(dir + "/missing"));
    EXPECT_GT(fs::file_size(dir + "/shot.png"), 100u);
}

TEST_F(GameFiles, TheSaveToolNeitherHangsOnAFifoNorReadsEndlessInput) {
    ASSERT_EQ(mkfifo((dir + "/RaceGameData").c_str(), 0644), 0);
    RunResult dump = sh(exe + " save dump " + dir + "/RaceGameData", 20);
    EXPECT_EQ(dump.code, 1) << dump.out;
    EXPECT_NE(dump.out.find("not a regular file"), std::string::npos) << dump.out;

    // Endless input: the tool stops reading at its limit instead of holding all of it.
    RunResult endless = sh("yes | " + exe + " save from-json - " + dir + "/out", 30);
    EXPECT_EQ(endless.code, 1) << endless.out;
    EXPECT_NE(endless.out.find("larger than 4 MB"), std::string::npos) << endless.out;
    EXPECT_FALSE(fs::exists(dir + "/out"));
}

}  // namespace
