// A ZIP archive from a stranger, opened in memory (libzip) and read no
// further than is safe. Opening checks every entry before any is read: no
// more than kMaxEntries; each a plain file (not a folder, a symbolic link or
// another special file) with a name that could not reach outside a folder
// (no "..", no leading "/", no drive letter, no backslash, no control
// character); no name twice; nothing encrypted; none declaring that it
// expands more than kMaxRatio times. Reading an entry counts the bytes as
// they come and stops at the first byte past what it declares or past the
// caller's limit, since the declared size can lie.
//
// Faults are a few words without the archive's name, the entry's name
// quoted in them ("the entry 'x/../y' has '..' in its name"); the caller
// puts the archive's name in front.
//
// Owns a copy of the archive's bytes and libzip's handle on them.
#ifndef PACKS_ZIP_ENTRIES_H
#define PACKS_ZIP_ENTRIES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace packs {

struct ZipEntry {
    std::string name;              // as the archive spells it, checked
    std::uint64_t size = 0;        // bytes it declares it expands to
    std::uint64_t packedSize = 0;  // bytes it takes in the archive
    std::uint64_t index = 0;       // libzip's
};

class ZipEntries {
public:
    static constexpr int kMaxEntries = 16;
    static constexpr std::uint64_t kMaxRatio = 100;  // expanded bytes per packed byte

    ZipEntries() = default;
    ~ZipEntries();
    ZipEntries(const ZipEntries&) = delete;
    ZipEntries& operator=(const ZipEntries&) = delete;

    // Opens the archive in bytes and checks its entries; false with *fault
    // ("not a ZIP archive", "cut short: ...", an entry's fault) otherwise.
    // Once only.
    bool open(const std::string& bytes, std::string* fault);

    const std::vector<ZipEntry>& list() const { return entries; }
    // The entry of that name; null when there is none.
    const ZipEntry* find(const std::string& name) const;

    // The entry's bytes, at most maxBytes: false with *fault when it declares
    // more than maxBytes ("... than the N bytes KIND can be"), gives more or
    // fewer bytes than it declares, or cannot be read (a checksum that does
    // not match, say). kind names what the entry holds: "a map".
    bool read(const ZipEntry& entry, std::size_t maxBytes, const std::string& kind,
              std::string& out, std::string* fault);

    // A name as a message may quote it: all but printable ASCII becomes '?'.
    static std::string shown(const std::string& name);
    // Why an entry of this name may not be unpacked; empty when it may.
    static std::string nameFault(const std::string& name);

private:
    bool checkEntry(std::uint64_t index, std::string* fault);

    std::string bytes;              // the archive; libzip reads it in place
    zip_t* archive = nullptr;       // owned
    std::vector<ZipEntry> entries;  // in the archive's order
};

}  // namespace packs

#endif
