/*
 * Reads digits strictly from left to right, and writes the result only after the whole text has
 * passed.
 */
#include "WholeNumber.h"

bool parseWholeNumber(const std::string& text, std::uint64_t high, std::uint64_t& value) {
    if (text.empty()) return false;
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests number * 10 + digit > high without computing it, so nothing can wrap; digit > high
        // goes first to keep high - digit from going below zero. With high 255 and 25 read, a 6
        // gives 25 > 24 and is refused, a 5 gives 255.
        if (digit > high || number > (high - digit) / 10) return false;
        number = number * 10 + digit;
    }
    value = number;
    return true;
}

bool parseWholeNumber(const std::string& text, int low, int high, int& value) {
    std::uint64_t number = 0;
    // A negative high must stop here, since the cast would make it a huge limit.
    if (high < 0 || !parseWholeNumber(text, static_cast<std::uint64_t>(high), number)) return false;
    if (number < static_cast<std::uint64_t>(low < 0 ? 0 : low)) return false;
    value = static_cast<int>(number);
    return true;
}

bool parseHexDigits(const std::string& text, std::size_t digits, std::uint32_t& value) {
    if (digits < 1 || digits > 8 || text.size() != digits) return false;
    std::uint32_t number = 0;
    for (char c : text) {
        const bool decimal = c >= '0' && c <= '9';
        if (!decimal && !(c >= 'a' && c <= 'f')) return false;
        number = number << 4 | static_cast<std::uint32_t>(decimal ? c - '0' : c - 'a' + 10);
    }
    value = number;
    return true;
}
