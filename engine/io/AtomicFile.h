#pragma once
// Every file the game writes goes through here: the bytes go to a temporary file in
// the same folder, are flushed to disk, and the temporary replaces the target with
// rename(), so a crash at any point leaves either the old file or the new one.
//
// Reading opens regular files only, without blocking (a FIFO or a device where a save
// should be is an error, never a hang), and tells a file that is not there from one that
// is there but cannot be read: only the second keeps the player's file out of reach.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sp {

enum class AtomicStage { TempWritten, Flushed, Renamed };

// Why a read gave nothing.
enum class ReadFailure {
    None,
    Missing,     // no such file
    Unreadable,  // there, but the game may not or cannot read it (permission, I/O error, not a regular file)
    TooLarge,    // a regular file over the limit: read no further, it is no file of ours
};

struct AtomicFile {
    // Test hook: called at each stage; lets a test kill the writer between steps.
    using StageHook = std::function<void(AtomicStage, const std::string& tempPath)>;

    // A symlink at `path` is written through: its target is replaced and the link stays.
    // An existing target that is not a regular file (a FIFO, a device, a folder) is never
    // replaced, and no folder is made: the target's folder must exist. The temporary is
    // "<target>.tmp.<pid>".
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                      const StageHook& hook = {});
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes = 256u << 20,
                                           std::string* error = nullptr, ReadFailure* failure = nullptr);
    static bool Exists(const std::string& path);
    // Renames a bad file aside as "<path>.corrupt-<YYYYmmdd-HHMMSS>"; returns the new name.
    static std::string MoveAside(const std::string& path);
    static bool MakeDirs(const std::string& dir);
    // Whether `path` may receive a new file the player asked for (a screenshot): its folder
    // exists and the path is free or a regular file (through symlinks). False with a reason.
    static bool CanWriteNewOrRegular(const std::string& path, std::string* why = nullptr);
    // The file a write to `path` replaces: `path` itself, or the end of its symlink chain.
    static std::string WriteTarget(const std::string& path);
    // "<name>.tmp.<pid>" (ours) or "<name>.tmp-<pid>" (older race saves): a temporary of
    // a write, with the writer's process id.
    static bool IsTemporaryName(const std::string& fileName, long* pid = nullptr);
};

}  // namespace sp
