#pragma once
// The player's data folder (preferences, the race save, painted cars, the log) belongs to
// one game at a time. A game takes the folder's lock, "skidpatrol.lock", when it starts;
// a second game on the same folder finds it held and plays without saving, so it can
// never write over the first one's progress. The lock is an flock on the file, dropped
// by the system when the game ends however it ends; the file holds the holder's process id
// for the message. Runtimes of one process share the lock.
//
// A game that holds the lock also removes the temporaries that a killed game left behind
// ("<file>.tmp.<pid>" of a writer that no longer runs).
#include <string>
#include <vector>

namespace sp {

class DataFolder {
public:
    static constexpr const char* kLockFile = "skidpatrol.lock";

    explicit DataFolder(std::string dir);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& path() const { return dir_; }
    // This game may write in the folder.
    bool held() const { return held_; }
    // Why not, in the player's words; empty when held.
    const std::string& problem() const { return problem_; }

    // Removes the temporaries in `dir` whose writer is no longer running; returns their names.
    static std::vector<std::string> RemoveStaleTemporaries(const std::string& dir);

private:
    std::string dir_;
    std::string key_;
    bool held_ = false;
    std::string problem_;
};

}  // namespace sp
