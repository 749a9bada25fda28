#include "Program.h"

#include <cstdio>

std::string programMessage(const std::string& line) { return std::string(kProgram) + ": " + line; }

void complain(const std::string& line) {
    std::fprintf(stderr, "%s\n", programMessage(line).c_str());
}

void say(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}
