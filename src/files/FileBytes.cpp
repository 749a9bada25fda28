/*
 * Reads files up to a size limit, replaces files in one step and creates folder chains, reporting
 * failures through an optional fault. Both readers share readPast, which fetches one byte beyond
 * the limit: read treats that byte as an error, readStart trims it off. Writing goes to a
 * temporary neighbour that is renamed over the target only after every earlier step succeeded, so
 * a failure leaves the old file in place.
 */
#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vorn {

namespace {

bool fail(ReadFault* fault, ReadFault::Kind kind, const std::string& text) {
    if (fault != nullptr) {
        fault->kind = kind;
        fault->text = text;
    }
    return false;
}

// Answers false like its sibling, so a caller can record the reason and return in one statement.
bool fail(std::string* fault, const std::string& text) {
    if (fault != nullptr) *fault = text;
    return false;
}

// Up to limit + 1 bytes, so that the caller can tell whether the file holds
// more than limit without reading any further.
bool readPast(const std::string& path, std::size_t limit, std::string& bytes, ReadFault* fault) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        const int error = errno;
        const bool missing = error == ENOENT || error == ENOTDIR;
        return fail(fault, missing ? ReadFault::Missing : ReadFault::Unopenable,
                    std::strerror(error));
    }
    char chunk[16384];
    std::size_t got = 0;
    do {
        // With a limit of 20000 the first pass asks for 16384 bytes and the second for 3617,
        // reaching 20001 at most. The loop condition keeps this request at one byte or more.
        const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
        got = std::fread(chunk, 1, want, file);
        bytes.append(chunk, got);
    } while (got > 0 && bytes.size() <= limit);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
    const int error = errno;
    std::fclose(file);
    if (failed) {
        bytes.clear();
        return fail(fault, ReadFault::Unreadable, std::strerror(error));
    }
    return true;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that interrupts the write before any byte went out is no failure; a short write
        // simply continues from the new offset.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// mkstemp makes a private file; the target gets the mode any new file of the
// user's gets, as if it had been opened for writing.
void giveUsualMode(int fd) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

bool FileBytes::read(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     ReadFault* fault) {
    if (!readPast(path, maxBytes, bytes, fault)) return false;
    if (bytes.size() <= maxBytes) return true;
    bytes.clear();
    return fail(fault, ReadFault::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
}

bool FileBytes::readStart(const std::string& path, std::size_t maxBytes, std::string& bytes,
                          ReadFault* fault) {
    if (!readPast(path, maxBytes, bytes, fault)) return false;
    if (bytes.size() > maxBytes) bytes.resize(maxBytes);
    return true;
}

bool FileBytes::writeAtomic(const std::string& path, const std::string& bytes, std::string* fault) {
    // Hidden, beside the target: a rename within one folder cannot cross file systems.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    // "saves/a.dat" gives "saves/.a.dat.XXXXXX". mkstemp replaces the X's inside this string, so
    // it afterwards holds the real name that rename and unlink need.
    std::string temp = path.substr(0, nameAt) + "." + path.substr(nameAt) + ".XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return fail(fault, std::strerror(errno));
    giveUsualMode(fd);
    // Synced before the rename, so that the target's name never moves to data still waiting to
    // reach the disk.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    // Closed even after a failed write, which is why that write's errno was saved first.
    const bool closed = ::close(fd) == 0;
    const bool renamed = written && closed && std::rename(temp.c_str(), path.c_str()) == 0;
    if (renamed) return true;
    const int error = written ? errno : writeError;
    ::unlink(temp.c_str());
    return fail(fault, std::strerror(error));
}

bool FileBytes::makeFolders(const std::string& folder, std::string* fault) {
    // Starting at 1 keeps a leading slash from yielding an empty part. "a/b" makes "a", then
    // "a/b"; an empty path makes nothing and succeeds.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return fail(fault, "cannot make the folder " + part + ": " + std::strerror(errno));
        }
    }
    return true;
}

}  // namespace vorn
