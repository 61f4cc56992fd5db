/*
 * Keeps typed settings in a map in memory and exchanges them with a JSON file on request. Setters
 * and deletes touch only the map and raise dirty_; nothing reaches the disk until Save, which goes
 * through ToJson and AtomicFile. Load takes the opposite path through FromJson. The PlayerPrefs
 * functions forward to the store of the current runtime.
 */
#include "engine/io/Prefs.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"

namespace sp {

using nlohmann::json;

Prefs::Prefs(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) Load();
}

int Prefs::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}
// Numbers are not converted between types: a key stored as int 1 gives def here, not 1.0.
float Prefs::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}
std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}
// Assigning replaces the old value together with its type, so a key that held a string becomes an
// int. dirty_ is raised even if the value is the same.
void Prefs::SetInt(const std::string& key, int v) {
    values_[key] = v;
    dirty_ = true;
}
void Prefs::SetFloat(const std::string& key, float v) {
    values_[key] = v;
    dirty_ = true;
}
void Prefs::SetString(const std::string& key, const std::string& v) {
    values_[key] = v;
    dirty_ = true;
}
// Deleting a key that isn't there leaves dirty_ as it was.
void Prefs::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }
void Prefs::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

std::string Prefs::ToJson() const {
    json vals = json::object();
    // Each value is wrapped under its type name, so a float 2.0 comes back as a float and not an
    // int. JSON has no NaN or infinity, so such floats are stored as 0.
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) vals[k] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) vals[k] = {{"float", std::isfinite(*f) ? double(*f) : 0.0}};
        else vals[k] = {{"string", std::get<std::string>(v)}};
    }
    json doc = {{"format", 1}, {"values", vals}};
    return doc.dump(1);
}

bool Prefs::FromJson(const std::string& text, std::string* error) {
    // The false turns exceptions off; bad text gives a discarded value, tested below.
    json doc = json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
        return fail("no \"values\" object");
    // Entries collect in a separate map that replaces values_ only at the end, so an early failure
    // leaves the store untouched. A single bad entry is skipped with a warning and the rest still
    // load.
    std::map<std::string, Value> loaded;
    for (auto& [k, v] : doc["values"].items()) {
        if (!v.is_object() || v.size() != 1) {
            Debug::LogWarning("prefs: ignoring malformed entry '" + k + "'");
            continue;
        }
        auto first = v.begin();
        const std::string type = first.key();
        const json& val = first.value();
        // An int entry must be written as an integer, so {"int": 3.0} is ignored, while {"float":
        // 2} is accepted.
        if (type == "int" && val.is_number_integer()) {
            // Read in a wider type first so the range can be tested: 3000000000 is skipped with a
            // warning instead of wrapping to a negative number.
            long long x = val.get<long long>();
            if (x < INT32_MIN || x > INT32_MAX) {
                Debug::LogWarning("prefs: integer '" + k + "' out of range, ignored");
                continue;
            }
            loaded[k] = int(x);
        } else if (type == "float" && val.is_number()) {
            loaded[k] = float(val.get<double>());
        } else if (type == "string" && val.is_string()) {
            loaded[k] = val.get<std::string>();
        } else {
            Debug::LogWarning("prefs: ignoring entry '" + k + "' of unknown type '" + type + "'");
        }
    }
    values_ = std::move(loaded);
    return true;
}

void Prefs::Load() {
    values_.clear();
    dirty_ = false;
    // A missing file is the normal first run and leaves an empty, unmodified store.
    if (path_.empty() || !AtomicFile::Exists(path_)) return;
    std::string err;
    auto text = AtomicFile::Read(path_, 16u << 20, &err);
    if (text && FromJson(*text, &err)) return;
    // Moving the file away keeps the next Save from overwriting data that might still be
    // recovered.
    std::string aside = AtomicFile::MoveAside(path_);
    Debug::LogError("prefs: " + path_ + " is unreadable (" + err + "); kept as " +
                    (aside.empty() ? std::string("<could not rename>") : aside) + ", using defaults");
    values_.clear();
}

// Writes whether or not dirty_ is set. After a failure dirty_ keeps its value, so pending changes
// still show as unsaved.
bool Prefs::Save() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    std::string err;
    if (!AtomicFile::Write(path_, ToJson(), &err)) {
        Debug::LogError("prefs: save failed: " + err);
        return false;
    }
    dirty_ = false;
    return true;
}

int PlayerPrefs::GetInt(const std::string& k, int d) { return Runtime::Current().prefs().GetInt(k, d); }
float PlayerPrefs::GetFloat(const std::string& k, float d) { return Runtime::Current().prefs().GetFloat(k, d); }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
    return Runtime::Current().prefs().GetString(k, d);
}
void PlayerPrefs::SetInt(const std::string& k, int v) { Runtime::Current().prefs().SetInt(k, v); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { Runtime::Current().prefs().SetFloat(k, v); }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) {
    Runtime::Current().prefs().SetString(k, v);
}
bool PlayerPrefs::HasKey(const std::string& k) { return Runtime::Current().prefs().HasKey(k); }
void PlayerPrefs::DeleteKey(const std::string& k) { Runtime::Current().prefs().DeleteKey(k); }
void PlayerPrefs::DeleteAll() { Runtime::Current().prefs().DeleteAll(); }
// The result is dropped here; a failed save shows up only in the log.
void PlayerPrefs::Save() { Runtime::Current().prefs().Save(); }

}  // namespace sp
