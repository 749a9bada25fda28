/*
 * Writes the program's lines to stderr and turns text into printable ASCII.
 */
#include "Program.h"

#include <cstdio>

std::string programMessage(const std::string& line) { return std::string(kProgram) + ": " + line; }

void complain(const std::string& line) {
    std::fprintf(stderr, "%s\n", programMessage(line).c_str());
}

void say(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

std::string printable(const std::string& text, std::size_t limit) {
    std::string out;
    for (char c : text) {
        // Tested before adding, so with limit 3 "abc" stays whole and "abcd" gives "abc...".
        if (out.size() >= limit) return out + "...";
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return out;
}
