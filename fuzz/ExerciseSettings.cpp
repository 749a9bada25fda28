#include "ExerciseSettings.h"

#include <allegro.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerInput.h"
#include "Settings.h"

namespace fuzzing {

namespace {

const char* keymap(int scancode) {
    switch (scancode) {
        case KEY_A:
            return "a";
        case KEY_SPACE:
            return "space";
        case KEY_ESC:
            return "Escape";
        case KEY_F2:
            return "F2";
        default:
            return nullptr;
    }
}

// The "section.name = value" lines of the file written for s where the
// defaults' file has another line.
std::string changes(const Settings& s) {
    std::istringstream given(formatSettings(s));
    std::istringstream plain(formatSettings(Settings()));
    std::string section, line, defaultLine, answer;
    while (std::getline(given, line) && std::getline(plain, defaultLine)) {
        if (!line.empty() && line[0] == '[') section = line.substr(1, line.size() - 2);
        if (line == defaultLine) continue;
        answer += (answer.empty() ? "" : ", ") + section + "." + line;
    }
    return answer.empty() ? "the defaults" : answer;
}

// What each message says of its setting, after the file, the section and
// the name it repeats from the text; a run of the same counted once.
std::string faults(const std::vector<std::string>& messages) {
    std::string answer, last;
    int times = 0;
    auto said = [&] {
        if (times > 0)
            answer += " | " + last + (times > 1 ? " (" + std::to_string(times) + ")" : "");
    };
    for (const std::string& line : messages) {
        const std::size_t colon = line.rfind(": ");
        const std::string fault = colon == std::string::npos ? line : line.substr(colon + 2);
        if (fault != last) {
            said();
            last = fault;
            times = 0;
        }
        ++times;
    }
    said();
    return answer;
}

}  // namespace

std::string exerciseSettings(const std::string& text) {
    std::vector<std::string> messages;
    const Settings settings = parseSettings(text, "input.cfg", messages);
    if (messages.size() > 11) std::abort();
    for (const std::string& line : messages) {
        for (char c : line) {
            if (c < 0x20 || c >= 0x7f) std::abort();
        }
    }
    bindKeys(settings, keymap, "input.cfg", messages);

    std::vector<std::string> again;
    if (parseSettings(formatSettings(settings), "again.cfg", again) != settings) std::abort();
    if (!again.empty()) std::abort();

    return changes(settings) + faults(messages);
}

}  // namespace fuzzing
