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
    Loaded,     // read from the file
    Created,    // there was no file: a first-start record was made (and written)
    Recovered,  // the file could not be read: it was moved aside and a first-start record used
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
    static constexpr const char* kLibraryName =
        "SkidPatrol, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // File name in the persistent data folder.
    static constexpr const char* kFileName = "RaceGameData";
    // Larger files are not read (a real one is about 2 KB).
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    static std::vector<uint8_t> ToNrbf(const GameData& data);
    // Any library name is accepted; class names, member names, member types and order must
    // be exact. Null strings read as "", null arrays as empty; a null chapter or car is an error.
    static NrbfResult<GameData> FromNrbf(const uint8_t* bytes, size_t size);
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
    // an unreadable one is renamed to "<path>.corrupt-YYYYmmdd-HHMMSS" (UTC) first. Arrays
    // shorter than the game needs are filled up from the first-start record.
    static GameDataLoad Load(const std::string& path);
    // Writes the whole record: temporary file in the same folder, flush, fsync, rename over
    // `path`, fsync of the folder. On failure the old file is untouched.
    static bool Save(const std::string& path, const GameData& data, std::string* error = nullptr);

    // Fills arrays shorter than the first-start record's from it (missing chapters, cars,
    // level slots, sticker and rim flags); returns one line per array it had to fill.
    static std::vector<std::string> FillMissing(GameData& data);
    // Renames a file aside as "<path>.corrupt-<UTC time>[-n]"; returns the new name, or ""
    // when it could not be moved.
    static std::string MoveAside(const std::string& path);
};

}  // namespace sp
