// The race save holder: first start, an existing save left alone, a damaged save kept
// aside with the wallet taken from the preferences, later loads that never lose what is
// in memory, and the balance operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Prefs.h"
#include "race/DataHandler.h"
#include "race/GameDataFile.h"
#include "race/RuntimeData.h"
#include "support/game/GameTest.h"

using namespace sp;
namespace fs = std::filesystem;

namespace {

// Runs the race save holder over a real folder and compares its record in memory with what
// GameDataFile and AtomicFile find on disk. SetUp launches the runtime without a DataHandler, so a
// test can first put a save or a coins preference in place and then call make(), which does the
// start-up work. start() relaunches on the same folder to play a second process. The seed and
// withFolder fields reach the runtime through options(), so they must be set before the relaunch
// that should see them.
struct DataHandlerFixture : test::GameTest {
    std::string dir;
    uint32_t seed = 11;
    bool withFolder = true;

    // In-memory preferences, the race save in the test's folder (unless a test takes the
    // folder away), the default 1280 x 720 screen.
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = seed;
        // An empty data folder leaves the save with nowhere to go, which is how a test gets Save()
        // to return false.
        if (!withFolder) o.dataDir.clear();
        // A freshly built RuntimeOptions supplies the default size, replacing whatever screen the
        // base fixture chose.
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        dir = dataDir(false);
        start();
    }
    // A new process on the same data folder.
    void start(uint32_t newSeed = 11) {
        seed = newSeed;
        relaunch();
    }
    std::string file() const { return dir + "/RaceGameData"; }
    DataHandler* make() { return GameObject::Create("DataHandler")->AddComponent<DataHandler>(); }
    // Matches on the name prefix at position 0, so the live save is not counted and the text after
    // "corrupt-" is left open.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("RaceGameData.corrupt-", 0) == 0) out.push_back(e.path().string());
        return out;
    }
};

TEST_F(DataHandlerFixture, FirstStartWritesTheDefaultRecord) {
    // Must hold before make(); otherwise the later existence check would not show that start-up
    // wrote the file.
    ASSERT_FALSE(AtomicFile::Exists(file()));
    DataHandler* h = make();
    EXPECT_EQ(DataHandler::Instance(), h);
    ASSERT_TRUE(AtomicFile::Exists(file()));
    EXPECT_EQ(DataHandler::FilePath(), file());

    const GameData& d = h->data;
    EXPECT_EQ(d.balance, 500);
    EXPECT_EQ(d.gems, 50);
    ASSERT_EQ(d.carData.size(), 10u);
    EXPECT_TRUE(d.carData[0].unlocked);
    EXPECT_TRUE(d.carData[0].bought);
    for (size_t i = 1; i < d.carData.size(); ++i) EXPECT_FALSE(d.carData[i].bought) << i;
    for (const CarData& c : d.carData) {
        // Colours are drawn at random, so the test can fix their range but not their values.
        EXPECT_GE(c.color, 0);
        EXPECT_LE(c.color, 4);
    }
    ASSERT_EQ(d.chapters.size(), 4u);
    EXPECT_TRUE(d.chapters[0].unlocked);
    EXPECT_FALSE(d.chapters[1].unlocked);
    ASSERT_EQ(d.rims.size(), 9u);
    EXPECT_EQ(d.rims[0], 1);
    EXPECT_EQ(h->selectedCarIndex, 0);
    EXPECT_EQ(Application::targetFrameRate(), 60);

    // What is on disk is what is in memory.
    auto onDisk = GameDataFile::Load(file());
    // The status matters as much as the data: Load on a missing file writes a default record
    // itself and reports Created, so Loaded shows the file was already there.
    EXPECT_EQ(onDisk.status, GameDataLoadStatus::Loaded);
    EXPECT_EQ(onDisk.data, d);
}

TEST_F(DataHandlerFixture, AnExistingSaveIsReadNotOverwritten) {
    GameData g;
    g.balance = 4321;
    g.selectedCar = 6;
    g.carData[3].carAccel = 17.8f;
    // 2^40 + 5 does not fit in 32 bits, so a narrowing anywhere on the way from file to memory
    // would change it.
    g.playerXp = (int64_t(1) << 40) + 5;
    ASSERT_TRUE(GameDataFile::Save(file(), g));
    auto before = AtomicFile::Read(file());
    ASSERT_TRUE(before);

    DataHandler* h = make();
    EXPECT_EQ(h->data, g);
    EXPECT_EQ(h->selectedCarIndex, 0) << "the shop sets it; start-up does not";
    auto after = AtomicFile::Read(file());
    ASSERT_TRUE(after);
    // Comparing bytes rather than records also catches a rewrite that holds the same values in
    // another layout.
    EXPECT_EQ(*after, *before);
}

TEST_F(DataHandlerFixture, DamagedSaveIsKeptAsideAndTheWalletComesFromThePreference) {
    {
        // The inner block closes the stream, so the bytes are on disk before the handler starts.
        std::ofstream f(file(), std::ios::binary);
        f << "this is not a save file at all";
    }
    // Set before make(), because the wallet is taken during start-up. 2750 differs from the
    // default 500, so the balance shows which source was used.
    PlayerPrefs::SetInt("coins", 2750);
    LogCapture cap;
    DataHandler* h = make();
    EXPECT_EQ(h->data.balance, 2750);
    EXPECT_EQ(h->data.carData.size(), 10u) << "a full fresh record, never an empty one";
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "this is not a save file at all");
    EXPECT_TRUE(cap.contains("cannot be read")) << cap.all();

    // The repaired record is on disk, wallet included.
    auto onDisk = GameDataFile::Load(file());
    EXPECT_EQ(onDisk.status, GameDataLoadStatus::Loaded);
    EXPECT_EQ(onDisk.data.balance, 2750);
}

TEST_F(DataHandlerFixture, DamagedSaveWithoutCoinsPreferenceStartsFromTheDefaultWallet) {
    {
        std::ofstream f(file(), std::ios::binary);
        // The length is given because the data begins with a zero byte; streaming it as a C string
        // would write nothing.
        f.write("\0\1\0\0\0\xff\xff\xff\xff", 9);
    }
    DataHandler* h = make();
    EXPECT_EQ(h->data.balance, 500);
    EXPECT_EQ(asideFiles().size(), 1u);
}

TEST_F(DataHandlerFixture, SaveThenLoadInANewProcessGivesTheSameRecord) {
    DataHandler* h = make();
    h->data.balance = 999;
    h->data.carData[2].bonnetSticker = -1;
    h->data.carData[2].sideSticker = 4;
    h->data.playerXp = INT64_MAX;
    h->data.chapters[1].completeLevels[2] = 1;
    ASSERT_TRUE(h->Save());
    // Copied by value, so the comparison after the relaunch does not reach into the old process's
    // handler.
    GameData expect = h->data;

    start(99);  // another process, another seed: nothing may be redrawn
    DataHandler* again = make();
    EXPECT_EQ(again->data, expect);
}

TEST_F(DataHandlerFixture, LoadKeepsTheRecordInMemoryWhenTheFileIsGoneOrDamaged) {
    DataHandler* h = make();
    h->data.balance = 3210;
    ASSERT_TRUE(h->Save());
    h->data.balance = 3300;  // newer than the file

    fs::remove(file());
    // The file held 3210 and a fresh record would hold 500, so 3300 can only have come from
    // memory. Load also writes it back to disk.
    h->Load();
    EXPECT_EQ(h->data.balance, 3300);
    ASSERT_TRUE(AtomicFile::Exists(file()));
    EXPECT_EQ(GameDataFile::Load(file()).data.balance, 3300);

    {
        std::ofstream f(file(), std::ios::binary | std::ios::trunc);
        f << "garbage";
    }
    h->Load();
    EXPECT_EQ(h->data.balance, 3300);
    EXPECT_EQ(GameDataFile::Load(file()).data.balance, 3300);
    // One kept file after two repairs: the missing file left nothing to put aside, the damaged one
    // did.
    EXPECT_EQ(asideFiles().size(), 1u);

    // And a clean load replaces memory with the file, as the race flow expects.
    h->data.balance = 1;
    // The file holds 3300 from the repair above, so the unsaved 1 is dropped. Changes that must
    // outlive a Load() have to be saved first.
    h->Load();
    EXPECT_EQ(h->data.balance, 3300);
}

TEST_F(DataHandlerFixture, BalanceChangesSaturateAndStayInMemory) {
    DataHandler* h = make();
    h->IncreamentBalance(250);
    EXPECT_EQ(h->data.balance, 750);
    h->DecreamentBalance(1000);
    EXPECT_EQ(h->data.balance, -250) << "no floor at zero";
    EXPECT_EQ(GameDataFile::Load(file()).data.balance, 500) << "not saved by itself";
    h->data.balance = INT32_MAX - 5;
    // The true sum is 95 above INT32_MAX; it stops at the limit instead of wrapping to a negative
    // balance.
    h->IncreamentBalance(100);
    EXPECT_EQ(h->data.balance, INT32_MAX);
    h->data.balance = INT32_MIN + 5;
    h->DecreamentBalance(100);
    EXPECT_EQ(h->data.balance, INT32_MIN);
    // INT32_MIN has no positive counterpart in 32 bits, so negating the amount first would
    // overflow. Subtracted in a wider type, INT32_MIN - INT32_MIN is 0.
    h->DecreamentBalance(INT32_MIN);
    EXPECT_EQ(h->data.balance, 0);
}

TEST_F(DataHandlerFixture, CoinsPreferenceReplacesTheBalanceOnlyWhenPresent) {
    DataHandler* h = make();
    h->data.balance = 1200;
    h->ApplyCoinsPreference();
    EXPECT_EQ(h->data.balance, 1200);
    PlayerPrefs::SetInt("coins", 40);
    h->ApplyCoinsPreference();
    // 40 is lower than 1200, so the preference replaces the balance; it is neither added nor used
    // as a minimum.
    EXPECT_EQ(h->data.balance, 40);
}

TEST_F(DataHandlerFixture, OneInstanceSurvivesSceneLoads) {
    rt->RegisterScene("Menu", 0, [] { GameObject::Create("DataHandler")->AddComponent<DataHandler>(); });
    rt->LoadSceneNow("Menu");
    Ref<DataHandler> first = DataHandler::Instance();
    ASSERT_TRUE(first);
    // 77 and 4 differ from the start values 500 and 0, so a handler that was replaced or reloaded
    // would show.
    first->data.balance = 77;
    first->selectedCarIndex = 4;
    rt->LoadSceneNow("Menu");  // brings a second one, which removes itself
    rt->Tick(0.02f);
    ASSERT_TRUE(first);
    EXPECT_EQ(DataHandler::Instance(), first.get());
    EXPECT_EQ(DataHandler::Instance()->data.balance, 77);
    EXPECT_EQ(DataHandler::Instance()->selectedCarIndex, 4);
    EXPECT_EQ(FindObjectsOfType<DataHandler>().size(), 1u);
    EXPECT_EQ(DataHandler::GetOrCreate(), first.get());
}

TEST_F(DataHandlerFixture, GetOrCreateMakesOneWhenTheSceneHasNone) {
    EXPECT_EQ(DataHandler::Instance(), nullptr);
    DataHandler* h = DataHandler::GetOrCreate();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(DataHandler::Instance(), h);
    // The file exists with no Tick in between, so a caller of GetOrCreate can use the record at
    // once.
    EXPECT_TRUE(AtomicFile::Exists(file()));
}

TEST_F(DataHandlerFixture, WithoutADataFolderTheRecordStaysInMemory) {
    withFolder = false;
    start(0);
    DataHandler* h = make();
    EXPECT_EQ(h->data.balance, 500);
    EXPECT_FALSE(h->Save());
    // Joining an empty folder with "/RaceGameData" would name a file in the root of the file
    // system; this checks that none appears.
    EXPECT_FALSE(AtomicFile::Exists("/RaceGameData"));
}

TEST_F(DataHandlerFixture, InitializeGameplayCreatesTheSelectedLevelsController) {
    auto rd = RuntimeData::CreateDefault();
    for (int i = 0; i < 3; ++i) {
        LevelData l;
        l.level = i;
        // The factory runs long after the loop, so it captures i by value.
        l.managerPrefab =
            Prefab{"Race" + std::to_string(i), [i] { return GameObject::Create("RaceManager" + std::to_string(i)); }};
        rd->levels.push_back(l);
    }
    RuntimeData::Register(rd);
    DataHandler* h = make();
    h->selectedLevelIndex = 2;
    h->InitializeGameplay();
    EXPECT_NE(GameObject::Find("RaceManager2"), nullptr);
    EXPECT_EQ(GameObject::Find("RaceManager0"), nullptr);

    LogCapture cap;
    // Three levels have indices 0 to 2, so 3 is the first one past the end; it is logged, not
    // looked up.
    h->selectedLevelIndex = 3;
    h->InitializeGameplay();
    EXPECT_TRUE(cap.contains("no level 3")) << cap.all();
}

}  // namespace
