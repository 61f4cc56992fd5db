#pragma once
// The persistent key-value store of the game's settings and progress.
//
// One JSON file, "<data folder>/prefs.json":
//   { "format": 1, "values": { "coins": {"int": 120}, "fuel": {"float": 0.5},
//                              "secfirstlaunch": {"string": "..."} } }
// A key holds one type at a time; asking for another type gives the default.
// Save() writes the whole file by atomic replace. A file that cannot be read is moved
// aside (prefs.json.corrupt-<time>) with a log line and the defaults are used.
#include <map>
#include <string>
#include <variant>

namespace sp {

class Prefs {
public:
    // Empty path: in memory only.
    explicit Prefs(std::string path = {});

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = {}) const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    bool Save();
    bool dirty() const { return dirty_; }
    const std::string& path() const { return path_; }

    // Reloads from disk (used at start-up).
    void Load();
    std::string ToJson() const;
    // Replaces the contents from JSON text; false (and nothing changed) if it is not valid.
    bool FromJson(const std::string& text, std::string* error = nullptr);

private:
    using Value = std::variant<int, float, std::string>;
    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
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
};

}  // namespace sp
