// The race save file on disk: first start, later starts, unreadable files kept aside,
// short records filled up, and writes that never leave a half-written file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/math/Random.h"
#include "race/GameDataFile.h"
#include "support/game/GameTest.h"
#include "tests/race/GameDataTestUtil.h"

namespace sp {
namespace {

namespace fs = std::filesystem;
using test::FixturePath;
using test::ReadBytes;

// The test's temporary folder (one at a time), and what it holds.
class TempDir {
public:
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Directory order is unspecified, so the names are sorted. A name sorts before any longer name
    // that begins with it, which puts the save at index 0 and its ".corrupt-" copy at index 1.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    // Must stay declared before path_: members are initialised in declaration order, and path_ is
    // read from this one.
    test::TempDataDir folder_{"racesave"};
    std::string path_ = folder_.path();
};

// Replaces any earlier content, and closes the stream on return, so a Load that follows sees all
// the bytes.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& b) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

bool Mentions(const GameDataLoad& l, const std::string& text) {
    for (const std::string& m : l.messages)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

TEST(GameDataFile, FirstStartWritesTheRecordAndLaterStartsReadIt) {
    TempDir dir;
    const std::string path = dir.file(GameDataFile::kFileName);
    Random::InitState(42);
    GameDataLoad first = GameDataFile::Load(path);
    EXPECT_EQ(first.status, GameDataLoadStatus::Created);
    ASSERT_EQ(first.messages.size(), 1u);
    EXPECT_EQ(first.messages[0], "No Data File Saved");
    EXPECT_EQ(first.data.balance, 500);
    EXPECT_TRUE(first.data.carData[0].bought);
    // Parsed directly instead of through Load, which would create or repair the file and so hide a
    // bad first write.
    auto onDisk = GameDataFile::FromNrbf(ReadBytes(path));
    ASSERT_TRUE(onDisk) << onDisk.error();
    EXPECT_EQ(*onDisk, first.data);

    // A second start finds the file and does not replace it (the random colours stay).
    Random::InitState(43);
    // The generator now has another seed, so colours drawn again would be likely to differ from
    // the first record.
    GameDataLoad second = GameDataFile::Load(path);
    EXPECT_EQ(second.status, GameDataLoadStatus::Loaded);
    EXPECT_TRUE(second.messages.empty());
    EXPECT_EQ(second.data, first.data);

    second.data.balance = 77;
    // 5 * 2^33 is 42949672960, too large for 32 bits.
    second.data.playerXp = int64_t{5} << 33;
    ASSERT_TRUE(GameDataFile::Save(path, second.data));
    EXPECT_EQ(GameDataFile::Load(path).data, second.data);
    EXPECT_EQ(dir.names(), std::vector<std::string>{GameDataFile::kFileName}) << "no temporary file left";
}

TEST(GameDataFile, UnreadableFilesAreKeptAsideAndReplaced) {
    std::vector<uint8_t> truncated = ReadBytes(FixturePath("gamedata_default.bin"));
    // Half a real save starts correctly and then stops, so the reader gets well past the header
    // before it fails.
    truncated.resize(truncated.size() / 2);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}},
        {"truncated save", truncated},
        {"another type", ReadBytes(FixturePath("primitives.bin"))},
    };
    for (const auto& c : cases) {
        // Each case gets a folder of its own; files kept aside by an earlier case would upset the
        // count of two names below.
        TempDir dir;
        const std::string path = dir.file(GameDataFile::kFileName);
        WriteBytes(path, c.bytes);
        GameDataLoad l = GameDataFile::Load(path);
        EXPECT_EQ(l.status, GameDataLoadStatus::Recovered) << c.what;
        EXPECT_TRUE(Mentions(l, "cannot be read")) << c.what;
        EXPECT_EQ(l.data.balance, 500) << c.what;
        std::vector<std::string> names = dir.names();
        ASSERT_EQ(names.size(), 2u) << c.what;
        EXPECT_EQ(names[0], GameDataFile::kFileName);
        EXPECT_EQ(names[1].rfind(std::string(GameDataFile::kFileName) + ".corrupt-", 0), 0u) << names[1];
        EXPECT_TRUE(Mentions(l, names[1])) << c.what << ": the log names the kept file";
        // The player's bytes must survive exactly, even when nothing could be read from them.
        EXPECT_EQ(ReadBytes(dir.file(names[1])), c.bytes) << c.what << ": kept unchanged";
        auto fresh = GameDataFile::FromNrbf(ReadBytes(path));
        ASSERT_TRUE(fresh) << c.what << ": " << fresh.error();
        EXPECT_EQ(*fresh, l.data) << c.what;
    }
    // A second bad file in the same second does not overwrite the first one kept.
    TempDir dir;
    const std::string path = dir.file(GameDataFile::kFileName);
    WriteBytes(path, {1});
    GameDataFile::Load(path);
    WriteBytes(path, {2});
    GameDataFile::Load(path);
    WriteBytes(path, {3});
    GameDataFile::Load(path);
    // Three kept files plus the fresh save make four. If two kept files had shared a name, one
    // would have been lost and the count would be lower.
    EXPECT_EQ(dir.names().size(), 4u);
}

TEST(GameDataFile, ShortRecordsAreFilledFromTheFirstStartRecord) {
    TempDir dir;
    const std::string path = dir.file(GameDataFile::kFileName);
    GameData g = test::FixedDefault();
    g.balance = 31337;
    g.carData.resize(2);
    g.carData[1].bought = true;
    g.chapters.resize(1);
    g.chapters[0].completeLevels = {1};
    g.rims.clear();
    g.sideStickers = {1, 1, 1, 1, 1, 1, 1};  // longer than needed: kept
    // Save writes the short lists as they are; the filling happens in Load.
    ASSERT_TRUE(GameDataFile::Save(path, g));

    GameDataLoad l = GameDataFile::Load(path);
    // Filling up is not damage: the status stays Loaded, and the notes go into messages.
    EXPECT_EQ(l.status, GameDataLoadStatus::Loaded);
    EXPECT_EQ(l.data.balance, 31337);
    ASSERT_EQ(l.data.carData.size(), 10u);
    EXPECT_TRUE(l.data.carData[1].bought);
    // Missing entries come from the same position of the first-start record: with two cars saved,
    // index 2 is filled with "Car3", while the bought flag of car 1 is kept.
    EXPECT_EQ(l.data.carData[2].carName, "Car3");
    ASSERT_EQ(l.data.chapters.size(), 4u);
    // Filling reaches inside an entry too: {1} becomes {1, 0, 0}, so the saved progress stays in
    // place.
    EXPECT_EQ(l.data.chapters[0].completeLevels, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(l.data.chapters[3].chapterName, "Chapter04");
    EXPECT_EQ(l.data.rims, GameData::DefaultRims());
    EXPECT_EQ(l.data.sideStickers.size(), 7u);
    EXPECT_TRUE(Mentions(l, "carData had 2 entries; filled up to 10"));
    EXPECT_TRUE(Mentions(l, "chapters had 1 entries"));
    EXPECT_TRUE(Mentions(l, "chapters[0].completeLevels had 1 entries"));
    EXPECT_TRUE(Mentions(l, "rims had 0 entries"));
    EXPECT_FALSE(Mentions(l, "sideStickers"));
}

TEST(GameDataFile, FailedSavesLeaveTheOldFile) {
    TempDir dir;
    const std::string path = dir.file(GameDataFile::kFileName);
    GameData old = test::FixedDefault();
    ASSERT_TRUE(GameDataFile::Save(path, old));

    // The temporary file cannot be created (a folder is in its way).
    fs::create_directory(path + ".tmp." + std::to_string(::getpid()));
    GameData changed = old;
    changed.balance = 1;
    std::string error;
    EXPECT_FALSE(GameDataFile::Save(path, changed, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(GameDataFile::Load(path).data, old);

    // No folder at all.
    error.clear();
    // Save does not create missing parent folders; it fails and names the path.
    EXPECT_FALSE(GameDataFile::Save(dir.file("missing/RaceGameData"), changed, &error));
    EXPECT_NE(error.find("missing/RaceGameData"), std::string::npos) << error;
}

}  // namespace
}  // namespace sp
