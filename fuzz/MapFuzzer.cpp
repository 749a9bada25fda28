// Arbitrary bytes as a map file: to the engine's map and the strict reading
// of everything beyond the plain game (fuzzing::exerciseMap), to what the
// tools take for one (content::decode_map), which must refuse with a
// MapError or answer the whole map the bytes are, and to the course editor,
// which must refuse it or write back the very bytes it read.
#include <cstdlib>
#include <string>

#include "CourseFile.h"
#include "Exercise.h"
#include "FuzzSupport.h"
#include "MapFile.h"
#include "ToolsExercise.h"

namespace {

// A course the editor opens is saved back unchanged, the leading four bytes aside.
void exerciseEditorRead(const std::string& path, const uint8_t* data, size_t size) {
    vorn::MapContents course;
    bool missing = false;
    std::string error;
    if (!editor::readCourse(path, course, &missing, &error)) {
        if (missing || error.empty()) std::abort();
        return;
    }
    if (course.cells.size() != static_cast<std::size_t>(course.width) * course.height) std::abort();
    const std::string written = vorn::MapFile::write(course);
    const std::string read(reinterpret_cast<const char*>(data), size);
    if (written.size() != size || written.compare(4, std::string::npos, read, 4) != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startOnce();
    const std::string path = fuzzing::writeInput("input.map", data, size);
    fuzzing::exerciseMap(path);
    fuzzing::exerciseToolsMap(data, size);
    exerciseEditorRead(path, data, size);
    return 0;
}
