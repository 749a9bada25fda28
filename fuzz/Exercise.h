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
// Writes the bytes as a BMP, PCX and PNG picture and as a WAV sound in the
// working directory, loads each through the content check (pictures also as
// fonts) and draws or reads whatever loads.
void exerciseContent(const std::string& bytes);

}  // namespace fuzzing

#endif
