#include "Program.h"

#include <cstdio>

std::string programMessage(const std::string& line) { return std::string(kProgram) + ": " + line; }

void complain(const std::string& line) {
    std::fprintf(stderr, "%s\n", programMessage(line).c_str());
}

bool parseWholeNumber(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 9) return false;
    long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number < low || number > high) return false;
    value = static_cast<int>(number);
    return true;
}
