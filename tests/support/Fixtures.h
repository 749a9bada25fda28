// Small fixtures the unit tests share: a scratch working directory (content
// is read from the working directory), map files written byte by byte,
// grid sheets whose every tile has its own colour, and a look at who waits
// for a file lock.
#ifndef TESTS_FIXTURES_H
#define TESTS_FIXTURES_H

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "MapFile.h"

namespace fixtures {

// Makes a fresh directory, works inside it and removes it afterwards.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/vorn-test-XXXXXX";
        path = mkdtemp(pattern);
        char* cwd = getcwd(nullptr, 0);
        previous = cwd;
        std::free(cwd);
        if (chdir(path.c_str()) != 0) std::abort();
    }
    ~ScratchDir() {
        if (chdir(previous.c_str()) != 0) std::abort();
        const std::string command = "rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0) std::abort();
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path;

private:
    std::string previous;
};

inline void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

// A map file's header with the given 4 leading bytes, then the cells as
// given: fewer or more than width x height make a short or a long file.
inline std::string mapBytes(int width, int height, const std::string& sheet,
                            const std::vector<int>& cells, const std::string& lead = "VMAP") {
    std::string bytes = vorn::MapFile::header(width, height, sheet);
    bytes.replace(0, vorn::MapFile::kLeadBytes, lead);
    for (int cell : cells) bytes += static_cast<char>(cell);
    return bytes;
}

// The colour that tile k of a fixture sheet is filled with.
inline int tileColour(int k) { return makecol(10 + k, 200 - k, (k * 37) % 256); }

// A grid sheet of columns x rows tiles of w x h, grid lines in pure blue,
// tile k filled with tileColour(k) and marked by a white top-left pixel.
inline BITMAP* makeSheet(int w, int h, int columns, int rows) {
    BITMAP* sheet = create_bitmap(columns * (w + 1) + 1, rows * (h + 1) + 1);
    clear_to_color(sheet, makecol(0, 0, 255));
    for (int k = 0; k < columns * rows; ++k) {
        const int x = (k % columns) * (w + 1) + 1;
        const int y = (k / columns) * (h + 1) + 1;
        rectfill(sheet, x, y, x + w - 1, y + h - 1, tileColour(k));
        putpixel(sheet, x, y, makecol(255, 255, 255));
    }
    return sheet;
}

inline void saveSheet(const std::string& name, int w, int h, int columns, int rows) {
    BITMAP* sheet = makeSheet(w, h, columns, rows);
    save_bitmap(name.c_str(), sheet, nullptr);
    destroy_bitmap(sheet);
}

// A 32x32 tile whose pixels all have tileColour(k) (apart from the marker).
inline bool isTile(BITMAP* bitmap, int k, int x = 0, int y = 0) {
    return bitmap != nullptr && getpixel(bitmap, x + 5, y + 5) == tileColour(k) &&
           getpixel(bitmap, x + 31, y + 31) == tileColour(k);
}

// Whether a thread or process waits now for a flock on the file at path:
// the kernel lists each waiter in /proc/locks as "-> FLOCK ... DEV:INODE".
inline bool lockAwaited(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    const std::string inode = ":" + std::to_string(info.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("-> FLOCK") != std::string::npos && line.find(inode) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Polls until done() holds; false when a minute went by first (a bound for
// a fault only: what is awaited takes milliseconds).
template <typename Done>
bool waitUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace fixtures

#endif
