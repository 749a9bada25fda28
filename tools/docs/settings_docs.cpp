// settings_docs: writes the settings list, made from the settings table,
// into the manual and the man page between their settings markers. Run by
// the settings-docs build target after a row of the table changes; a unit
// test fails until the committed documents are up to date.
#include <cstdio>
#include <string>

#include "FileBytes.h"
#include "SettingsReference.h"

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int rewrite(const std::string& path) {
    std::string text;
    vorn::ReadFault fault;
    if (!vorn::FileBytes::read(path, 1u << 20, text, &fault)) {
        std::fprintf(stderr, "settings_docs: %s: %s\n", path.c_str(), fault.text.c_str());
        return 1;
    }
    const DocFormat format = endsWith(path, ".md") ? DocFormat::Markdown : DocFormat::Roff;
    if (!withSettingsReference(text, format)) {
        std::fprintf(stderr, "settings_docs: %s: no settings markers\n", path.c_str());
        return 1;
    }
    std::string error;
    if (!vorn::FileBytes::writeAtomic(path, text, &error)) {
        std::fprintf(stderr, "settings_docs: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: settings_docs FILE.md|FILE.6.in...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) status |= rewrite(argv[i]);
    return status;
}
