#pragma once
// The game's log: lines go to stderr and, once a log file is opened, to the log file
// in the data folder. Listeners let tests see what was logged.
#include <functional>
#include <string>

namespace sp {

enum class LogLevel { Verbose = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Debug {
public:
    static void Log(const std::string& msg);
    static void LogWarning(const std::string& msg);
    static void LogError(const std::string& msg);
    static void Write(LogLevel level, const std::string& msg);

    // Lines below this level are not written to stderr (the file gets Info and up).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel consoleLevel();
    static bool OpenLogFile(const std::string& path);
    static void CloseLogFile();

    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int AddListener(Listener l);
    static void RemoveListener(int id);
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
    const std::string& all() const { return text_; }

private:
    int id_;
    std::string text_;
};

}  // namespace sp
