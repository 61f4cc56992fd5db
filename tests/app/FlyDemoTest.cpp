// The scripted helicopter flight of `--demo fly`: it ends, lands twice (one crash between),
// and the same seed prints the same summary line. The light copter's `--demo flylight`
// likewise: three landings, ending on its pad.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the game in a child process and returns its stdout from the demo's name and colon up to the
// line's end. The result is empty if the pipe can't open or no such line was printed; in the first
// case *code stays untouched, so callers preset it to -1.
std::string flyLine(const std::string& exe, int seed, int* code, const std::string& demo = "fly") {
    std::string cmd = "timeout -s KILL 120 " + exe + " --headless --demo " + demo + " --seed " + std::to_string(seed) +
                      " 2>/dev/null";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // Reading to end of file first keeps the child from blocking on a full pipe; closing then
    // waits for its exit status.
    int st = ::pclose(p);
    *code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    const size_t at = out.find(demo + ": ");
    // With no newline after the match the count is huge, and substr clamps it to the rest of the
    // output.
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

TEST(FlyDemo, TheScriptedFlightLandsTwiceCrashesOnceAndRepeatsItself) {
    std::error_code ec;
    // Looked up beside the running test binary, so the working directory doesn't matter.
    const std::string exe = (fs::read_symlink("/proc/self/exe", ec).parent_path() / "skidpatrol").string();
    if (!fs::exists(exe)) GTEST_SKIP() << "build the skidpatrol target first: " << exe;
    int c1 = -1, c2 = -1;
    const std::string a = flyLine(exe, 4, &c1);
    const std::string b = flyLine(exe, 4, &c2);
    EXPECT_EQ(c1, 0) << a;
    EXPECT_EQ(c2, 0) << b;
    ASSERT_FALSE(a.empty());
    // Two separate processes with one seed, so no state carries over between the flights.
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("landings 2, crashes 1"), std::string::npos) << a;
    EXPECT_EQ(a.find("ran out of time"), std::string::npos) << a;
}

TEST(FlyDemo, TheLightCopterFlightLandsThreeTimesEndsOnItsPadAndRepeatsItself) {
    std::error_code ec;
    const std::string exe = (fs::read_symlink("/proc/self/exe", ec).parent_path() / "skidpatrol").string();
    if (!fs::exists(exe)) GTEST_SKIP() << "build the skidpatrol target first: " << exe;
    int c1 = -1, c2 = -1;
    const std::string a = flyLine(exe, 5, &c1, "flylight");
    const std::string b = flyLine(exe, 5, &c2, "flylight");
    EXPECT_EQ(c1, 0) << a;
    EXPECT_EQ(c2, 0) << b;
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("landings 3"), std::string::npos) << a;
    EXPECT_EQ(a.find("ran out of time"), std::string::npos) << a;
    // Back on the pad it started from: within its marked circle.
    const size_t at = a.find(" m from the pad");
    // The slicing below needs a valid position, so a missing distance stops the test here.
    ASSERT_NE(at, std::string::npos) << a;
    const size_t from = a.rfind(", ", at);
    // The number sits between the last comma and the unit: in "x, 1.4 m from the pad" from is 1
    // and at is 6, so three characters from index 3 give 1.4.
    EXPECT_LT(std::stof(a.substr(from + 2, at - from - 2)), 3.0f) << a;
}

}  // namespace
