// How the program names itself: every line it writes for the player on
// stderr starts with its name, as command-line tools do, and the usage and
// version texts use the same name.
#ifndef PROGRAM_H
#define PROGRAM_H

#include <string>
#include <vector>

const char* const kProgram = "canyon-run";

// "canyon-run: " and the line, without a newline.
std::string programMessage(const std::string& line);

// Writes programMessage(line) and a newline to stderr.
void complain(const std::string& line);

// Lines already complete (with the program's name where they need it), one
// a line on stderr.
void say(const std::vector<std::string>& lines);

#endif
