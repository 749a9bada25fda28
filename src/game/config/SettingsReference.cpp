/*
 * Builds the settings list as Markdown or roff text and splices it into a document. Both builders
 * walk settingRows() in table order and share valuesOf() and defaultsOf() or the same row fields,
 * so a changed row shows up in either format. withSettingsReference() finds the marker lines, then
 * replaces only what lies between them, so it can be run on the same document again.
 */
#include "SettingsReference.h"

#include <cstring>

#include "Settings.h"

namespace {

// A row with low 1, high 4 and zeroWord "auto" gives "1 to 4, or auto". A Switch row with a
// falseWord must have a trueWord too, since only the first is tested for null.
std::string valuesOf(const SettingRow& row) {
    switch (row.type) {
        case SettingType::Switch:
            if (row.falseWord != nullptr) {
                return std::string(row.falseWord) + " or " + row.trueWord;
            }
            return "yes or no";
        case SettingType::Number: {
            std::string values = std::to_string(row.low) + " to " + std::to_string(row.high);
            if (row.zeroWord != nullptr) values += std::string(", or ") + row.zeroWord;
            return values;
        }
        case SettingType::Key:
            return "a key name";
    }
    return "";
}

// The front end's default is added only when its text differs. Both defaults must be set in every
// row, as strcmp cannot take null.
std::string defaultsOf(const SettingRow& row) {
    std::string text = std::string("default ") + row.plainDefault;
    if (std::strcmp(row.plainDefault, row.frontEndDefault) != 0) {
        text += std::string("; the front end's ") + row.frontEndDefault;
    }
    return text;
}

// A roff line must not start with a dot or a quote, and a minus is a hyphen
// unless escaped.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '-' || c == '\\') out += '\\';
        out += c;
    }
    // \& prints nothing but takes the first place on the line, so the dot or quote after it is
    // read as text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

std::string markdown() {
    std::string text = "```ini\n";
    const char* section = "";
    for (const SettingRow& row : settingRows()) {
        // A heading is written when the section changes, so the rows of one section must stand
        // together in the table or its heading comes twice. The empty first value also keeps a
        // blank line from opening the block.
        if (std::strcmp(section, row.section) != 0) {
            text += std::string(section[0] == '\0' ? "" : "\n") + "[" + row.section + "]\n";
            section = row.section;
        }
        text += std::string("# ") + row.help + " (" + valuesOf(row) + ")\n";
        text += std::string(row.name) + " = " + row.plainDefault + "\n";
    }
    text += "```\n\nThe front end (`--menu`) starts from other defaults where the file is silent:";
    const char* separator = " ";
    for (const SettingRow& row : settingRows()) {
        if (std::strcmp(row.plainDefault, row.frontEndDefault) == 0) continue;
        text += std::string(separator) + "`" + row.name + " = " + row.frontEndDefault + "`";
        separator = ", ";
    }
    return text + ".\n";
}

std::string roffList() {
    std::string text;
    for (const SettingRow& row : settingRows()) {
        text += ".TP\n.B \"[" + std::string(row.section) + "] " + roff(row.name) + "\"\n";
        // The whole line is escaped once, after joining; escaping a part beforehand would double
        // its backslashes.
        text += roff(valuesOf(row) + " (" + defaultsOf(row) + "): " + row.help + ".") + "\n";
    }
    return text;
}

// The markers, each a whole line.
const char* beginMarker(DocFormat format) {
    return format == DocFormat::Markdown ? "<!-- settings:begin -->\n" : ".\\\" settings:begin\n";
}

const char* endMarker(DocFormat format) {
    return format == DocFormat::Markdown ? "<!-- settings:end -->\n" : ".\\\" settings:end\n";
}

}  // namespace

std::string settingsReference(DocFormat format) {
    return format == DocFormat::Markdown ? markdown() : roffList();
}

bool withSettingsReference(std::string& text, DocFormat format) {
    const std::string begin = beginMarker(format);
    const std::size_t from = text.find(begin);
    if (from == std::string::npos) return false;
    const std::size_t start = from + begin.size();
    // Searching from the end of the begin marker passes over an end marker that stands before it.
    // Both searches come before the replacement, so a failure leaves text untouched.
    const std::size_t end = text.find(endMarker(format), start);
    if (end == std::string::npos) return false;
    text.replace(start, end - start, settingsReference(format));
    return true;
}
