// The player's data folder under faults: files the game may not read, odd files where a
// save should be, a second game on the same folder, the size limit, newer formats and
// unknown entries, symlinks, temporaries left by a kill, and the log seeing all of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Prefs.h"

using namespace sp;
namespace fs = std::filesystem;

namespace {

// Puts preference files and whole data folders into a broken or contested state, then checks the
// values read, what is left on disk and what the log says. Each test works in its own temporary
// folder, which is removed at the end. Work that might hang or needs another user runs in a forked
// child, whose exit code carries the verdict back. The first group of tests uses Prefs directly,
// the second starts a Runtime on the folder. Inner scopes matter throughout: they end one Prefs or
// Runtime before the files are looked at or opened again.
struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/sp-datafolder-XXXXXX";
        // mkdtemp writes the final name over the X's, so the template has to be a writable array.
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        // Tests may change the folder's mode, so the owner's rights are restored before removal.
        // The error-code overloads keep the destructor from throwing.
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& n) const { return (path / n).string(); }
    // rfind from position 0 is a starts-with test. Mind the final dot: "prefs.json." counts only
    // files beside the save, while "prefs.json" counts the save as well.
    int countStartingWith(const std::string& prefix) const {
        int n = 0;
        for (auto& e : fs::directory_iterator(path))
            if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the text is in the file on return.
// An existing file is replaced.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs `body` in a child process that gives up after `seconds` (a hang shows as a signal)
// and returns its exit code, or -signal when it was killed.
int inChild(const std::function<int()>& body, unsigned seconds = 5) {
    pid_t pid = fork();
    if (pid == 0) {
        alarm(seconds);
        // _exit ends the child without running the exit handlers or flushing the stdio buffers it
        // copied from the test process.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// As another user (nobody), so that a root test run still meets a permission error.
int asNobody(const std::function<int()>& body) {
    return inChild([&] {
        // The group goes first, because after setuid the process may no longer change it. 99
        // stands apart from the codes the body returns.
        if (setgid(65534) != 0 || setuid(65534) != 0) return 99;
        return body();
    });
}

const char* kGoodPrefs = R"({"format":1,"values":{"coins":{"int":4200}}})";

TEST(PrefsFaults, AFileTheGameMayNotReadIsKeptAndNothingIsSaved) {
    // Root can read a file whatever its mode, so the check has to run as someone else, and only
    // root can switch.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to switch to another user";
    TempDir d;
    fs::permissions(d.path, fs::perms::all);  // the folder stays writable: only the file is closed
    const std::string path = d.file("prefs.json");
    put(path, kGoodPrefs);
    // The file belongs to root, so with rights for the owner alone the child cannot open it.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // Failed expectations inside the child would not reach the parent's results, so the outcome
    // travels as an exit code.
    int rc = asNobody([&] {
        LogCapture log;
        Prefs p(path);
        p.SetInt("coins", 1);
        bool saved = p.Save();
        if (!log.contains("cannot be read") || !log.contains("without saving")) return 3;
        return saved ? 2 : 0;
    });
    EXPECT_EQ(rc, 0) << "2: it saved over the file it could not read; 3: the log does not say why";
    EXPECT_EQ(slurp(path), kGoodPrefs);
    EXPECT_EQ(d.countStartingWith("prefs.json."), 0) << "nothing set aside, nothing left behind";
}

TEST(PrefsFaults, OddFilesInPlaceOfPrefsNeitherHangNorGetReplaced) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::function<bool(const fs::file_status&)> still;
    };
    // `make` puts the odd file in place, and `still` checks afterwards that it is the same kind of
    // file.
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
         [](const fs::file_status& s) { return fs::is_fifo(s); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); },
         [](const fs::file_status& s) { return fs::is_directory(s); }},
    };
    for (const Case& c : cases) {
        TempDir d;
        const std::string path = d.file("prefs.json");
        c.make(path);
        // Opening a FIFO to read normally blocks until a writer comes. In a child, such a hang
        // ends with the alarm and not with a stuck test run.
        int rc = inChild([&] {
            Prefs p(path);
            p.SetInt("coins", 1);
            return p.Save() ? 2 : 0;
        });
        EXPECT_EQ(rc, 0) << c.what << " (a negative code is a hang ended by the alarm)";
        EXPECT_TRUE(c.still(fs::symlink_status(path))) << c.what;
        EXPECT_EQ(d.countStartingWith("prefs.json."), 0) << c.what;
    }
}

TEST(PrefsFaults, OneSizeLimitForReadingAndWriting) {
    TempDir d;
    const std::string path = d.file("prefs.json");
    // 16 << 20 is 16,777,216 bytes. It applies to the whole file, so the 200 bytes left free below
    // make room for the JSON around the text and for the coins entry.
    const size_t limit = size_t(16) << 20;
    {
        Prefs p(path);
        p.SetString("notes", std::string(limit - 200, 'n'));
        p.SetInt("coins", 4200);
        ASSERT_TRUE(p.Save()) << "a file just under the limit is written";
    }
    EXPECT_LE(fs::file_size(path), limit);
    {
        LogCapture log;
        Prefs p(path);
        EXPECT_EQ(p.GetInt("coins"), 4200) << "... and read back: " << log.all();
        // The text alone fills the limit, so with any JSON around it the file is too big. The
        // small coins change must then fail along with it.
        p.SetString("notes", std::string(limit, 'n'));
        p.SetInt("coins", 1);
        EXPECT_FALSE(p.Save());
        EXPECT_TRUE(log.contains("limit")) << log.all();
        EXPECT_TRUE(log.contains("notes")) << "names the entry that is too big: " << log.all();
    }
    EXPECT_EQ(Prefs(path).GetInt("coins"), 4200) << "the previous file is kept";
    // A refused save must not cause the good file on disk to be set aside as corrupt.
    EXPECT_EQ(d.countStartingWith("prefs.json.corrupt"), 0);
}

TEST(PrefsFaults, NewerFormatIsKeptAsideAndUnknownEntriesSurviveASave) {
    TempDir d;
    const std::string path = d.file("prefs.json");
    // Four cases in one file: coins and old can be read, garage has a kind the game does not know,
    // and odd has a known kind with a value that does not fit.
    const std::string newer =
        R"({"format":2,"values":{"coins":{"int":5},"garage":{"list":[1,2]},"odd":{"int":"x"},"old":{"float":0.5}}})";
    put(path, newer);
    LogCapture log;
    {
        Prefs p(path);
        EXPECT_EQ(p.GetInt("coins"), 5);
        EXPECT_EQ(p.GetFloat("old"), 0.5f);
        // The unknown entry is hidden from the game, yet it is carried along and written back by
        // Save, as checked below.
        EXPECT_FALSE(p.HasKey("garage"));
        p.SetInt("coins", 6);
        p.SetInt("odd", 7);  // the game's own value replaces what it could not read
        ASSERT_TRUE(p.Save());
    }
    EXPECT_TRUE(log.contains("format 2")) << log.all();
    std::string kept;
    for (auto& e : fs::directory_iterator(d.path))
        if (e.path().filename().string().rfind("prefs.json.format-2", 0) == 0) kept = e.path().string();
    ASSERT_FALSE(kept.empty()) << "a copy of the newer file is kept";
    // The copy must match byte for byte, not just hold the same values.
    EXPECT_EQ(slurp(kept), newer);

    auto doc = nlohmann::json::parse(slurp(path));
    EXPECT_EQ(doc["values"]["garage"], nlohmann::json::parse(R"({"list":[1,2]})"));
    EXPECT_EQ(doc["values"]["coins"]["int"], 6);
    EXPECT_EQ(doc["values"]["odd"]["int"], 7);
    // The rewritten file is the game's own format: a second start keeps no further copy.
    {
        Prefs again(path);
        ASSERT_TRUE(again.Save());
    }
    EXPECT_EQ(d.countStartingWith("prefs.json.format-"), 1);
    EXPECT_EQ(nlohmann::json::parse(slurp(path))["values"]["garage"]["list"][1], 2);
}

TEST(PrefsFaults, SavingThroughASymlinkWritesItsTarget) {
    TempDir d;
    fs::create_directory(d.path / "real");
    const std::string target = d.file("real/settings.json");
    put(target, kGoodPrefs);
    // The link is relative, so it resolves from the folder the link is in, not from the working
    // directory.
    fs::create_symlink("real/settings.json", d.path / "prefs.json");
    Prefs p(d.file("prefs.json"));
    EXPECT_EQ(p.GetInt("coins"), 4200);
    p.SetInt("coins", 4300);
    ASSERT_TRUE(p.Save());
    // Renaming a new file over this path would replace the link itself, so the save has to go to
    // the file behind it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(d.path / "prefs.json")));
    EXPECT_EQ(Prefs(target).GetInt("coins"), 4300);
    // The one match is the link itself: no temporary or copy is left beside it.
    EXPECT_EQ(d.countStartingWith("prefs.json"), 1);
}

TEST(DataFolder, ProblemsFoundWhileLoadingReachTheLogFile) {
    TempDir d;
    put(d.file("prefs.json"), R"({"format":1,"values":{"coins":{"int":5},"bad":{"int":"x"}}})");
    {
        RuntimeOptions o;
        o.dataDir = d.path.string();
        // Constructing the Runtime is enough to load the preferences. It is gone again before the
        // log file is read.
        Runtime rt(o);
    }
    std::string log = slurp(d.file("skidpatrol.log"));
    EXPECT_NE(log.find("'bad'"), std::string::npos) << log;

    put(d.file("prefs.json"), "{not json");
    {
        RuntimeOptions o;
        o.dataDir = d.path.string();
        Runtime rt(o);
    }
    log = slurp(d.file("skidpatrol.log"));
    // The log names the file that the unreadable save was moved to, so a player can find it.
    EXPECT_NE(log.find("prefs.json.corrupt-"), std::string::npos) << log;
}

TEST(DataFolder, StaleTemporariesOfAKilledGameAreRemovedAtStart) {
    TempDir d;
    const pid_t gone = 0x3ffffff0;  // above any pid this machine hands out
    // The writer's process id ends each name, after either ".tmp." or ".tmp-". Both forms have to
    // be recognised.
    const std::string stale[] = {"prefs.json.tmp." + std::to_string(gone), "RaceGameData.tmp-" + std::to_string(gone),
                                 "Car3.jpg.tmp." + std::to_string(gone)};
    // The parent's id belongs to a live process other than this one. The other two names have no
    // process id at the end, so they are not leftovers either.
    const std::string keep[] = {"prefs.json.tmp." + std::to_string(getppid()),  // a writer still running
                                "notes.tmp.txt", "RaceGameData"};
    for (auto& n : stale) put(d.file(n), "half");
    for (auto& n : keep) put(d.file(n), "mine");
    LogCapture log;
    {
        RuntimeOptions o;
        o.dataDir = d.path.string();
        Runtime rt(o);
    }
    for (auto& n : stale) EXPECT_FALSE(fs::exists(d.file(n))) << n;
    for (auto& n : keep) EXPECT_EQ(slurp(d.file(n)), "mine") << n;
    EXPECT_TRUE(log.contains(stale[0])) << log.all();
}

TEST(DataFolder, ASecondGameOnTheFolderNeverOverwritesTheFirstOnesProgress) {
    TempDir d;
    // One pipe tells the parent that the first game has saved, the other tells the child to quit,
    // so nothing depends on timing.
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    // The fork comes before this process has a Runtime of its own, so only the child holds the
    // folder.
    pid_t first = fork();
    if (first == 0) {
        // Ends the child even if the parent stops early and never writes to it.
        alarm(20);
        RuntimeOptions o;
        o.dataDir = d.path.string();
        Runtime rt(o);
        PlayerPrefs::SetInt("coins", 4200);
        PlayerPrefs::Save();
        char c = 1;
        if (write(toParent[1], &c, 1) != 1) _exit(3);
        if (read(toChild[0], &c, 1) != 1) _exit(4);  // plays on until the test is done
        // _exit runs no destructors, so the folder must come free through the end of the process
        // alone.
        _exit(0);
    }
    char c = 0;
    // Waits until 4200 is on disk and the first game holds the folder.
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    {
        LogCapture log;
        RuntimeOptions o;
        o.dataDir = d.path.string();
        Runtime rt(o);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4200) << "the second game still reads";
        PlayerPrefs::SetInt("coins", 10);
        PlayerPrefs::Save();
        EXPECT_TRUE(log.contains("Another Skid Patrol game")) << log.all();
        EXPECT_TRUE(log.contains("without saving")) << log.all();
    }
    // The first game is still running here, and the second has shut down completely, so this also
    // covers anything written at shutdown.
    EXPECT_EQ(Prefs(d.file("prefs.json")).GetInt("coins"), 4200);
    ASSERT_EQ(write(toChild[1], &c, 1), 1);
    int status = 0;
    // Waiting for the child makes sure it is really gone before the next Runtime tries the folder.
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Once the first game is gone the folder is free again.
    RuntimeOptions o;
    o.dataDir = d.path.string();
    Runtime rt(o);
    PlayerPrefs::SetInt("coins", 4300);
    PlayerPrefs::Save();
    // Read through a separate Prefs, so the value must come from the file and not from the running
    // game's memory.
    EXPECT_EQ(Prefs(d.file("prefs.json")).GetInt("coins"), 4300);
}

}  // namespace
