// How the program names itself: every line it writes for the player on
// stderr starts with its name, as command-line tools do, and the usage and
// version texts use the same name.
#ifndef PROGRAM_H
#define PROGRAM_H

#include <cstddef>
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

// Text from a file the player or a stranger wrote, safe to print on a
// terminal: every byte outside printable ASCII becomes '?', and past
// `limit` characters the rest is "...". Paths are printed whole (no limit):
// a path cut in the middle names no file.
std::string printable(const std::string& text, std::size_t limit = std::string::npos);

#endif
