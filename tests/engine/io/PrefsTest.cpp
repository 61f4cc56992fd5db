// Preferences on disk: round trip, corrupt files, and interrupted saves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Prefs.h"

using namespace sp;
namespace fs = std::filesystem;

namespace {

// Gives a test its own folder. Locals are destroyed in reverse order, so a PrefsDir declared first
// is removed after the Prefs or Runtime objects that work inside it are gone.
struct PrefsDir {
    fs::path path;
    PrefsDir() {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/sp-prefs-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~PrefsDir() { fs::remove_all(path); }
    std::string file(const std::string& n) const { return (path / n).string(); }
};

TEST(Prefs, RoundTripOfAllThreeTypesThroughTheFile) {
    PrefsDir d;
    {
        // The inner scope destroys p before q opens the same path, so the values q returns have
        // been through the file.
        Prefs p(d.file("prefs.json"));
        p.SetInt("coins", 1250);
        p.SetInt("neg", -7);
        // Neither 0.3f nor 17.8f is exact in decimal shorthand, and both are compared below
        // without tolerance, so the stored text must carry enough digits to restore the identical
        // float.
        p.SetFloat("fuel", 0.3f);
        p.SetFloat("odd", 17.8f);
        p.SetString("secfirstlaunch", "2026-12-22 \"quoted\" é");
        EXPECT_TRUE(p.Save());
    }
    Prefs q(d.file("prefs.json"));
    EXPECT_EQ(q.GetInt("coins"), 1250);
    EXPECT_EQ(q.GetInt("neg"), -7);
    EXPECT_EQ(q.GetFloat("fuel"), 0.3f);
    EXPECT_EQ(q.GetFloat("odd"), 17.8f);
    EXPECT_EQ(q.GetString("secfirstlaunch"), "2026-12-22 \"quoted\" é");
    // Asking for another type, or a missing key, gives the default.
    EXPECT_EQ(q.GetInt("fuel", 5), 5);
    // "coins" was stored as an int, so a string read yields the default "x" and not a converted
    // "1250".
    EXPECT_EQ(q.GetString("coins", "x"), "x");
    EXPECT_EQ(q.GetInt("missing", 42), 42);
    EXPECT_TRUE(q.HasKey("coins"));
    q.DeleteKey("coins");
    EXPECT_FALSE(q.HasKey("coins"));
    q.DeleteAll();
    EXPECT_FALSE(q.HasKey("fuel"));
}

TEST(Prefs, CorruptFileIsMovedAsideAndDefaultsUsed) {
    // In order: a syntax error, valid JSON whose root is an array, "values" that is not an object,
    // and an empty file.
    const char* bad[] = {"{not json", "[1,2,3]", "{\"values\": 5}", ""};
    for (const char* text : bad) {
        PrefsDir d;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Prefs opens it.
        std::ofstream(d.file("prefs.json")) << text;
        // Has to exist before Prefs is constructed, so that a message logged during loading is
        // captured.
        LogCapture log;
        Prefs p(d.file("prefs.json"));
        EXPECT_EQ(p.GetInt("coins", 3), 3) << text;
        EXPECT_TRUE(log.contains("unreadable")) << text;
        int aside = 0;
        for (auto& e : fs::directory_iterator(d.path))
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) ++aside;
        EXPECT_EQ(aside, 1) << text;
        EXPECT_FALSE(fs::exists(d.file("prefs.json")));
        // The same object must stay usable after the failed load: its save recreates the file, and
        // a fresh Prefs then reads 9 from it.
        p.SetInt("coins", 9);
        EXPECT_TRUE(p.Save());
        EXPECT_EQ(Prefs(d.file("prefs.json")).GetInt("coins"), 9);
    }
}

TEST(Prefs, BadEntriesAreSkippedGoodOnesKept) {
    PrefsDir d;
    std::ofstream(d.file("prefs.json"))
        << R"({"format":1,"values":{"coins":{"int":5},"big":{"int":99999999999},"x":{"float":"no"},"y":[1]}})";
    Prefs p(d.file("prefs.json"));
    EXPECT_EQ(p.GetInt("coins"), 5);
    // 99999999999 is above the int maximum of 2147483647. HasKey shows that the entry was dropped,
    // not clamped or stored as a default.
    EXPECT_FALSE(p.HasKey("big"));
    EXPECT_FALSE(p.HasKey("x"));
    EXPECT_FALSE(p.HasKey("y"));
}

// A writer killed at any stage of a save leaves a readable file: the old one or the new one.
TEST(AtomicFile, WriterKilledMidSaveLeavesPreviousFileReadable) {
    for (AtomicStage stage : {AtomicStage::TempWritten, AtomicStage::Flushed}) {
        PrefsDir d;
        std::string path = d.file("prefs.json");
        {
            Prefs p(path);
            p.SetInt("coins", 100);
            ASSERT_TRUE(p.Save());
        }
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Prefs p(path);
            p.SetInt("coins", 200);
            // The child writes the new JSON through AtomicFile directly, because this call accepts
            // a callback that reports each stage.
            AtomicFile::Write(path, p.ToJson(), nullptr, [stage](AtomicStage s, const std::string&) {
                // _exit skips destructors, so the child's copy of d does not delete the folder the
                // parent still has to read.
                if (s == stage) _exit(0);  // the process dies here
            });
            // Reached when the callback did not see the requested stage; status 1 then fails the
            // parent's check instead of letting the case pass untested.
            _exit(1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only once WIFEXITED is true, so the order of these two checks
        // matters.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        Prefs after(path);
        EXPECT_EQ(after.GetInt("coins"), 100);
    }
}

TEST(AtomicFile, ReadRefusesOversizeAndMissing) {
    PrefsDir d;
    std::string err;
    EXPECT_FALSE(AtomicFile::Read(d.file("nope"), 10, &err));
    EXPECT_FALSE(err.empty());
    ASSERT_TRUE(AtomicFile::Write(d.file("big"), std::string(100, 'x')));
    EXPECT_FALSE(AtomicFile::Read(d.file("big"), 10, &err));
    // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with a limit of
    // 10.
    EXPECT_EQ(AtomicFile::Read(d.file("big"), 100).value(), std::string(100, 'x'));
}

TEST(PlayerPrefs, FacadeUsesTheRuntimeDataFolder) {
    PrefsDir d;
    {
        RuntimeOptions o;
        o.dataDir = d.path.string();
        // This Runtime ends with the block, before a second one is built on the same folder, so
        // "quality" has to survive on disk and not in memory.
        Runtime rt(o);
        PlayerPrefs::SetInt("quality", 1);
        PlayerPrefs::Save();
    }
    RuntimeOptions o;
    o.dataDir = d.path.string();
    Runtime rt(o);
    EXPECT_EQ(PlayerPrefs::GetInt("quality"), 1);
    EXPECT_TRUE(fs::exists(d.file("prefs.json")));
}

}  // namespace
