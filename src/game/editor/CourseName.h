// What a course of the player's own may be called, and where it then lives:
// NAME.map in the player's courses folder. A name is what the title lists,
// so it is kept to what any file system and any font show alike.
#ifndef EDITOR_COURSE_NAME_H
#define EDITOR_COURSE_NAME_H

#include <string>

namespace editor {

const int kMaxNameLength = 31;  // characters

// Whether c may stand in a course's name: a letter or a digit of ASCII, '-'
// or '_'.
bool nameCharacter(char c);

// Why name cannot be a course's name, in a sentence for the player ("A name
// has at most 31 characters."); empty when it can.
std::string nameFault(const std::string& name);

// folder/NAME.map.
std::string coursePath(const std::string& folder, const std::string& name);

}  // namespace editor

#endif
