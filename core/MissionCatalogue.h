#pragma once
// The second mission catalogue: missions shipped as data in data/missions/*.json, appended
// after the 24 built-in drift tracks with ids from 101 upward. They have the same record
// shape (OneMission), plus the vehicle they are played in, their own start anchor, their
// list group with the total stars that open it, and the name of their world layout.
//
// A file that cannot be read or parsed is skipped with a log line; a record with a bad
// field is skipped with a log line naming the file, the record and the field. The 24
// built-in missions are always there, whatever the files hold.
//
// The file format is described in docs/ARCHITECTURE.md ("The mission catalogue files").
#include <memory>
#include <string>
#include <vector>

#include "core/OneMission.h"

namespace sp {

class MissionCatalogue {
public:
    MissionCatalogue() = delete;

    static constexpr int FirstId = 101;  // ids below belong to the built-in catalogue
    static constexpr int LastId = 9999;
    static constexpr int FormatVersion = 1;

    using Records = std::vector<std::shared_ptr<OneMission>>;

    struct Result {
        int added = 0;
        std::vector<std::string> problems;  // one line per skipped file or record
    };

    // data/missions under the game's data folder.
    static std::string DefaultDir();

    // Parses one catalogue file's text and appends its valid records to `into` (ids must be
    // new to `into`). `source` names the file in the log lines.
    static Result Parse(const std::string& text, const std::string& source, Records& into);
    // Every *.json of `dir`, in name order. A missing folder is one log line.
    static Result LoadDir(const std::string& dir, Records& into);

    // What start-up builds: the 24 built-in missions (InitMissions::setAllMissions), then
    // the second catalogue from `dir` (empty: DefaultDir). Problems go to the log.
    static void BuildAll(const std::string& dir = "");

    // Position of the record with this id in Config::AllMissions, -1 when there is none
    // (unlike Utils::MissionGetPosFromId, which answers 0, the first mission).
    static int FindPos(int id);
    // The record with this id, null when there is none.
    static std::shared_ptr<OneMission> Find(int id);

    // "car" or "helicopter".
    static bool KnownVehicle(const std::string& v);
};

}  // namespace sp
