/*
 * Sends each log message to stderr, to an optional log file and to registered listeners, all held
 * in one shared state. The shorthand calls go through Write, which decides for each target whether
 * the message reaches it. LogCapture is a listener that gathers messages as text for as long as it
 * lives.
 */
#include "engine/core/Debug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

namespace sp {

namespace {
struct LogState {
    LogLevel console = LogLevel::Info;
    std::FILE* file = nullptr;
    std::map<int, Debug::Listener> listeners;
    int next = 1;
};
LogState& state() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState s;
    return s;
}
const char* label(LogLevel l) {
    switch (l) {
        case LogLevel::Verbose: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}
}  // namespace

void Debug::Log(const std::string& msg) { Write(LogLevel::Info, msg); }
void Debug::LogWarning(const std::string& msg) { Write(LogLevel::Warning, msg); }
void Debug::LogError(const std::string& msg) { Write(LogLevel::Error, msg); }

void Debug::Write(LogLevel level, const std::string& msg) {
    auto& s = state();
    if (level >= s.console) std::fprintf(stderr, "[%s] %s\n", label(level), msg.c_str());
    // The file has its own fixed threshold, so changing the console level does not alter what it
    // records.
    if (s.file && level >= LogLevel::Info) {
        std::time_t t = std::time(nullptr);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
        std::fprintf(s.file, "%s [%s] %s\n", when, label(level), msg.c_str());
        // Flushed after each line so that the last messages survive a crash.
        std::fflush(s.file);
    }
    if (!s.listeners.empty()) {
        auto copy = s.listeners;  // a listener may remove itself
        for (auto& [id, l] : copy) l(level, msg);
    }
}

void Debug::SetConsoleLevel(LogLevel level) { state().console = level; }
LogLevel Debug::consoleLevel() { return state().console; }

bool Debug::OpenLogFile(const std::string& path) {
    // The old log is closed first, so a failed open leaves no log file at all.
    CloseLogFile();
    // Opened without blocking and kept only when it is a regular file: a FIFO or a device
    // named like the log must not hold the game up.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was needed only for the open, so it is switched off before writing.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    state().file = ::fdopen(fd, "a");
    // After a successful fdopen the stream owns the descriptor and fclose closes it; only on
    // failure must it be closed here.
    if (!state().file) ::close(fd);
    return state().file != nullptr;
}

void Debug::CloseLogFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

int Debug::AddListener(Listener l) {
    int id = state().next++;
    state().listeners[id] = std::move(l);
    return id;
}
void Debug::RemoveListener(int id) { state().listeners.erase(id); }

LogCapture::LogCapture() {
    // The listener holds this object's address, so the destructor has to remove it before the text
    // goes away.
    id_ = Debug::AddListener([this](LogLevel, const std::string& m) {
        text_ += m;
        text_ += '\n';
    });
}
LogCapture::~LogCapture() { Debug::RemoveListener(id_); }
bool LogCapture::contains(const std::string& t) const { return text_.find(t) != std::string::npos; }
int LogCapture::count(const std::string& t) const {
    int n = 0;
    // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (size_t p = text_.find(t); p != std::string::npos; p = text_.find(t, p + 1)) ++n;
    return n;
}

}  // namespace sp
