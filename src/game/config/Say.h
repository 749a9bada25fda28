// The program's lines on stderr: each one its own line, a fault with the
// program's name before it.
#ifndef SAY_H
#define SAY_H

#include <string>
#include <vector>

// Lines already complete (with the program's name where they need it).
void say(const std::vector<std::string>& lines);
// "canyon-run: " and the line.
void complain(const std::string& line);

#endif
