// The settings list of the manual (markdown) and of the man page (roff),
// made from the settings table, so that the docs never drift from what the
// game reads. Each document holds its list between two marker lines; the
// settings-docs build target writes the lists in, and a test holds the
// committed documents to the table.
#ifndef SETTINGS_REFERENCE_H
#define SETTINGS_REFERENCE_H

#include <string>

enum class DocFormat { Markdown, Roff };

// Every setting with its section, values, defaults and help.
std::string settingsReference(DocFormat format);

// text with the lines between its markers replaced by the list; false (text
// unchanged) when text does not hold both markers in order.
bool withSettingsReference(std::string& text, DocFormat format);

#endif
