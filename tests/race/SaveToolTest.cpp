// `skidpatrol save`: dump, write-default and from-json, run as the player would run them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"
#include "race/GameDataFile.h"
#include "support/game/GameTest.h"

using namespace sp;
namespace fs = std::filesystem;

namespace {

// `code` stays -1 when the shell could not be started or the process did not exit normally, so a
// check for 0 fails in both cases.
struct ToolRun {
    int code;
    std::string out;
};

// The game executable is built next to the test executables.
std::string gameExe() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "skidpatrol").string();
}

ToolRun run(const std::string& args) {
    // popen hands this line to the shell; 2>&1 puts error messages into the same pipe, so `out`
    // holds them along with the normal output.
    std::string cmd = gameExe() + " " + args + " 2>&1";
    ToolRun r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // pclose waits for the process and returns a wait status, not an exit code: on Linux an exit
    // with 2 arrives as 512 until WEXITSTATUS unpacks it.
    int st = ::pclose(p);
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The save tool run on files in a temporary folder (not the runtime's data folder).
struct SaveTool : test::GameTest {
    test::TempDataDir folder{"savetool"};
    // Reads `folder`, so it must stay declared after it.
    std::string dir = folder.path();
    void SetUp() override {
        GameTest::SetUp();
        if (!fs::exists(gameExe())) GTEST_SKIP() << "build the skidpatrol target first: " << gameExe();
    }
    // Single quotes keep spaces and shell characters in a path literal; the path itself must not
    // contain a single quote.
    std::string q(const std::string& p) { return "'" + p + "'"; }
};

TEST_F(SaveTool, WriteDefaultThenDump) {
    std::string f = dir + "/RaceGameData";
    ToolRun w = run("save write-default " + q(f));
    ASSERT_EQ(w.code, 0) << w.out;
    ToolRun d = run("save dump " + q(f));
    ASSERT_EQ(d.code, 0) << d.out;
    EXPECT_NE(d.out.find("\"balance\": 500"), std::string::npos) << d.out;
    EXPECT_NE(d.out.find("\"Chapter01\""), std::string::npos) << d.out;
    EXPECT_NE(d.out.find("17.8"), std::string::npos) << d.out;
}

TEST_F(SaveTool, FromJsonWritesTheRecordAndKeepsTheOldFile) {
    std::string f = dir + "/RaceGameData";
    ASSERT_EQ(run("save write-default " + q(f)).code, 0);
    std::string j = dir + "/fix.json";
    {
        // The inner scope closes the stream, which flushes the JSON to disk before the other
        // process reads it.
        std::ofstream o(j);
        o << R"({"balance": 123456, "playerXp": 5000000000})";
    }
    ToolRun w = run("save from-json " + q(j) + " " + q(f));
    ASSERT_EQ(w.code, 0) << w.out;
    EXPECT_TRUE(fs::exists(f + ".bak"));
    start();
    auto loaded = GameDataFile::Load(f);
    ASSERT_EQ(loaded.status, GameDataLoadStatus::Loaded);
    EXPECT_EQ(loaded.data.balance, 123456);
    // Five billion does not fit in 32 bits, so this fails if the value is narrowed anywhere
    // between the JSON and the loaded record.
    EXPECT_EQ(loaded.data.playerXp, 5000000000LL);
    EXPECT_EQ(loaded.data.gems, 50) << "fields left out keep their first-start values";
}

TEST_F(SaveTool, ErrorsAreClearAndExitNonZero) {
    std::string junk = dir + "/junk";
    {
        std::ofstream o(junk, std::ios::binary);
        o << "not a save";
    }
    ToolRun a = run("save dump " + q(junk));
    EXPECT_NE(a.code, 0);
    EXPECT_NE(a.out.find("is not a race save"), std::string::npos) << a.out;
    EXPECT_TRUE(fs::exists(junk)) << "dump must not move or change the file";
    EXPECT_FALSE(fs::exists(junk + ".bak"));

    ToolRun b = run("save dump " + q(dir + "/missing"));
    EXPECT_NE(b.code, 0);
    EXPECT_NE(b.out.find("no file"), std::string::npos) << b.out;

    std::string bad = dir + "/bad.json";
    {
        std::ofstream o(bad);
        o << R"({"balance": "lots"})";
    }
    std::string f = dir + "/out";
    ToolRun c = run("save from-json " + q(bad) + " " + q(f));
    EXPECT_NE(c.code, 0);
    EXPECT_NE(c.out.find("bad JSON"), std::string::npos) << c.out;
    // Input that is refused must not leave an output file behind.
    EXPECT_FALSE(fs::exists(f));

    ToolRun u = run("save frobnicate");
    // The unknown subcommand is held to exactly 2, while the failures above only have to be
    // non-zero.
    EXPECT_EQ(u.code, 2);
    EXPECT_NE(u.out.find("usage"), std::string::npos) << u.out;
}

}  // namespace
