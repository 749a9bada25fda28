// An exclusive lock between processes over one file of the user's, so that
// two copies of the program that both rewrite that file never undo each
// other's change: each rewrite reads what is there at that moment and
// merges into it, and the lock keeps another copy from writing in between.
//
// Every write of the file, in this order:
//   1. take the lock: FileLock lock(path) waits while another holder has
//      it; go no further unless lock.held() (lock.fault() says why not);
//   2. read the file again, whatever was read before: another copy may
//      have changed it since. A file that cannot be read, or is damaged,
//      is never overwritten: give up with a message;
//   3. merge this copy's own change into what was read;
//   4. write the merged bytes with FileBytes::writeAtomic(path, ...);
//   5. let the lock go: the FileLock's end.
// Hold it for those steps only, never across a wait for the player.
// Reading alone needs no lock: writeAtomic puts a whole file in place.
//
// The lock is flock(2) on a file of its own beside the data, path +
// ".lock", never on the data file: writeAtomic renames a new file over the
// data, and a lock on the file that was replaced would keep no one out.
// The lock file is made when missing and never removed (a copy that removed
// it could let the next two lock two different files). Like every flock it
// binds only those who take it. The kernel lets it go when the process ends,
// however it ends, so a crash never leaves it held. Two FileLocks exclude
// each other within one process too (each opens the lock file itself), so
// one thread waits for another; one thread must not take it twice.
//
// A FileLock owns the lock file's descriptor while it lives.
#ifndef VORN_FILELOCK_H
#define VORN_FILELOCK_H

#include <string>

namespace vorn {

class FileLock {
public:
    // Waits, for as long as it takes, until this process holds the lock of
    // the file at path. Not held when the lock file cannot be made or opened
    // (its folder is missing, say): make the folder first.
    explicit FileLock(const std::string& path);
    ~FileLock();  // lets the lock go
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd >= 0; }
    // Why it is not held: "cannot lock PATH.lock: reason"; empty while held.
    const std::string& fault() const { return why; }

    // The lock file that guards path: path + ".lock".
    static std::string lockPath(const std::string& path);

private:
    int fd = -1;      // the lock file, open and locked; -1 when not held
    std::string why;  // empty while held
};

}  // namespace vorn

#endif
