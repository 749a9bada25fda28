#include "Verify.h"

#include "Replay.h"

PlayEnd playRules(const std::vector<rules::TickInput>& ticks, const rules::CourseCells& course) {
    rules::PlayState state;
    for (const rules::TickInput& input : ticks) {
        const rules::Outcome outcome = rules::step(state, input, course);
        if (outcome == rules::Outcome::Won) return {EndKind::Won, state.tick, state.health};
        if (outcome == rules::Outcome::Lost) return {EndKind::Lost, state.tick, state.health};
    }
    return {EndKind::Quit, state.tick, state.health};
}

std::string courseFileName(const std::string& coursePath) {
    const std::size_t slash = coursePath.find_last_of('/');
    return slash == std::string::npos ? coursePath : coursePath.substr(slash + 1);
}

int verifyReplay(const std::string& replayPath, const std::string& coursePath, std::string* line) {
    replay::Replay recorded;
    if (!replay::readFile(replayPath, recorded, line)) return 1;
    rules::CourseCells course;
    if (!course.load(coursePath, line)) return 1;
    if (recorded.courseHash != course.contentHash()) {
        *line = replayPath + ": recorded on another course (" + recorded.courseName + "), not on " +
                coursePath;
        return 1;
    }
    const PlayEnd played = playRules(recorded.ticks, course);
    if (played != recorded.end) {
        *line = replayPath + ": does not reach its recorded end: recorded " +
                describe(recorded.end) + ", played " + describe(played);
        return 1;
    }
    *line = describe(played);
    return 0;
}
