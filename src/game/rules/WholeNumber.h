// Whole numbers read from text, the one way the game and its tools read
// them: plain decimal digits only (no sign, no spaces, no base prefix, no
// exponent), leading zeros allowed, and never an overflow however many
// digits come. Numbers written as a fixed count of hexadecimal digits (the
// course hashes in the results file) are read here too.
#ifndef WHOLE_NUMBER_H
#define WHOLE_NUMBER_H

#include <cstddef>
#include <cstdint>
#include <string>

// True with value set when text is a whole number of at most high; false
// leaves value as it was.
bool parseWholeNumber(const std::string& text, std::uint64_t high, std::uint64_t& value);

// The same within [low, high] (0 <= low <= high), for an int.
bool parseWholeNumber(const std::string& text, int low, int high, int& value);

// True with value set when text is exactly digits (1..8) lowercase
// hexadecimal digits, no prefix; false leaves value as it was.
bool parseHexDigits(const std::string& text, std::size_t digits, std::uint32_t& value);

#endif
