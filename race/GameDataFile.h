#pragma once
// The race save file: GameData to and from the .NET binary object-graph format (the same
// classes, members and types a .NET program declaring GameData, GameData+Chapters and
// CarData writes and reads with BinaryFormatter), to and from JSON for the save tool, and
// the file itself: written atomically, and a file that cannot be read is kept aside and
// replaced by a fresh record instead of stopping the game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfResult.h"
#include "race/GameData.h"

namespace sp {

enum class GameDataLoadStatus {
    Loaded,      // read from the file
    Created,     // there was no file: a first-start record was made (and written)
    Recovered,   // the file was read but is no race save: it was moved aside and a first-start record used
    Unreadable,  // the file is there but could not be read (permission, I/O error, not a regular
                 // file): it is left untouched, nothing was written, a first-start record is in `data`
};

struct GameDataLoad {
    GameData data;
    GameDataLoadStatus status = GameDataLoadStatus::Loaded;
    // Lines for the log, in order (empty after a clean load).
    std::vector<std::string> messages;
};

class GameDataFile {
public:
    // Library name recorded for the three classes.
    static constexpr const char* kLibraryName = "SkidPatrol, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // File name in the persistent data folder.
    static constexpr const char* kFileName = "RaceGameData";
    // Larger files are not read (a real one is about 2 KB).
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    static std::vector<uint8_t> ToNrbf(const GameData& data);
    // Any library name is accepted; class names, member names, member types and order must
    // be exact. Null strings read as "", null arrays as empty; a null chapter or car is the
    // first-start one of its index, with a line in `filled` for each.
    static NrbfResult<GameData> FromNrbf(const uint8_t* bytes, size_t size, std::vector<std::string>* filled = nullptr);
    static NrbfResult<GameData> FromNrbf(const std::vector<uint8_t>& bytes) {
        return FromNrbf(bytes.data(), bytes.size());
    }

    // Pretty-printed JSON with the record's field names. Floats are written in their
    // shortest exact form (17.8), non-finite ones as "NaN", "Infinity", "-Infinity".
    static std::string ToJson(const GameData& data);
    // Fields left out keep their first-start values; unknown fields, wrong types and
    // out-of-range numbers are errors.
    static NrbfResult<GameData> FromJson(std::string_view json);

    // Reads the save at `path`. A missing file gives a first-start record, which is written;
    // a file that was read and is no race save (or is over the size limit) is renamed to
    // "<path>.corrupt-YYYYmmdd-HHMMSS" (UTC) first. A file that cannot be read is left
    // alone (Unreadable). Arrays shorter than the game needs, and null entries, are filled
    // from the first-start record. With `mayWrite` false nothing in the folder changes.
    static GameDataLoad Load(const std::string& path, bool mayWrite = true);
    // Writes the whole record through AtomicFile: temporary file next to the target, fsync,
    // rename over it, fsync of the folder; through a symlink to its target. On failure the
    // old file is untouched.
    static bool Save(const std::string& path, const GameData& data, std::string* error = nullptr);

    // Fills arrays shorter than the first-start record's from it (missing chapters, cars,
    // level slots, sticker and rim flags); returns one line per array it had to fill.
    static std::vector<std::string> FillMissing(GameData& data);
    // Renames a file aside as "<path>.corrupt-<UTC time>[-n]"; returns the new name, or ""
    // when it could not be moved.
    static std::string MoveAside(const std::string& path);
};

}  // namespace sp
