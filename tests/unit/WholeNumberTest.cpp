// Whole numbers from text, as the command line, the settings file and the
// map tools all read them: digits only, within the bound, never overflowing;
// and the results file's hashes, hexadecimal digits of a fixed count.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "WholeNumber.h"

TEST(WholeNumberTest, DigitsWithinTheBoundAndNothingElse) {
    struct Case {
        const char* text;
        std::uint64_t high;
        bool taken;
        std::uint64_t value;
    };
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // Some rows are chosen to isolate one reason: 1e3 would fit its bound of 10000, so the letter
    // refuses it, and 18446744073709551616 is one past the 64-bit maximum, where unchecked
    // arithmetic would wrap to 0.
    const Case cases[] = {
        {"0", 255, true, 0},
        {"255", 255, true, 255},
        {"007", 255, true, 7},
        {"256", 255, false, 0},
        {"9", 5, false, 0},
        {"", 255, false, 0},
        {"+1", 255, false, 0},
        {"-1", 255, false, 0},
        {" 1", 255, false, 0},
        {"1 ", 255, false, 0},
        {"0x10", 255, false, 0},
        {"1e3", 10000, false, 0},
        {"4294967295", 4294967295u, true, 4294967295u},
        {"4294967296", 4294967295u, false, 0},
        {"18446744073709551615", most, true, most},
        {"18446744073709551616", most, false, 0},
        {"99999999999999999999999999", most, false, 0},
    };
    for (const Case& c : cases) {
        // A refused text must leave the caller's value alone; 12345 is no expected result in the
        // table, so a stray write shows.
        std::uint64_t value = 12345;
        EXPECT_EQ(parseWholeNumber(c.text, c.high, value), c.taken) << '"' << c.text << '"';
        EXPECT_EQ(value, c.taken ? c.value : 12345u) << '"' << c.text << '"';
    }
}

TEST(WholeNumberTest, IntsWithinTheirRange) {
    int value = -7;
    EXPECT_TRUE(parseWholeNumber("60", 0, 1000, value));
    EXPECT_EQ(value, 60);
    EXPECT_FALSE(parseWholeNumber("1001", 0, 1000, value));
    EXPECT_FALSE(parseWholeNumber("4", 5, 10, value));
    EXPECT_FALSE(parseWholeNumber("99999999999", 0, 1000, value));
    // Three refusals in a row, above the range, below it and beyond what a 32-bit int holds, and
    // the 60 read earlier still stands.
    EXPECT_EQ(value, 60);
}

TEST(WholeNumberTest, HexDigitsOfTheExactCountLowercaseOnly) {
    struct Case {
        const char* text;
        std::size_t digits;
        bool taken;
        std::uint32_t value;
    };
    // 0x1234ab is eight characters long, so the x and not the count rules it out. Nine zeros are
    // refused although their value is 0, since eight digits already fill 32 bits, and a count of 0
    // is refused even for the empty text that matches it.
    const Case cases[] = {
        {"0badf00d", 8, true, 0x0badf00du},
        {"ffffffff", 8, true, 0xffffffffu},
        {"00000000", 8, true, 0},
        {"7", 1, true, 7},
        {"0BADF00D", 8, false, 0},
        {"badf00d", 8, false, 0},
        {"0badf00d0", 8, false, 0},
        {"0x1234ab", 8, false, 0},
        {"0badf0 d", 8, false, 0},
        {"0badf00g", 8, false, 0},
        {"", 0, false, 0},
        {"000000000", 9, false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t value = 12345;
        EXPECT_EQ(parseHexDigits(c.text, c.digits, value), c.taken) << '"' << c.text << '"';
        EXPECT_EQ(value, c.taken ? c.value : 12345u) << '"' << c.text << '"';
    }
}
