/*
 * Reads and replaces whole files through POSIX calls, reporting failures by return value and an
 * optional message. Write goes through a temporary file and cleans it up when a step fails, while
 * Read checks type and size before it allocates. MoveAside gets a damaged file out of the way
 * under a free name, using Exists to find one.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace sp {

namespace {
// Reads errno, so it has to run before the close and unlink of the failure paths, which may
// overwrite it.
void setErr(std::string* e, const std::string& what) {
    if (e) *e = what + ": " + std::strerror(errno);
}
}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error,
                       const StageHook& hook) {
    std::filesystem::path p(path);
    // The result is not checked because a missing folder makes the open below fail, and that gives
    // the error message.
    if (p.has_parent_path()) MakeDirs(p.parent_path().string());
    // The process id keeps two processes writing the same target from sharing a temporary file.
    std::string tmp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setErr(error, "cannot create " + tmp);
        return false;
    }
    size_t off = 0;
    // write may accept only part of the data or be interrupted by a signal, so the loop continues
    // from off until all bytes are handed over.
    while (off < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            setErr(error, "cannot write " + tmp);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        off += size_t(n);
    }
    if (hook) hook(AtomicStage::TempWritten, tmp);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file with incomplete contents.
    if (::fsync(fd) != 0) {
        setErr(error, "cannot flush " + tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    if (hook) hook(AtomicStage::Flushed, tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        setErr(error, "cannot replace " + path);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
    // Best effort: the new file is already in place, so a failure here doesn't change the result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (hook) hook(AtomicStage::Renamed, tmp);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, size_t maxBytes, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setErr(error, "cannot open " + path);
        return std::nullopt;
    }
    struct stat st {};
    // Checking the open descriptor rather than the path means the file examined is the one that
    // gets read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = path + " is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    if (size_t(st.st_size) > maxBytes) {
        if (error) *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.resize(size_t(st.st_size));
    size_t off = 0;
    while (off < out.size()) {
        ssize_t n = ::read(fd, out.data() + off, out.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        off += size_t(n);
    }
    out.resize(off);
    ::close(fd);
    return out;
}

bool AtomicFile::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// If two files are moved aside within the same second, the second gets the suffix "-1", the next
// "-2". Returns an empty string when the rename fails.
std::string AtomicFile::MoveAside(const std::string& path) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    std::string target = path + ".corrupt-" + stamp;
    for (int i = 1; Exists(target); ++i) target = path + ".corrupt-" + stamp + "-" + std::to_string(i);
    if (::rename(path.c_str(), target.c_str()) != 0) return {};
    return target;
}

// A folder that already exists counts as success.
bool AtomicFile::MakeDirs(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec;
}

}  // namespace sp
