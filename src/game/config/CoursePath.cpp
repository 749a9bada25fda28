/*
 * Finds a course file by listing candidate paths in order of preference and taking the first that
 * the caller's isFile test accepts.
 */
#include "CoursePath.h"

#include <sys/stat.h>

namespace {

const char* const kMapExtension = ".map";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string firstFile(const std::vector<std::string>& candidates,
                      bool (*isFile)(const std::string&)) {
    for (const std::string& candidate : candidates) {
        if (!candidate.empty() && isFile(candidate)) return candidate;
    }
    return "";
}

}  // namespace

std::string findCourse(const std::string& given, const std::string& anchored,
                       bool (*isFile)(const std::string&)) {
    std::vector<std::string> candidates = {anchored, given};
    // "meadow" is also tried as "meadow.map", but "meadow.map" is never stretched to
    // "meadow.map.map".
    if (!endsWith(given, kMapExtension)) candidates.push_back(given + kMapExtension);
    return firstFile(candidates, isFile);
}

std::string findReplayCourse(const std::string& replayPath, const std::string& courseName,
                             bool (*isFile)(const std::string&)) {
    // With no name, "runs/a.replay" would otherwise give the candidate "runs/", which is just the
    // folder.
    if (courseName.empty()) return "";
    const std::size_t slash = replayPath.rfind('/');
    // "runs/a.replay" with the course "x.map" gives "runs/x.map".
    const std::string beside =
        slash == std::string::npos ? courseName : replayPath.substr(0, slash + 1) + courseName;
    return firstFile({beside, courseName}, isFile);
}
