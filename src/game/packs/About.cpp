/*
 * Turns "key: value" text with a title, an author, a par and a hash into an About and back.
 * parseAbout has splitLines collect the values by key, then checks each one and stops at the first
 * fault. textFault judges a text and says what is wrong with it, while fitText forces a text into
 * shape, here to quote bad values in messages.
 */
#include "About.h"

#include <algorithm>
#include <map>

#include "CourseCells.h"
#include "Rules.h"
#include "WholeNumber.h"

namespace packs {

namespace {

// Bytes above 127 fail whether char is signed or not: they are either negative or too large. Tabs
// fail too.
bool printable(char c) { return c >= ' ' && c < 127; }

// The early return is needed because substr throws when its start is npos, as it is for empty or
// all-space text.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Always returns false, so a caller can report and leave in one statement; fault may be null.
bool fail(std::string* fault, const std::string& text) {
    if (fault != nullptr) *fault = text;
    return false;
}

// The "key: value" lines of text by key; false with *fault at the first
// line that is not one.
bool splitLines(const std::string& text, std::map<std::string, std::string>& values,
                std::string* fault) {
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(number) + ": ";
        // Comes after the carriage return is dropped, which would otherwise count as unprintable.
        if (!std::all_of(line.begin(), line.end(), printable)) {
            return fail(fault, where + "unprintable bytes");
        }
        if (trimmed(line).empty()) continue;
        // Only the first colon divides, so "title: Run: Two" gives the value "Run: Two".
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) return fail(fault, where + "not \"key: value\"");
        const std::string key = trimmed(line.substr(0, colon));
        // Unknown keys are collected as well: parseAbout ignores them, but a repeated one is still
        // a fault.
        if (!values.emplace(key, trimmed(line.substr(colon + 1))).second) {
            return fail(fault, where + "a second " + key + " line");
        }
    }
    return true;
}

}  // namespace

std::string textFault(const std::string& what, const std::string& value, std::size_t most) {
    if (!std::all_of(value.begin(), value.end(), printable)) {
        return what + " holds characters the game cannot show (plain ASCII only)";
    }
    if (value.size() > most) {
        return what + " is longer than " + std::to_string(most) + " characters";
    }
    if (trimmed(value) != value) return what + " starts or ends with a space";
    return std::string();
}

std::string fitText(const std::string& text, std::size_t most) {
    std::string out;
    for (char c : text) out += printable(c) ? c : '?';
    // Trimmed again because the cut can end on a space: "ab cd" cut to 3 is "ab ", which becomes
    // "ab".
    return trimmed(trimmed(out).substr(0, most));
}

bool parseAbout(const std::string& text, About& out, std::string* fault) {
    if (text.size() > kMaxAboutBytes) {
        return fail(fault, "larger than " + std::to_string(kMaxAboutBytes) + " bytes");
    }
    std::map<std::string, std::string> values;
    if (!splitLines(text, values, fault)) return false;
    // The author is left out here because it is optional; the lookup below then gives an empty
    // string.
    for (const char* key : {"title", "par", "hash"}) {
        if (values.count(key) == 0) return fail(fault, std::string("no ") + key + " line");
    }
    About about;
    about.title = values["title"];
    about.author = values["author"];
    std::string wrong = about.title.empty() ? "the title is empty"
                                            : textFault("the title", about.title, kMaxTitleChars);
    if (wrong.empty()) wrong = textFault("the author", about.author, kMaxAuthorChars);
    if (!wrong.empty()) return fail(fault, wrong);
    if (!parseWholeNumber(values["par"], 0, rules::kStartHealth - 1, about.par)) {
        return fail(fault, "the par '" + fitText(values["par"], 16) +
                               "' is not a number of crashes from 0 to " +
                               std::to_string(rules::kStartHealth - 1));
    }
    if (!parseHexDigits(values["hash"], 8, about.hash)) {
        return fail(fault, "the hash '" + fitText(values["hash"], 16) +
                               "' is not eight lowercase hex digits");
    }
    // Assigned only after every check has passed, so a failed parse leaves the caller's About as
    // it was.
    out = about;
    return true;
}

// Writes the values as they stand, without checking them; parseAbout reads the text back only if
// they keep its limits.
std::string formatAbout(const About& about) {
    std::string text = "title: " + about.title + "\n";
    if (!about.author.empty()) text += "author: " + about.author + "\n";
    text += "par: " + std::to_string(about.par) + "\n";
    text += "hash: " + rules::hashText(about.hash) + "\n";
    return text;
}

}  // namespace packs
