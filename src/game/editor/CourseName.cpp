/*
 * Checks course names and builds their paths; coursePath() checks nothing itself, so a name goes
 * through nameFault() first.
 */
#include "CourseName.h"

#include <algorithm>

namespace editor {

// Plain ranges keep the answer the same in every locale.
bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

std::string nameFault(const std::string& name) {
    // Tested first, because all_of is true for an empty name.
    if (name.empty()) return "A course needs a name.";
    if (static_cast<int>(name.size()) > kMaxNameLength) {
        return "A name has at most " + std::to_string(kMaxNameLength) + " characters.";
    }
    if (!std::all_of(name.begin(), name.end(), nameCharacter)) {
        return "A name may hold only letters, digits, - and _.";
    }
    return std::string();
}

std::string coursePath(const std::string& folder, const std::string& name) {
    return folder + "/" + name + ".map";
}

}  // namespace editor
