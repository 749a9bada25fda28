// What the fuzz targets do with one input file, shared with the regression
// test that replays every seed and every past finding in the normal suite.
#ifndef FUZZ_EXERCISE_H
#define FUZZ_EXERCISE_H

#include <string>

namespace fuzzing {

// Loads a map file, asks for every cell and beyond, draws it at a few
// cameras. Expects a valid "tiles.bmp" in the working directory.
void exerciseMap(const std::string& fileName);
// Loads a sprite definition, selects every animation it may name and asks
// for the image over 64 clock ticks. Expects a valid "sheet.bmp" beside it.
void exerciseSprite(const std::string& fileName, const std::string& text);

}  // namespace fuzzing

#endif
