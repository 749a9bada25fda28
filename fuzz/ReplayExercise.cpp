#include "ReplayExercise.h"

#include <zlib.h>

#include <cstdlib>

#include "CourseCells.h"
#include "PlayEnd.h"
#include "Replay.h"
#include "Verify.h"

namespace fuzzing {

namespace {

// Walls either side and a gate every few rows, so steering matters.
const rules::CourseCells& course() {
    static rules::CourseCells cells;
    static bool made = false;
    if (!made) {
        std::vector<std::uint8_t> values;
        for (int row = 0; row < 60; ++row) {
            for (int column = 0; column < 20; ++column) {
                const bool wall =
                    column < 4 || column > 15 || (row % 9 == 8 && column != row % 12 + 4);
                values.push_back(wall ? 97 : 0);
            }
        }
        cells.set(20, 60, values);
        made = true;
    }
    return cells;
}

// One input read; an accepted one must write back the same and play.
std::string readOnce(const std::uint8_t* data, std::size_t size) {
    replay::Replay run;
    std::string error;
    if (!replay::decode(data, size, run, &error)) {
        if (error.empty()) std::abort();
        return "refused (" + error + ")";
    }
    const std::vector<std::uint8_t> again = replay::encode(run);
    replay::Replay back;
    if (!replay::decode(again.data(), again.size(), back, &error) || run != back) std::abort();
    const PlayEnd end = playRules(run.ticks, course());
    if (end.tick > run.end.tick) std::abort();
    return std::to_string(run.ticks.size()) + " ticks of '" + run.courseName + "', " +
           describe(run.end);
}

// The same bytes with their length and checksum made right, so that random
// changes reach the fields behind the checksum too.
std::vector<std::uint8_t> resealed(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size < 13) return bytes;
    for (int i = 0; i < 4; ++i) bytes[5 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(size - 4));
    for (int i = 0; i < 4; ++i) bytes[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

}  // namespace

std::string exerciseReplay(const std::uint8_t* data, std::size_t size) {
    const std::string asGiven = readOnce(data, size);
    const std::vector<std::uint8_t> bytes = resealed(data, size);
    return asGiven + "; resealed: " + readOnce(bytes.data(), bytes.size());
}

}  // namespace fuzzing
