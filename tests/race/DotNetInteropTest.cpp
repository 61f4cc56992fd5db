// The other direction of the fixtures: .NET's BinaryFormatter reads files we wrote. Needs
// Debian's mono (mcs, mono); skipped where it is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "race/GameDataFile.h"
#include "tests/race/GameDataTestUtil.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Proves that .NET itself accepts the saves written here. Shell builds a small fixture tool with
// mono's compiler in a temporary folder, then runs it on the bytes from GameDataFile::ToNrbf for
// three records. The tool must write back identical bytes and print the expected field values.
bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns what the command prints to standard output; callers add 2>&1 so that error text is
// included in the failure message. status is 0 on success and -1 when the command could not be
// started.
std::string Shell(const std::string& cmd, int& status) {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    status = ::pclose(p);
    return out;
}

TEST(DotNetInterop, BinaryFormatterReadsWhatWeWrite) {
    if (!Have("mono") || !Have("mcs")) GTEST_SKIP() << "mono/mcs not installed";
    std::string dir = (fs::temp_directory_path() / "sp-nrbf-dotnet-XXXXXX").string();
    // mkdtemp overwrites the trailing X characters in place, so dir must be a writable string and
    // holds the real name afterwards.
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    int status = 0;
    std::string built =
        Shell("sh '" + std::string(SP_SOURCE_DIR) + "/tests/engine/nrbf/dotnet/build.sh' '" + dir + "' 2>&1", status);
    ASSERT_EQ(status, 0) << built;
    const std::string tool = "mono '" + dir + "/nrbf_fixtures.exe'";

    GameData odd = test::Unusual();
    odd.chapters.clear();
    odd.carData.resize(1);
    // Characters of three and four bytes in UTF-8, so a string length counted in characters would
    // not match.
    odd.carData[0].carName = "\u4e2d\u6587 \U0001F697";
    odd.rims = {};
    for (const GameData& g : {test::FixedDefault(), test::Unusual(), odd}) {
        std::vector<uint8_t> ours = GameDataFile::ToNrbf(g);
        {
            std::ofstream f(dir + "/ours.bin", std::ios::binary);
            f.write(reinterpret_cast<const char*>(ours.data()), static_cast<std::streamsize>(ours.size()));
        }
        // .NET reads our file and writes the object it got; that must be our file again.
        std::string log = Shell(tool + " roundtrip '" + dir + "/ours.bin' '" + dir + "/theirs.bin' 2>&1", status);
        ASSERT_EQ(status, 0) << log;
        EXPECT_EQ(test::ReadBytes(dir + "/theirs.bin"), ours);
        std::string dump = Shell(tool + " dump '" + dir + "/ours.bin' 2>&1", status);
        ASSERT_EQ(status, 0) << dump;
        // The newline ends the number: without it, a search for balance=50 would also accept
        // balance=500.
        EXPECT_NE(dump.find("playerXp=" + std::to_string(g.playerXp) + "\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("balance=" + std::to_string(g.balance) + "\n"), std::string::npos) << dump;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace sp
