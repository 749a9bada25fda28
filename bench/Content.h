// Game content made in code: the course, its tile sheet, the smoke puff and
// the craft. Benchmarks and tests built on it need nothing from data/ and
// see the same pixels on every run.
#ifndef VORN_BENCH_CONTENT_H
#define VORN_BENCH_CONTENT_H

#include <allegro.h>

#include <string>

namespace vorn_content {

const int kSheetSide = 331;  // 10 tiles of 32 pixels with a one-pixel grid

// New bitmaps in the current colour depth, owned by the caller.
BITMAP* makeTileSheet();  // tile k: a pattern of its own, every tile distinct
BITMAP* makeSmoke();      // 16 x 16 grey puff on the mask colour
BITMAP* makeCraft();      // 32 x 32 craft on the mask colour

// Cell value of the course at (column, row).
using CellFunction = int (*)(int column, int row);

// Writes a map file in the engine's layout naming sheetName (at most 15
// characters), and the sheet itself, both into dir. False on any failure.
bool writeCourse(const std::string& dir, const std::string& mapName, const std::string& sheetName,
                 int columns, int rows, CellFunction cell);
bool saveImage(const std::string& path, BITMAP* image);  // frees nothing

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir; }
    bool ok() const { return !dir.empty(); }

private:
    std::string dir;  // empty when it could not be made
};

// Makes dir the working directory for as long as the object lives: the
// engine loads content by bare file names.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& dir);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::string previous;
};

}  // namespace vorn_content

#endif
