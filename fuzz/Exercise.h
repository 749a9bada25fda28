// What the fuzz targets do with one input file, shared with the regression
// test that holds every seed, past findings included, to its answer in the
// normal suite. Each answers what the readers made of the input, so that a
// change in a reader's verdict shows; the fuzz targets ignore it.
#ifndef FUZZ_EXERCISE_H
#define FUZZ_EXERCISE_H

#include <map>
#include <string>

namespace fuzzing {

// Loads a map file, asks for every cell and beyond, draws it at a few
// cameras; reads it as a whole map file too, which must take it exactly
// when its size is its header's and otherwise say one line of why.
// Expects a valid "tiles.bmp" in the working directory. Answers
// "COLUMNSxROWS, cells summing to SUM" as the engine read it.
std::string exerciseMap(const std::string& fileName);
// Loads a sprite definition, selects every animation it may name and asks
// for the image over 64 clock ticks. Expects a valid "sheet.bmp" beside it.
// Answers "ready" or "not ready", the animations filed and the images shown.
std::string exerciseSprite(const std::string& fileName, const std::string& text);
// Writes the bytes as a BMP, PCX and PNG picture and as a WAV sound in the
// working directory, loads each through the content check (pictures also as
// fonts) and draws or reads whatever loads. Answers, by extension ("bmp",
// "pcx", "png", "wav"), what loaded (a picture's size and whether it makes
// a font; a sound's frames, bits, channels, rate and the sum of its bytes)
// or the check's fault.
std::map<std::string, std::string> exerciseContent(const std::string& bytes);

}  // namespace fuzzing

#endif
