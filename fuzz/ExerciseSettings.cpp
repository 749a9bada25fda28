#include "ExerciseSettings.h"

#include <allegro.h>

#include <cstdlib>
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

}  // namespace

void exerciseSettings(const std::string& text) {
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
}

}  // namespace fuzzing
