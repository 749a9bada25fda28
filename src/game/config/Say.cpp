/*
 * Writes lines to stderr through "%s", so percent signs in them print literally.
 */
#include "Say.h"

#include <cstdio>

void say(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

void complain(const std::string& line) { std::fprintf(stderr, "canyon-run: %s\n", line.c_str()); }
