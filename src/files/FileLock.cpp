/*
 * Takes an exclusive flock on a companion file, keeping the descriptor only once the lock is
 * granted, so a non-negative one marks success.
 */
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorn {

FileLock::FileLock(const std::string& path) {
    const std::string lockFile = lockPath(path);
    // Close-on-exec: a program started meanwhile must not keep the lock.
    const int opened = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (opened < 0) {
        why = "cannot lock " + lockFile + ": " + std::strerror(errno);
        return;
    }
    int locked = 0;
    // A signal can interrupt the wait with EINTR, which is no refusal, so the wait starts again.
    do {
        locked = ::flock(opened, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        why = "cannot lock " + lockFile + ": " + std::strerror(errno);
        ::close(opened);
        return;
    }
    fd = opened;
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock.
    if (fd >= 0) ::close(fd);
}

std::string FileLock::lockPath(const std::string& path) { return path + ".lock"; }

}  // namespace vorn
