/*
 * Checks the guard that screens XML text before TinyXML parses it. A table of texts runs through
 * XmlGuard::parse with small limits, and each must either pass or be refused with a matching fault
 * and an empty document. A second test covers texts that get through: line ends are folded, and
 * malformed markup is left to the document's own error state.
 */
#include <gtest/gtest.h>

#include <string>

#include "XmlGuard.h"

using vorn::XmlGuard;
using vorn::XmlLimits;

namespace {

// At most 1000 bytes and 4 levels of nesting, small enough for short test texts to cross; the
// fault messages below quote both.
const XmlLimits kLimits{1000, 4};

std::string nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<a>";
    for (int i = 0; i < levels; ++i) text += "</a>";
    return text;
}

}  // namespace

TEST(XmlGuard, RefusesWhatTheParserWouldMishandle) {
    const std::string euro = "\xE2\x82\xAC";
    // Offsets count bytes from 0, byte order mark included: 3 for the mark, 14 up to the opening
    // quote and 6 for two euro signs put the cut character at 23.
    const struct {
        const char* what;
        std::string text;
        const char* fault;  // "" when it passes
    } cases[] = {
        {"plain", "<a b=\"c\"/>", ""},
        {"whole characters", "\xEF\xBB\xBF<a b=\"" + euro + "\xF0\x9F\x98\x80\"/>", ""},
        {"cut after its first byte", "\xEF\xBB\xBF<sprite name=\"" + euro + euro + "\xE2",
         "is not UTF-8 text (a broken character at offset 23)"},
        {"cut in the middle", "<a>" + euro.substr(0, 2) + "</a>",
         "is not UTF-8 text (a broken character at offset 3)"},
        {"a stray continuation byte", "<a>\x80</a>", "a broken character at offset 3"},
        {"Latin-1", "<a>caf\xE9</a>", "a broken character at offset 6"},
        {"a byte no character starts with", "<a>\xFF</a>", "a broken character at offset 3"},
        {"a NUL", std::string("<a>\0</a>", 8), "has a NUL byte at offset 3"},
        {"as deep as allowed", nested(4), ""},
        {"one level deeper", nested(5), "nests elements more than 4 levels deep"},
        {"tags in comments, CDATA and values do not count",
         "<a><b><c><!--<x><x>--><![CDATA[<x><x>]]><d v=\"/>\"/></c></b></a>", ""},
        {"a quoted '/>' does not close", "<a><b><c><d v=\"/>\"><e v='/>'>", "more than 4 levels"},
        {"too large", std::string(1001, ' '), "is larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        TiXmlDocument document;
        std::string fault;
        const bool passed =
            XmlGuard::parse(c.text, kLimits, TIXML_DEFAULT_ENCODING, document, &fault);
        EXPECT_EQ(passed, std::string(c.fault).empty()) << c.what;
        if (!passed) {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
            EXPECT_EQ(document.RootElement(), nullptr) << c.what << ": nothing parsed";
        }
    }
}

TEST(XmlGuard, ParsesWithLineEndsFoldedAsTheFileLoaderDoes) {
    TiXmlDocument document;
    ASSERT_TRUE(XmlGuard::parse("<a v=\"one\r\ntwo\rthree\"/>", kLimits, TIXML_ENCODING_UTF8,
                                document, nullptr));
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->Attribute("v"), "one\ntwo\nthree");
    // The parser's own verdict stays the caller's to read.
    TiXmlDocument broken;
    // The b element is never closed, yet parse returns true: the result only says that the guard
    // let the text through to the parser.
    ASSERT_TRUE(XmlGuard::parse("<a><b></a>", kLimits, TIXML_ENCODING_UTF8, broken, nullptr));
    EXPECT_TRUE(broken.Error());
}
