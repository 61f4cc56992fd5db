/*
 * Turns JSON mission files into OneMission records and appends them to the list the game plays
 * from. BuildAll puts the built-in missions into Config::AllMissions, then LoadDir reads the
 * folder and hands the text of each readable file to Parse, which builds records through the field
 * readers below. A failure travels up as a phrase in `why`, gains its record and file name in
 * Parse, and ends as a warning in the log. Parse and LoadDir work only on the `into` they are
 * given.
 */
#include "core/MissionCatalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "core/InitMissions.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace sp {

namespace {

using json = nlohmann::json;

constexpr size_t kMaxFileBytes = 1 << 20;  // a catalogue is a few kilobytes

// Reads one field; false (with `why`) when present but of the wrong kind or out of range.
bool number(const json& r, const char* key, float& out, std::string& why, bool required = false) {
    // An absent optional field succeeds and leaves `out` untouched, so whatever default the caller
    // stored there survives. integer() and text() keep the same rule.
    auto it = r.find(key);
    if (it == r.end()) {
        if (required) why = std::string("\"") + key + "\" is missing";
        return !required;
    }
    if (!it->is_number()) {
        why = std::string("\"") + key + "\" is not a number";
        return false;
    }
    // The limit is tested on the double, before the narrowing to float.
    double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e7) {
        why = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = float(v);
    return true;
}

bool integer(const json& r, const char* key, int& out, int lo, int hi, std::string& why, bool required = false) {
    auto it = r.find(key);
    if (it == r.end()) {
        if (required) why = std::string("\"") + key + "\" is missing";
        return !required;
    }
    // A value written as 3.0 is refused too, because the JSON library stores it as a
    // floating-point number.
    if (!it->is_number_integer()) {
        why = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    long long v = it->get<long long>();
    // Both bounds are inclusive, and the test comes before the narrowing to int.
    if (v < lo || v > hi) {
        why = std::string("\"") + key + "\" = " + std::to_string(v) + " is not in " + std::to_string(lo) + ".." +
              std::to_string(hi);
        return false;
    }
    out = int(v);
    return true;
}

bool text(const json& r, const char* key, std::string& out, std::string& why, bool required = false) {
    auto it = r.find(key);
    if (it == r.end()) {
        if (required) why = std::string("\"") + key + "\" is missing";
        return !required;
    }
    if (!it->is_string()) {
        why = std::string("\"") + key + "\" is not a text";
        return false;
    }
    // `out` is overwritten before the length test, so a caller must drop its target when this
    // returns false. The limit counts bytes, not characters.
    out = it->get<std::string>();
    if (out.size() > 200) {
        why = std::string("\"") + key + "\" is too long";
        return false;
    }
    return true;
}

bool startAnchor(const json& r, OneMission& m, std::string& why) {
    auto it = r.find("start");
    if (it == r.end()) {
        why = "\"start\" is missing";
        return false;
    }
    if (!it->is_object()) {
        why = "\"start\" is not an object with x, z and yaw";
        return false;
    }
    // Only x and z are required; y and yaw stay 0 when absent.
    float x = 0, y = 0, z = 0, yaw = 0;
    if (!number(*it, "x", x, why, true) || !number(*it, "z", z, why, true) || !number(*it, "y", y, why) ||
        !number(*it, "yaw", yaw, why)) {
        why = "start: " + why;
        return false;
    }
    // The mission is written only after all four numbers have passed, so a failed anchor leaves it
    // unchanged.
    m.hasStartAnchor = true;
    m.startPosition = Vector3(x, y, z);
    m.startYaw = yaw;
    return true;
}

// One record, or an empty pointer with the reason.
std::shared_ptr<OneMission> record(const json& r, const std::string& defGroup, int defUnlock, std::string& why) {
    if (!r.is_object()) {
        why = "not an object";
        return nullptr;
    }
    auto m = std::make_shared<OneMission>();
    // The file-wide defaults go in first; the optional reads below replace them only when the
    // record has its own "group" or "unlockStars".
    m->group = defGroup;
    m->unlockStars = defUnlock;
    // The chain stops at the first bad field, so `why` describes that one. Absent optional fields
    // keep the defaults of OneMission, such as "car" for the vehicle.
    bool ok = integer(r, "id", m->Id, MissionCatalogue::FirstId, MissionCatalogue::LastId, why, true) &&
              integer(r, "type", m->Type, 0, 99, why, true) && text(r, "name", m->line1, why, true) &&
              number(r, "star1", m->star1, why) && number(r, "star2", m->star2, why) &&
              number(r, "star3", m->star3, why) && number(r, "opt1", m->opt1, why) && number(r, "opt2", m->opt2, why) &&
              number(r, "opt3", m->opt3, why) && integer(r, "coin", m->coin, 0, 1000000, why) &&
              text(r, "vehicle", m->vehicle, why) && text(r, "group", m->group, why) &&
              integer(r, "unlockStars", m->unlockStars, 0, 10000, why) && text(r, "layout", m->layout, why) &&
              startAnchor(r, *m, why);
    if (!ok) return nullptr;
    // The spot falls back to the mission's own id, so this has to follow the read of "id": a
    // record with id 105 and no "spot" gets spot 105.
    m->spotId = m->Id;
    if (!integer(r, "spot", m->spotId, MissionCatalogue::FirstId, MissionCatalogue::LastId, why)) return nullptr;
    // text() only demands that the field is present, so an empty name has to be caught here.
    if (m->line1.empty()) {
        why = "\"name\" is empty";
        return nullptr;
    }
    if (!MissionCatalogue::KnownVehicle(m->vehicle)) {
        why = "\"vehicle\" = \"" + m->vehicle + "\" is neither \"car\" nor \"helicopter\"";
        return nullptr;
    }
    return m;
}

}  // namespace

std::string MissionCatalogue::DefaultDir() { return Application::dataPath() + "/missions"; }

bool MissionCatalogue::KnownVehicle(const std::string& v) { return v == "car" || v == "helicopter"; }

MissionCatalogue::Result MissionCatalogue::Parse(const std::string& textIn, const std::string& source, Records& into) {
    Result res;
    auto problem = [&](const std::string& s) { res.problems.push_back("Mission catalogue " + source + ": " + s); };
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    json doc = json::parse(textIn, nullptr, false);
    if (doc.is_discarded()) {
        problem("not valid JSON; the file is skipped");
        return res;
    }
    if (!doc.is_object() || !doc.contains("missions") || !doc["missions"].is_array()) {
        problem("no \"missions\" list; the file is skipped");
        return res;
    }
    // Starts at the current version, so a file without "format" is accepted as that version.
    int format = FormatVersion;
    std::string why;
    if (!integer(doc, "format", format, 0, 1000, why) || format != FormatVersion) {
        // `why` is empty when the number was read well but is another version; a file with format
        // 2 is then reported as "format 2 is not 1".
        problem("format " + (why.empty() ? std::to_string(format) : why) + " is not " + std::to_string(FormatVersion) +
                "; the file is skipped");
        return res;
    }
    std::string group = "Missions";
    int unlock = 0;
    if (!text(doc, "group", group, why) || !integer(doc, "unlockStars", unlock, 0, 10000, why)) {
        problem(why + "; the file is skipped");
        return res;
    }
    // Seeded with the ids already in `into`, so a file can clash neither with the built-in
    // missions nor with files loaded before it.
    std::set<int> ids;
    for (const auto& m : into)
        if (m) ids.insert(m->Id);
    size_t index = 0;
    for (const json& r : doc["missions"]) {
        // Counted before any skip, so the number in a log line is the record's place in the file,
        // starting at 1.
        ++index;
        why.clear();
        std::shared_ptr<OneMission> m = record(r, group, unlock, why);
        std::string name = "record " + std::to_string(index);
        // The checks matter: reading a missing key from a const JSON object is undefined
        // behaviour.
        if (r.is_object() && r.contains("id") && r["id"].is_number_integer())
            name += " (id " + std::to_string(r["id"].get<long long>()) + ")";
        if (!m) {
            problem(name + ": " + why + "; the mission is skipped");
            continue;
        }
        // Only a valid record claims its id, so a rejected one does not block a later record with
        // the same id. Among valid duplicates the first wins.
        if (!ids.insert(m->Id).second) {
            problem(name + ": the id is already taken; the mission is skipped");
            continue;
        }
        into.push_back(std::move(m));
        ++res.added;
    }
    return res;
}

MissionCatalogue::Result MissionCatalogue::LoadDir(const std::string& dir, Records& into) {
    namespace fs = std::filesystem;
    Result res;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        res.problems.push_back("Mission catalogue: no folder " + dir + "; only the built-in missions are played");
        return res;
    }
    // Subfolders are not entered, and the extension must match in lower case.
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no fixed order. Sorting keeps mission positions, and the winner
    // among duplicate ids, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        const std::string name = f.filename().string();
        std::error_code sec;
        auto size = fs::file_size(f, sec);
        // Checked before reading, so an oversized file is never pulled into memory.
        if (sec || size > kMaxFileBytes) {
            res.problems.push_back("Mission catalogue " + name + ": cannot be read or too large; the file is skipped");
            continue;
        }
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // A file that failed to open leaves the stream failed without end-of-file. An empty file
        // passes here and is reported by Parse as invalid JSON.
        if (!in.good() && !in.eof()) {
            res.problems.push_back("Mission catalogue " + name + ": cannot be read; the file is skipped");
            continue;
        }
        Result r = Parse(ss.str(), name, into);
        res.added += r.added;
        for (auto& p : r.problems) res.problems.push_back(std::move(p));
    }
    return res;
}

void MissionCatalogue::BuildAll(const std::string& dir) {
    // The built-in missions must come first: Parse takes their ids from the list, and the file
    // missions are appended behind them.
    InitMissions::setAllMissions();
    Result r = LoadDir(dir.empty() ? DefaultDir() : dir, Config::AllMissions);
    for (const std::string& p : r.problems) Debug::LogWarning(p);
}

int MissionCatalogue::FindPos(int id) {
    const auto& all = Config::AllMissions;
    // A linear scan that skips null entries. The result is an index, valid only while the list
    // keeps its order.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && all[i]->Id == id) return int(i);
    return -1;
}

std::shared_ptr<OneMission> MissionCatalogue::Find(int id) {
    int pos = FindPos(id);
    return pos < 0 ? nullptr : Config::AllMissions[size_t(pos)];
}

}  // namespace sp
