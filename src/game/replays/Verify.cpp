/*
 * Plays steering through the rules alone and compares the end reached with the recorded one.
 * verifyReplay reads the replay, then the course, and matches the course's hash before playing, so
 * that a wrong course is reported as such and not as a missed end.
 */
#include "Verify.h"

#include "Replay.h"

PlayEnd playRules(const std::vector<rules::TickInput>& ticks, const rules::CourseCells& course) {
    rules::PlayState state;
    rules::Outcome outcome = rules::Outcome::Playing;
    // Steering left over once the rules end the play is not run, so the end reached then comes at
    // an earlier tick than the recorded one.
    for (std::size_t i = 0; i < ticks.size() && outcome == rules::Outcome::Playing; ++i) {
        outcome = rules::step(state, ticks[i], course);
    }
    return playEnd(outcome, state.tick, state.health);
}

bool reachesItsEnd(const replay::Replay& run, const rules::CourseCells& course, PlayEnd* played) {
    *played = playRules(run.ticks, course);
    return *played == run.end;
}

int verifyReplay(const std::string& replayPath, const std::string& coursePath, bool wholeCourse,
                 std::string* line) {
    replay::Replay recorded;
    if (!replay::readFile(replayPath, recorded, line)) return 1;
    rules::CourseCells course;
    const bool read =
        wholeCourse ? course.loadWhole(coursePath, line) : course.load(coursePath, line);
    if (!read) return 1;
    if (!replay::recordedOn(recorded, course.contentHash(), replayPath, coursePath, line)) {
        return 1;
    }
    PlayEnd played;
    if (!reachesItsEnd(recorded, course, &played)) {
        *line = replayPath + ": does not reach its recorded end: recorded " +
                describe(recorded.end) + ", played " + describe(played);
        return 1;
    }
    *line = describe(played);
    return 0;
}
