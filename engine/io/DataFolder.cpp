/*
 * Claims a data folder for one process by holding an flock on a file inside it, and clears
 * temporaries left by writers that have ended. Construction either joins a lock this process
 * already holds or tries to take a new one, leaving held_ false and a message in problem_ when it
 * cannot. The table of held locks is shared by all instances under one mutex, and the last user to
 * be destroyed closes the descriptor.
 */
#include "engine/io/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/io/AtomicFile.h"

namespace sp {

namespace {

// The locks this process holds, by folder: a second runtime of the same process (a test,
// a tool) shares the first one's lock instead of meeting it as another game.
struct HeldLock {
    int fd = -1;
    int users = 0;
};
// Held through the whole lookup and locking in the constructor, so two threads cannot both find
// the folder unclaimed.
std::mutex g_mutex;
std::map<std::string, HeldLock>& heldLocks() {
    static std::map<std::string, HeldLock> m;
    return m;
}

// Gives different spellings of one folder the same key; a path that cannot be resolved is used as
// written.
std::string canonicalKey(const std::string& dir) {
    char buf[PATH_MAX];
    if (::realpath(dir.c_str(), buf)) return buf;
    return dir;
}

// Returns 0 when nothing can be read. The buffer starts zeroed and its last byte is never filled,
// so the text is terminated.
long readPid(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    return std::strtol(text, nullptr, 10);
}

bool running(long pid) {
    if (pid <= 0 || pid > INT_MAX) return false;
    // Signal 0 sends nothing and only tests for the process; EPERM means it exists but belongs to
    // someone else.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

DataFolder::DataFolder(std::string dir) : dir_(std::move(dir)) {
    key_ = canonicalKey(dir_);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = heldLocks().find(key_);
    if (it != heldLocks().end()) {
        // A second open of the lock file would be refused by flock even within this process, so
        // the existing lock is shared and counted.
        ++it->second.users;
        held_ = true;
        return;
    }
    const std::string file = dir_ + "/" + kLockFile;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        problem_ = "the data folder " + dir_ + " cannot be locked (" + std::strerror(errno) +
                   "): this game runs without saving";
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem_ = file + " is not a regular file, so the data folder cannot be locked: this game runs without saving";
        return;
    }
    // Fails at once instead of waiting for the other holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        if (e == EWOULDBLOCK) {
            long pid = readPid(fd);
            problem_ = "Another Skid Patrol game" +
                       (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
                       " is using the data folder " + dir_ +
                       ": this game runs without saving. Close the other game to keep what you do here.";
            ::close(fd);
            return;
        }
        // A file system without locks: nothing to tell two games apart with, so this one
        // saves as a game always did.
        heldLocks().emplace(key_, HeldLock{fd, 1});
        held_ = true;
        problem_.clear();
        return;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only now that the lock is held; truncating at open would erase the holder's pid. It
    // also removes the tail of a longer old pid.
    if (::ftruncate(fd, 0) == 0) {
        ssize_t w = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)w;  // the pid is only for the other game's message
    }
    heldLocks().emplace(key_, HeldLock{fd, 1});
    held_ = true;
}

DataFolder::~DataFolder() {
    // An instance that got no lock was never counted, so it must not lower the count.
    if (!held_) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = heldLocks().find(key_);
    if (it == heldLocks().end()) return;
    if (--it->second.users > 0) return;
    if (it->second.fd >= 0) ::close(it->second.fd);  // closing drops the lock
    heldLocks().erase(it);
}

std::vector<std::string> DataFolder::RemoveStaleTemporaries(const std::string& dir) {
    std::vector<std::string> removed;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return removed;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        long pid = 0;
        if (!AtomicFile::IsTemporaryName(name, &pid)) continue;
        // A process id since reused by another program also keeps the file, until a later call
        // finds it gone.
        if (pid == ::getpid() || running(pid)) continue;  // a write still going on
        std::string path = dir + "/" + name;
        struct stat st {};
        // lstat keeps symlinks and folders with a matching name out of the removal.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) removed.push_back(name);
    }
    ::closedir(d);
    return removed;
}

}  // namespace sp
