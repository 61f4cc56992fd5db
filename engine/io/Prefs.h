#pragma once
// The persistent key-value store of the game's settings and progress.
//
// One JSON file, "<data folder>/prefs.json":
//   { "format": 1, "values": { "coins": {"int": 120}, "fuel": {"float": 0.5},
//                              "secfirstlaunch": {"string": "..."} } }
// A key holds one type at a time; asking for another type gives the default.
// Save() writes the whole file by atomic replace, compact, at most kMaxFileBytes (the
// same limit reading has; a bigger store is not written, with a log line naming its
// largest entry). A file that was read and does not parse (or is over the limit) is moved
// aside (prefs.json.corrupt-<time>) with a log line and the defaults are used. A file
// that is there but cannot be read (permission, I/O error, not a regular file) is left
// as it is and never written over. Entries the game cannot read (a type it does not
// know, a malformed or out-of-range value) are kept as they are and written back; a file
// of a newer format is copied aside (prefs.json.format-<N>-<time>) before its first rewrite.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace sp {

class Prefs {
public:
    static constexpr int kFormat = 1;
    static constexpr size_t kMaxFileBytes = size_t(16) << 20;
    enum class Type { None, Int, Float, String, Unknown };

    // Empty path: in memory only. `saveGate`: see SetSaveGate; also asked before a bad
    // file is moved aside, so a game that may not save leaves the folder as it is.
    explicit Prefs(std::string path = {}, std::function<std::string()> saveGate = {});

    // What `key` holds; Unknown for an entry kept from the file that the game cannot read.
    Type TypeOf(const std::string& key) const;

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = {}) const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // False when nothing was written: saving is off (see SetSaveGate), the file could not
    // be read, the store is over the limit, or the write failed. Each is logged.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::string& path() const { return path_; }
    // Asked before every write: a non-empty answer is why nothing may be written now.
    void SetSaveGate(std::function<std::string()> whyNot) { gate_ = std::move(whyNot); }
    // Set when the file was there but could not be read: it is kept and never replaced.
    const std::string& readProblem() const { return readProblem_; }

    // Reloads from disk (used at start-up).
    void Load();
    std::string ToJson() const;
    // Replaces the contents from JSON text; false (and nothing changed) if it is not valid.
    bool FromJson(const std::string& text, std::string* error = nullptr);

private:
    using Value = std::variant<int, float, std::string>;
    bool refuse(const std::string& why);
    std::string path_;
    std::map<std::string, Value> values_;
    std::map<std::string, std::string> kept_;  // entries the game cannot read, as JSON text
    bool dirty_ = false;
    std::function<std::string()> gate_;
    std::string readProblem_;
    int newerFormat_ = 0;      // format of the file read, when newer than ours
    std::string newerText_;    // that file, copied aside before the first rewrite
    std::string lastRefusal_;  // logged once until a save goes through
};

// The facade game code uses; acts on the current runtime's store.
struct PlayerPrefs {
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = {});
    static void SetInt(const std::string& key, int v);
    static void SetFloat(const std::string& key, float v);
    static void SetString(const std::string& key, const std::string& v);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    static Prefs::Type TypeOf(const std::string& key);
};

}  // namespace sp
