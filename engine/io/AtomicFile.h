#pragma once
// Every file the game writes goes through here: the bytes go to a temporary file in
// the same folder, are flushed to disk, and the temporary replaces the target with
// rename(), so a crash at any point leaves either the old file or the new one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sp {

enum class AtomicStage { TempWritten, Flushed, Renamed };

struct AtomicFile {
    // Test hook: called at each stage; lets a test kill the writer between steps.
    using StageHook = std::function<void(AtomicStage, const std::string& tempPath)>;

    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                      const StageHook& hook = {});
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes = 256u << 20,
                                           std::string* error = nullptr);
    static bool Exists(const std::string& path);
    // Renames a bad file aside as "<path>.corrupt-<YYYYmmdd-HHMMSS>"; returns the new name.
    static std::string MoveAside(const std::string& path);
    static bool MakeDirs(const std::string& dir);
};

}  // namespace sp
