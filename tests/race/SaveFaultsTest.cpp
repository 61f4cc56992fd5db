// The race save under faults: a file the game may not read stays as it is and nothing is
// written over it, odd files do not hang the start, null entries written by a .NET program
// are filled from the first-start record, and a "coins" preference of the wrong type
// leaves the saved wallet alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "race/DataHandler.h"
#include "race/GameDataFile.h"
#include "support/game/GameTest.h"
#include "tests/race/GameDataTestUtil.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// The test's temporary folder (one at a time), and what it holds.
struct Folder {
    // Must stay above dir, which is initialised from it: members are set up in the order they are
    // declared.
    test::TempDataDir folder{"savefaults"};
    std::string dir = folder.path();
    std::string save() const { return dir + "/" + GameDataFile::kFileName; }
    // Counts files with ".corrupt-" in their name. Zero means that the load did not set the save
    // aside.
    int asides() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
        return n;
    }
};

// Opened in binary so the bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Runs the body in a forked process, so that a hang or a change of user cannot touch the test run.
// The result is the body's exit code, or the negative signal number if a signal ended it, as
// SIGALRM does after 5 seconds. The body reports through its return value, because a failed EXPECT
// in the child would not reach the parent.
int inChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        alarm(5);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::unique_ptr<Runtime> RuntimeOn(const std::string& dir) {
    RuntimeOptions o;
    o.persistent = false;  // the race save lives in the folder; the preferences in memory
    o.dataDir = dir;
    o.seed = 5;
    return std::make_unique<Runtime>(o);
}

TEST(RaceSaveFaults, ASaveTheGameMayNotReadIsKeptAndNotWrittenOver) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to switch to another user";
    Folder f;
    // The folder is opened to everyone so that the other user could write there. Otherwise the
    // folder itself would stop the save, and the test would prove nothing about the file.
    fs::permissions(f.dir, fs::perms::all);
    GameData g = test::FixedDefault();
    g.balance = 4200;
    ASSERT_TRUE(GameDataFile::Save(f.save(), g));
    fs::permissions(f.save(), fs::perms::owner_read | fs::perms::owner_write);
    const std::string before = slurp(f.save());
    int rc = inChild([&] {
        // The group is dropped first, since a process that has given up root may no longer change
        // it. The switch is needed at all because root may read the file whatever its permission
        // bits say.
        if (setgid(65534) != 0 || setuid(65534) != 0) return 99;
        LogCapture log;
        auto rt = RuntimeOn(f.dir);
        DataHandler* h = GameObject::Create("DataHandler")->AddComponent<DataHandler>();
        // Makes the data differ from the file, so a save that did go through would change the
        // bytes compared below.
        h->data.balance += 100;
        bool saved = h->Save();
        if (!log.contains("Permission denied") || !log.contains("without saving")) return 3;
        return saved ? 2 : 0;
    });
    EXPECT_EQ(rc, 0) << "2: it saved over the unreadable save; 3: the log does not say why";
    EXPECT_EQ(slurp(f.save()), before);
    EXPECT_EQ(f.asides(), 0);
}

TEST(RaceSaveFaults, OddFilesInPlaceOfTheSaveNeitherHangNorGetReplaced) {
    Folder f;
    // Opening a pipe for reading waits until someone opens it for writing, which nobody does here.
    // That is why the load runs in a child with an alarm.
    ASSERT_EQ(mkfifo(f.save().c_str(), 0644), 0);
    int rc = inChild([&] {
        GameDataLoad l = GameDataFile::Load(f.save());
        return l.status == GameDataLoadStatus::Loaded ? 2 : 0;
    });
    EXPECT_EQ(rc, 0) << "a negative code is a hang ended by the alarm";
    // Looks at the directory entry itself, without following a link.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(f.save())));
    EXPECT_EQ(f.asides(), 0);
}

// A record whose chapter and car arrays hold null entries, as a .NET writer may leave them.
std::vector<uint8_t> WithNullEntries(const GameData& g, std::initializer_list<size_t> chapters,
                                     std::initializer_list<size_t> cars) {
    auto doc = NrbfReader::Read(GameDataFile::ToNrbf(g));
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(doc);
    NrbfDocument& d = *doc;
    const NrbfObject* root = d.root();
    // The root holds only references to its arrays; the arrays are objects of their own, found by
    // id.
    NrbfObject* ch = d.find(root->member("chapters")->referenceId());
    NrbfObject* cd = d.find(root->member("carData")->referenceId());
    for (size_t i : chapters) ch->elements[i] = NrbfValue::Null();
    for (size_t i : cars) cd->elements[i] = NrbfValue::Null();
    auto bytes = NrbfWriter::Write(d);
    EXPECT_TRUE(bytes);
    return *bytes;
}

// The entries that are to be kept are changed from their defaults first, so a record that was
// reset as a whole could not pass for one that was repaired entry by entry.
TEST(RaceSaveFaults, NullEntriesAreFilledFromTheFirstStartRecordAndTheRestKept) {
    Folder f;
    GameData g = test::FixedDefault();
    g.balance = 4200;
    g.chapters[0].completeLevels = {1, 1, 0};
    g.chapters[2].unlocked = true;
    g.carData[1].bought = true;
    g.carData[4].carAccel = 17.8f;
    {
        // The inner block closes the stream, so all bytes are in the file before Load() reads it.
        std::ofstream out(f.save(), std::ios::binary);
        // Chapters 1 and 3 and cars 2 and 9 become null, so a gap in the middle and one at the
        // very end of each array are both tried.
        auto b = WithNullEntries(g, {1, 3}, {2, 9});
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    GameDataLoad l = GameDataFile::Load(f.save());
    ASSERT_EQ(l.status, GameDataLoadStatus::Loaded);
    EXPECT_EQ(f.asides(), 0);
    const GameData first = test::FixedDefault();
    EXPECT_EQ(l.data.balance, 4200);
    ASSERT_EQ(l.data.chapters.size(), 4u);
    EXPECT_EQ(l.data.chapters[0], g.chapters[0]);
    EXPECT_EQ(l.data.chapters[1], first.chapters[1]);
    EXPECT_EQ(l.data.chapters[2], g.chapters[2]);
    EXPECT_EQ(l.data.chapters[3], first.chapters[3]);
    ASSERT_EQ(l.data.carData.size(), 10u);
    EXPECT_TRUE(l.data.carData[1].bought);
    EXPECT_EQ(l.data.carData[4].carAccel, 17.8f);
    for (size_t i : {size_t(2), size_t(9)}) {
        CarData want = first.carData[i];
        want.color = l.data.carData[i].color;  // a first-start car draws its colour
        EXPECT_EQ(l.data.carData[i], want) << i;
    }
    bool said = false;
    for (auto& m : l.messages) said |= m.find("carData[9]") != std::string::npos;
    EXPECT_TRUE(said) << "each filled entry is logged";
}

TEST(RaceSaveFaults, AWrongTypedCoinsPreferenceLeavesTheSavedWallet) {
    // Three entries carry another type than int; {"int":"lots"} names the right type but holds a
    // value that is no number.
    const char* entries[] = {R"({"float":120.5})", R"({"string":"lots"})", R"({"int":"lots"})", R"({"bool":true})"};
    for (const char* entry : entries) {
        // A new folder and runtime for each entry. The folder is declared first, so it is
        // destroyed last and outlives the runtime that uses it.
        Folder f;
        GameData g = test::FixedDefault();
        g.balance = 4200;
        ASSERT_TRUE(GameDataFile::Save(f.save(), g));
        auto rt = RuntimeOn(f.dir);
        // The pieces join into one preferences document, for example
        // {"format":1,"values":{"coins":{"float":120.5}}}.
        ASSERT_TRUE(rt->prefs().FromJson(std::string(R"({"format":1,"values":{"coins":)") + entry + "}}"));
        LogCapture log;
        DataHandler* h = GameObject::Create("DataHandler")->AddComponent<DataHandler>();
        h->ApplyCoinsPreference();
        EXPECT_EQ(h->data.balance, 4200) << entry;
        EXPECT_TRUE(log.contains("\"coins\"")) << entry << ": " << log.all();
    }
}

}  // namespace
}  // namespace sp
