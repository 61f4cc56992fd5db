#include "engine/io/Prefs.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"

namespace sp {

using nlohmann::json;

Prefs::Prefs(std::string path, std::function<std::string()> saveGate)
    : path_(std::move(path)), gate_(std::move(saveGate)) {
    if (!path_.empty()) Load();
}

int Prefs::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}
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
Prefs::Type Prefs::TypeOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (std::holds_alternative<int>(it->second)) return Type::Int;
        if (std::holds_alternative<float>(it->second)) return Type::Float;
        return Type::String;
    }
    return kept_.count(key) ? Type::Unknown : Type::None;
}

void Prefs::SetInt(const std::string& key, int v) {
    values_[key] = v;
    kept_.erase(key);
    dirty_ = true;
}
void Prefs::SetFloat(const std::string& key, float v) {
    values_[key] = v;
    kept_.erase(key);
    dirty_ = true;
}
void Prefs::SetString(const std::string& key, const std::string& v) {
    values_[key] = v;
    kept_.erase(key);
    dirty_ = true;
}
void Prefs::DeleteKey(const std::string& key) {
    dirty_ |= values_.erase(key) > 0;
    dirty_ |= kept_.erase(key) > 0;
}
void Prefs::DeleteAll() {
    values_.clear();
    kept_.clear();
    dirty_ = true;
}

namespace {

json entryJson(const std::variant<int, float, std::string>& v) {
    if (auto* i = std::get_if<int>(&v)) return {{"int", *i}};
    if (auto* f = std::get_if<float>(&v)) return {{"float", std::isfinite(*f) ? double(*f) : 0.0}};
    return {{"string", std::get<std::string>(v)}};
}

std::string dumpCompact(const json& j) {
    // Strings set by the game may hold bytes that are not UTF-8: replaced, never a throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string stamp() {
    std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::localtime(&t));
    return buf;
}

}  // namespace

std::string Prefs::ToJson() const {
    json vals = json::object();
    for (auto& [k, raw] : kept_) vals[k] = json::parse(raw, nullptr, false);
    for (auto& [k, v] : values_) vals[k] = entryJson(v);
    json doc = {{"format", kFormat}, {"values", vals}};
    return dumpCompact(doc);
}

bool Prefs::FromJson(const std::string& text, std::string* error) {
    json doc = json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) return fail("no \"values\" object");
    int format = kFormat;
    if (doc.contains("format")) {
        const json& f = doc["format"];
        if (!f.is_number_integer() || f.get<long long>() < 1 || f.get<long long>() > 1000000)
            return fail("\"format\" is not a format number");
        format = int(f.get<long long>());
    }
    std::map<std::string, Value> loaded;
    std::map<std::string, std::string> kept;
    auto keep = [&](const std::string& k, const json& v, const std::string& why) {
        kept[k] = dumpCompact(v);
        Debug::LogWarning("prefs: entry '" + k + "' " + why + "; not used, kept in the file as it is");
    };
    for (auto& [k, v] : doc["values"].items()) {
        if (!v.is_object() || v.size() != 1) {
            keep(k, v, "is malformed");
            continue;
        }
        auto first = v.begin();
        const std::string type = first.key();
        const json& val = first.value();
        if (type == "int" && val.is_number_integer()) {
            bool fits = val.is_number_unsigned()
                            ? val.get<unsigned long long>() <= INT32_MAX
                            : (val.get<long long>() >= INT32_MIN && val.get<long long>() <= INT32_MAX);
            if (!fits) {
                keep(k, v, "holds an integer out of range");
                continue;
            }
            loaded[k] = int(val.get<long long>());
        } else if (type == "float" && val.is_number()) {
            loaded[k] = float(val.get<double>());
        } else if (type == "string" && val.is_string()) {
            loaded[k] = val.get<std::string>();
        } else if (type == "int" || type == "float" || type == "string") {
            keep(k, v, "has a value that is not a " + type);
        } else {
            keep(k, v, "is of a type this game does not know ('" + type + "')");
        }
    }
    values_ = std::move(loaded);
    kept_ = std::move(kept);
    newerFormat_ = format > kFormat ? format : 0;
    return true;
}

void Prefs::Load() {
    values_.clear();
    kept_.clear();
    dirty_ = false;
    readProblem_.clear();
    newerFormat_ = 0;
    newerText_.clear();
    if (path_.empty()) return;
    std::string err;
    ReadFailure failure = ReadFailure::None;
    auto text = AtomicFile::Read(path_, kMaxFileBytes, &err, &failure);
    if (!text && failure == ReadFailure::Missing) return;
    if (!text && failure == ReadFailure::Unreadable) {
        // Not a corrupt file: the player's settings may be fine, the game just cannot
        // reach them now. Keep them as they are and write nothing over them.
        readProblem_ = path_ + " cannot be read (" + err + "); it is kept as it is";
        Debug::LogError("prefs: " + readProblem_ + " and this game plays without saving");
        return;
    }
    if (text && FromJson(*text, &err)) {
        if (newerFormat_) {
            newerText_ = *text;
            Debug::LogWarning("prefs: " + path_ + " was written in format " + std::to_string(newerFormat_) +
                              " by a newer version of the game (this one writes format " + std::to_string(kFormat) +
                              "); what it cannot read is kept, and a copy of the file is kept before it is rewritten");
        }
        return;
    }
    std::string notSaving = gate_ ? gate_() : std::string();
    if (!notSaving.empty()) {
        Debug::LogError("prefs: " + path_ + " is unreadable (" + err +
                        "); left in place as this game does not save, using defaults");
    } else {
        std::string aside = AtomicFile::MoveAside(path_);
        Debug::LogError("prefs: " + path_ + " is unreadable (" + err + "); kept as " +
                        (aside.empty() ? std::string("<could not rename>") : aside) + ", using defaults");
    }
    values_.clear();
    kept_.clear();
    newerFormat_ = 0;
}

bool Prefs::refuse(const std::string& why) {
    if (why != lastRefusal_) Debug::LogError("prefs: not saved: " + why);
    lastRefusal_ = why;
    return false;
}

bool Prefs::Save() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    if (!readProblem_.empty()) return refuse(readProblem_);
    if (gate_) {
        std::string why = gate_();
        if (!why.empty()) return refuse(why);
    }
    std::string text = ToJson();
    if (text.size() > kMaxFileBytes) {
        std::string largest;
        size_t largestBytes = 0;
        for (auto& [k, v] : values_) {
            size_t n = dumpCompact(entryJson(v)).size() + k.size();
            if (n > largestBytes) largest = k, largestBytes = n;
        }
        for (auto& [k, raw] : kept_)
            if (raw.size() + k.size() > largestBytes) largest = k, largestBytes = raw.size() + k.size();
        return refuse("the settings take " + std::to_string(text.size()) + " bytes, over the limit of " +
                      std::to_string(kMaxFileBytes) + " bytes for " + path_ + " (the largest entry is '" + largest +
                      "', " + std::to_string(largestBytes) + " bytes); the previous file is kept");
    }
    std::string err;
    if (newerFormat_ && !newerText_.empty()) {
        std::string copy = path_ + ".format-" + std::to_string(newerFormat_) + "-" + stamp();
        for (int i = 1; AtomicFile::Exists(copy); ++i)
            copy = path_ + ".format-" + std::to_string(newerFormat_) + "-" + stamp() + "-" + std::to_string(i);
        if (!AtomicFile::Write(copy, newerText_, &err))
            return refuse("the newer-format file could not be copied aside first: " + err);
        Debug::Log("prefs: the format " + std::to_string(newerFormat_) + " file is kept as " + copy);
        newerText_.clear();
        newerFormat_ = 0;
    }
    if (!AtomicFile::Write(path_, text, &err)) return refuse("save failed: " + err);
    lastRefusal_.clear();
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
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { Runtime::Current().prefs().SetString(k, v); }
bool PlayerPrefs::HasKey(const std::string& k) { return Runtime::Current().prefs().HasKey(k); }
void PlayerPrefs::DeleteKey(const std::string& k) { Runtime::Current().prefs().DeleteKey(k); }
void PlayerPrefs::DeleteAll() { Runtime::Current().prefs().DeleteAll(); }
void PlayerPrefs::Save() { Runtime::Current().prefs().Save(); }
Prefs::Type PlayerPrefs::TypeOf(const std::string& k) { return Runtime::Current().prefs().TypeOf(k); }

}  // namespace sp
