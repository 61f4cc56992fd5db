/*
 * Replaces files whole and reads them back within a size limit, reporting failures through return
 * values and optional out parameters. A write first resolves symlinks to find the real target,
 * fills and flushes a temporary beside it, then renames it into place; until that rename the old
 * file is untouched. Reading checks the type and size on the open descriptor before taking any
 * bytes. The remaining helpers set bad files aside, test a destination in advance and recognize
 * the temporaries by name. No state is kept between calls.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace sp {

namespace {
// Reads errno, so it has to run before the close and unlink of a cleanup, which may overwrite it.
void setErr(std::string* e, const std::string& what) {
    if (e) *e = what + ": " + std::strerror(errno);
}
}  // namespace

// Follows links one at a time and stops at the first path that is not a link or does not exist, so
// a dangling link yields the missing name and a write creates the file there.
std::string AtomicFile::WriteTarget(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        // Some file systems report size 0 for a link, hence the 4096 fallback. The spare byte
        // exposes truncation: a result that fills the buffer may be cut short, and the link's own
        // path is returned instead.
        std::string link(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n <= 0 || size_t(n) >= link.size()) return p;
        link.resize(size_t(n));
        if (link[0] == '/') {
            p = link;
        } else {
            // A relative link counts from the folder holding the link, not from the working
            // directory: "saves/a" pointing to "../b" becomes "saves/../b".
            std::filesystem::path parent = std::filesystem::path(p).parent_path();
            p = parent.empty() ? link : (parent / link).string();
        }
    }
    return p;  // a loop of links: the write fails on it with a clear error
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error, const StageHook& hook) {
    // Through a symlink to the file it names, so the link the player made stays a link.
    const std::string target = WriteTarget(path);
    std::filesystem::path p(target);
    struct stat st {};
    // rename() would replace a FIFO or device without complaint, so the type is checked first. A
    // missing target passes.
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = target + " is not a regular file; it is left as it is";
        return false;
    }
    // Being in the target's folder keeps the rename within one file system, and the process id
    // keeps two processes off the same temporary. O_TRUNC clears a leftover, and O_NOFOLLOW
    // refuses a symlink planted under that name.
    std::string tmp = target + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        setErr(error, "cannot create " + tmp);
        return false;
    }
    size_t off = 0;
    while (off < bytes.size()) {
        // write() may take fewer bytes than asked, so the loop goes on from off; an interrupted
        // call is simply repeated.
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
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        setErr(error, "cannot flush " + tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Some file systems report a delayed write error only at close, so it too stops the
    // replacement.
    if (::close(fd) != 0) {
        setErr(error, "cannot close " + tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    if (hook) hook(AtomicStage::Flushed, tmp);
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        setErr(error, "cannot replace " + target);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here is not reported: the new file is already in place under its name.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (hook) hook(AtomicStage::Renamed, tmp);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, size_t maxBytes, std::string* error,
                                            ReadFailure* failure) {
    auto fail = [&](ReadFailure why, const std::string& text) -> std::optional<std::string> {
        if (failure) *failure = why;
        if (error) *error = text;
        return std::nullopt;
    };
    // On success failure ends as None, while error is left untouched.
    if (failure) *failure = ReadFailure::None;
    // Without blocking: opening a FIFO for reading would wait for a writer forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Saved at once, because building the message could change errno. ENOTDIR, a file where a
        // folder was expected in the path, also counts as missing.
        int e = errno;
        return fail(e == ENOENT || e == ENOTDIR ? ReadFailure::Missing : ReadFailure::Unreadable,
                    "cannot open " + path + ": " + std::strerror(e));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(ReadFailure::Unreadable, path + " is not a regular file");
    }
    if (size_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(ReadFailure::TooLarge, path + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::string out;
    out.resize(size_t(st.st_size) + 1);  // one more byte tells a file that grew past the limit
    size_t off = 0;
    for (;;) {
        if (off == out.size()) {
            // The buffer may grow to maxBytes + 1 and no further. With a limit of 256 and a file
            // first seen at 100 bytes it goes 101, 202, 257; filling the 257th byte proves the
            // file is over the limit, and the check after the loop rejects it.
            if (out.size() > maxBytes) break;
            out.resize(std::min(maxBytes + 1, out.size() * 2));
        }
        ssize_t n = ::read(fd, out.data() + off, out.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            return fail(ReadFailure::Unreadable, "cannot read " + path + ": " + std::strerror(e));
        }
        if (n == 0) break;
        off += size_t(n);
    }
    ::close(fd);
    if (off > maxBytes)
        return fail(ReadFailure::TooLarge, path + " is larger than " + std::to_string(maxBytes) + " bytes");
    out.resize(off);
    return out;
}

// Follows symlinks, so a dangling link counts as absent, as does a path that cannot be examined.
bool AtomicFile::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string AtomicFile::MoveAside(const std::string& path) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    std::string target = path + ".corrupt-" + stamp;
    // rename() would overwrite an earlier file set aside in the same second, so "-1", "-2" and so
    // on are tried until the name is free. An empty result means the rename failed.
    for (int i = 1; Exists(target); ++i) target = path + ".corrupt-" + stamp + "-" + std::to_string(i);
    if (::rename(path.c_str(), target.c_str()) != 0) return {};
    return target;
}

// Looks without creating anything and does not test permissions, so the write itself can still
// fail. A bare file name has no parent to check.
bool AtomicFile::CanWriteNewOrRegular(const std::string& path, std::string* why) {
    auto no = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    if (path.empty()) return no("no file name");
    const std::string target = WriteTarget(path);
    std::filesystem::path parent = std::filesystem::path(target).parent_path();
    struct stat st {};
    if (!parent.empty() && (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        return no("the folder " + parent.string() + " does not exist");
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return no(path + " exists and is not a regular file");
    return true;
}

bool AtomicFile::IsTemporaryName(const std::string& name, long* pid) {
    for (const char* mark : {".tmp.", ".tmp-"}) {
        size_t at = name.rfind(mark);
        if (at == std::string::npos || at == 0) continue;
        // Both marks are five characters long: in "save.json.tmp.1234" the mark is at 9 and the
        // digits start at 14.
        std::string digits = name.substr(at + 5);
        // Ten digits cover any process id and keep std::stol within a 64-bit long.
        if (digits.empty() || digits.size() > 10) continue;
        bool allDigits = true;
        for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
        if (!allDigits) continue;
        if (pid) *pid = std::stol(digits);
        return true;
    }
    return false;
}

bool AtomicFile::MakeDirs(const std::string& dir) {
    std::error_code ec;
    // The return value is false for a folder that already exists, so success is judged by the
    // error code.
    std::filesystem::create_directories(dir, ec);
    return !ec;
}

}  // namespace sp
