// `skidpatrol save ...`: look at or repair a race save file (the coin wallet and the race
// progress). Reading never changes the file; writing keeps the old file as a backup.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "race/GameData.h"
#include "race/GameDataFile.h"

namespace sp {
namespace {

// 4 * 1,048,576 = 4,194,304 bytes, the limit for JSON from a file and from stdin alike.
constexpr size_t kMaxJsonBytes = size_t{4} << 20;

const char* kUsage =
    "usage: skidpatrol save dump FILE              print a race save as JSON\n"
    "       skidpatrol save write-default FILE     write a first-start race save\n"
    "       skidpatrol save from-json JSON FILE    write a race save from a JSON file (- reads stdin)\n";

// Returns the exit code so callers can write "return fail(...)": 1 is a failed operation, while
// wrong usage gives 2.
int fail(const std::string& msg) {
    std::fprintf(stderr, "skidpatrol save: %s\n", msg.c_str());
    return 1;
}

// An existing save is copied to FILE.bak before it is replaced, so a wrong command can be undone.
bool backupAndWrite(const std::string& file, const GameData& data, std::string& note) {
    std::string err;
    // A game playing on this folder would write its own record over this one.
    std::filesystem::path dir = std::filesystem::path(file).parent_path();
    // A bare file name has an empty parent path; the lock is then looked for in the current
    // folder.
    if (dir.empty()) dir = std::filesystem::path(".");
    if (AtomicFile::Exists((dir / DataFolder::kLockFile).string())) {
        DataFolder folder(dir.string());
        // Not getting the lock means another process holds it, so nothing is written, not even the
        // backup.
        if (!folder.held()) {
            note = "a Skid Patrol game is using the folder of " + file +
                   "; close it first, or it would write over what this writes";
            return false;
        }
    }
    if (AtomicFile::Exists(file)) {
        // The old bytes are copied without being parsed, so even a damaged save can be backed up.
        // If they can't be read, the command stops rather than replace a file it has no copy of.
        auto old = AtomicFile::Read(file, GameDataFile::kMaxFileBytes, &err);
        if (!old) {
            note = "cannot read the existing " + file + " to back it up: " + err;
            return false;
        }
        // The backup name is fixed: a second write replaces the first backup with the first
        // write's result.
        std::string bak = file + ".bak";
        if (!AtomicFile::Write(bak, *old, &err)) {
            note = "cannot back up " + file + " to " + bak + ": " + err;
            return false;
        }
        note = "previous file kept as " + bak;
    }
    // On failure the note about the backup gives way to the error, though the .bak file is already
    // there. On success an empty note means there was no earlier file.
    if (!GameDataFile::Save(file, data, &err)) {
        note = "cannot write " + file + ": " + err;
        return false;
    }
    return true;
}

// The JSON goes to stdout and errors to stderr, so the output can be redirected to a file and
// given back to from-json.
int dump(const std::string& file) {
    std::string err;
    if (!AtomicFile::Exists(file)) return fail("no file " + file);
    auto bytes = AtomicFile::Read(file, GameDataFile::kMaxFileBytes, &err);
    if (!bytes) return fail("cannot read " + file + ": " + err);
    auto g = GameDataFile::FromNrbf(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    if (!g) return fail(file + " is not a race save: " + g.error());
    std::string json = GameDataFile::ToJson(*g);
    std::fwrite(json.data(), 1, json.size(), stdout);
    if (json.empty() || json.back() != '\n') std::fputc('\n', stdout);
    return 0;
}

int write(const std::string& file, const GameData& data) {
    std::string note;
    if (!backupAndWrite(file, data, note)) return fail(note);
    // The backup note goes to stderr, keeping stdout to the "wrote" line.
    if (!note.empty()) std::fprintf(stderr, "skidpatrol save: %s\n", note.c_str());
    std::printf("wrote %s\n", file.c_str());
    return 0;
}

// The whole text is read and parsed before write() is called, so bad JSON leaves the existing save
// and its backup untouched.
int fromJson(const std::string& jsonFile, const std::string& file) {
    std::string text;
    if (jsonFile == "-") {
        // Read no further than the limit: endless input must not fill the memory.
        char buf[65536];
        while (text.size() <= kMaxJsonBytes) {
            // Asks for up to one byte past the limit, to tell a full-size input from one too
            // large. After 64 full reads of 65,536 bytes the text is exactly 4,194,304 long and
            // want is 1: if that byte arrives the input is refused, if not it is accepted.
            size_t want = std::min(sizeof buf, kMaxJsonBytes + 1 - text.size());
            size_t n = std::fread(buf, 1, want, stdin);
            text.append(buf, n);
            // A short read means end of input or an error; ferror below tells them apart.
            if (n < want) break;
        }
        if (std::ferror(stdin)) return fail("cannot read the JSON on stdin");
        if (text.size() > kMaxJsonBytes) return fail("JSON on stdin is larger than 4 MB");
    } else {
        std::string err;
        if (!AtomicFile::Exists(jsonFile)) return fail("no file " + jsonFile);
        auto t = AtomicFile::Read(jsonFile, kMaxJsonBytes, &err);
        if (!t) return fail("cannot read " + jsonFile + ": " + err);
        text = std::move(*t);
    }
    auto g = GameDataFile::FromJson(text);
    if (!g) return fail("bad JSON for a race save: " + g.error());
    return write(file, *g);
}

int runSave(const Options& o, const std::vector<std::string>& args) {
    // A throwaway runtime for the log and the seeded generator (new cars draw a colour).
    RuntimeOptions ro;
    ro.persistent = false;
    // A seed of 0 counts as not given. The "| 1" sets the lowest bit, which survives the cut to 32
    // bits, so the clock can't produce 0 either.
    ro.seed = o.seed ? o.seed : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count() | 1);
    // Has to exist before the GameData() of write-default is built, and stays alive until the
    // command returns.
    Runtime rt(ro);

    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& verb = args[0];
    // The argument count must match exactly; a missing or extra one falls through to the usage
    // text and exit code 2.
    if (verb == "dump" && args.size() == 2) return dump(args[1]);
    if (verb == "write-default" && args.size() == 2) return write(args[1], GameData());
    if (verb == "from-json" && args.size() == 3) return fromJson(args[1], args[2]);
    std::fputs(kUsage, stderr);
    return 2;
}

RegisterCommand regSave("save", "dump FILE | write-default FILE | from-json JSON FILE: inspect or repair a race save",
                        runSave);

}  // namespace
}  // namespace sp
