/*
 * Turns a seed, difficulty and length into a course whose par is known. The row count is clamped
 * first, because the par band, the seeds and the drafts all depend on it. Each draft then goes
 * through the checker, and the first whose par lies in the band is returned; if none does, one
 * plain draft is drawn instead. The finished course can then be turned into map contents and file
 * bytes.
 */
#include "CourseGenerator.h"

#include <algorithm>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "Draft.h"

namespace generate {

namespace {

struct Named {
    Difficulty difficulty;
    const char* name;
};
const Named kNames[] = {
    {Difficulty::Easy, "easy"}, {Difficulty::Normal, "normal"}, {Difficulty::Hard, "hard"}};

// Each draft's seed: every field of the request and the draft's number go in,
// so another difficulty or length is another course, not a cut of this one.
std::uint64_t draftSeed(const Request& request, int draft) {
    // Rows stay below 1000 after clamping, so each pair of difficulty and length gets its own
    // number: hard with 200 rows gives 2 * 1000 + 200 = 2200.
    const std::uint64_t kind = static_cast<std::uint64_t>(request.difficulty) * 1000 +
                               static_cast<std::uint64_t>(request.rows);
    return deriveSeed(deriveSeed(request.seed, kind), static_cast<std::uint64_t>(draft));
}

// The checker's par for cells, or -1 when they cannot be finished.
int parOf(const std::vector<std::uint8_t>& cells, int rows) {
    rules::CourseCells course;
    course.set(kColumns, rows, cells);
    const check::Result result = check::checkCourse(course);
    // Every band starts at 0 or higher, so -1 makes the caller's range test reject an unfinishable
    // draft without a case of its own.
    return result.finishable ? static_cast<int>(result.crashes.size()) : -1;
}

}  // namespace

bool parseDifficulty(const std::string& name, Difficulty& difficulty) {
    for (const Named& named : kNames) {
        if (name == named.name) {
            difficulty = named.difficulty;
            return true;
        }
    }
    return false;
}

const char* difficultyName(Difficulty difficulty) {
    for (const Named& named : kNames) {
        if (named.difficulty == difficulty) return named.name;
    }
    return "normal";
}

ParBand parBand(Difficulty difficulty, int rows) {
    switch (difficulty) {
        case Difficulty::Easy:
            return {0, 0};
        case Difficulty::Normal:
            return {0, 1};
        case Difficulty::Hard:
            break;
    }
    return {hasRoomForDogleg(rows) ? 1 : 0, 5};
}

Course generateCourse(const Request& given) {
    Request request = given;
    request.rows = std::clamp(request.rows, kMinRows, kMaxRows);
    const ParBand band = parBand(request.difficulty, request.rows);
    Course course;
    course.rows = request.rows;
    for (int draft = 0; draft < kMaxDraws; ++draft) {
        Draft drawn = drawDraft(request, draftSeed(request, draft), false);
        course.draws += 1;
        const int par = parOf(drawn.cells, request.rows);
        if (par >= band.low && par <= band.high) {
            course.cells = std::move(drawn.cells);
            course.themeOfRow = std::move(drawn.themeOfRow);
            course.par = par;
            return course;
        }
    }
    // Number kMaxDraws - 1 is the last the loop tried, so its seed repeats that draft's ground.
    // The par is stored without being held against the band, and draws ends at 25.
    Draft drawn = drawDraft(request, draftSeed(request, kMaxDraws - 1), true);
    course.draws += 1;
    course.plain = true;
    course.par = parOf(drawn.cells, request.rows);
    course.cells = std::move(drawn.cells);
    course.themeOfRow = std::move(drawn.themeOfRow);
    return course;
}

vorn::MapContents toMap(const Course& course) {
    vorn::MapContents map;
    map.width = kColumns;
    map.height = course.rows;
    map.sheetName = kSheetName;
    map.cells = course.cells;
    return map;
}

std::string courseFile(const Course& course) { return vorn::MapFile::write(toMap(course)); }

}  // namespace generate
