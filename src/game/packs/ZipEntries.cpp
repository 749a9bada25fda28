/*
 * Opens a ZIP archive held in memory through libzip and hands out its entries by name. open() must
 * come first: it copies the bytes, gets libzip's handle on them and puts the entries through
 * checkEntry(), which fills the list that find() searches, stopping at the first fault. read()
 * then unpacks one listed entry, holding it to the size it declares. Faults go back through
 * fail(), whose false the callers return as their own.
 */
#include "ZipEntries.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <set>

namespace packs {

namespace {

const std::uint8_t kDosFolder = 0x10;  // the folder bit of a DOS attribute byte
const char kLocalHeader[] = "PK\x03\x04";
const std::size_t kChunk = 16384;
const std::size_t kShortestZip = 22;  // the end-of-directory record alone

bool fail(std::string* fault, const std::string& text) {
    if (fault != nullptr) *fault = text;
    return false;
}

std::string quoted(const std::string& name) { return "'" + ZipEntries::shown(name) + "'"; }

// A name may be UTF-8, but no control character of ASCII.
bool printable(char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; }

// Unix modes are kept by Unix and macOS archivers alone; the others keep DOS attributes.
bool keepsUnixMode(std::uint8_t system) {
    return system == ZIP_OPSYS_UNIX || system == ZIP_OPSYS_OS_X;
}

// Dividing first keeps the product from overflowing: a packed size above that quotient allows more
// than 64 bits can state, so no size exceeds it. With a ratio of 100, 50 packed bytes may declare
// 5000 but not 5001, and zero packed bytes only zero.
bool expandsTooMuch(std::uint64_t size, std::uint64_t packed) {
    if (packed > UINT64_MAX / ZipEntries::kMaxRatio) return false;
    return size > packed * ZipEntries::kMaxRatio;
}

std::string openFault(int code, const std::string& bytes) {
    if (code == ZIP_ER_NOZIP) {
        // A ZIP starts with an entry and ends with its directory: a start
        // without an end was cut short.
        const bool starts = bytes.compare(0, 4, kLocalHeader) == 0;
        return starts ? "cut short: the end of the archive is missing" : "not a ZIP archive";
    }
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini() releases it.
    const std::string text = std::string("damaged: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string readFault(zip_file_t* file) {
    zip_error_t* error = zip_file_get_error(file);
    if (zip_error_code_zip(error) == ZIP_ER_CRC) return "is damaged: its checksum does not match";
    return std::string("cannot be read: ") + zip_error_strerror(error);
}

}  // namespace

ZipEntries::~ZipEntries() {
    // Discarding closes the handle without writing anything back. This runs before the members are
    // destroyed, so the bytes libzip reads in place outlive the handle.
    if (archive != nullptr) zip_discard(archive);
}

std::string ZipEntries::shown(const std::string& name) {
    std::string out;
    for (char c : name) out += c >= ' ' && c < 127 ? c : '?';
    return out;
}

std::string ZipEntries::nameFault(const std::string& name) {
    if (name.empty()) return "an entry has no name";
    if (!std::all_of(name.begin(), name.end(), printable)) {
        return "the entry " + quoted(name) + " has unprintable bytes in its name";
    }
    if (name[0] == '/') return "the entry " + quoted(name) + " is an absolute path";
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
        return "the entry " + quoted(name) + " starts with a drive letter";
    }
    if (name.find('\\') != std::string::npos) {
        return "the entry " + quoted(name) + " has a backslash in its name";
    }
    // With a slash at both ends, one search finds '..' as the first, middle, last or sole part:
    // 'a/..' becomes '/a/../' and is refused, while 'a..b' becomes '/a..b/' and passes.
    const std::string framed = "/" + name + "/";
    if (framed.find("/../") != std::string::npos) {
        return "the entry " + quoted(name) + " has '..' in its name";
    }
    return std::string();
}

bool ZipEntries::open(const std::string& from, std::string* fault) {
    bytes = from;
    // libzip takes no bytes at all for an archive of no entries.
    if (bytes.size() < kShortestZip) return fail(fault, openFault(ZIP_ER_NOZIP, bytes));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays this object's and must not change
    // while the handle is open.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        // zip_open_from_source() takes over the source only when it succeeds; after a failure it
        // is still ours to free.
        if (source != nullptr) zip_source_free(source);
        return fail(fault, openFault(code, bytes));
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > kMaxEntries) {
        return fail(fault, std::to_string(count) + " entries, more than the " +
                               std::to_string(kMaxEntries) + " a course pack may hold");
    }
    std::set<std::string> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        if (!checkEntry(static_cast<std::uint64_t>(i), fault)) return false;
        if (!seen.insert(entries.back().name).second) {
            return fail(fault, "two entries are named " + quoted(entries.back().name));
        }
    }
    return true;
}

bool ZipEntries::checkEntry(std::uint64_t index, std::string* fault) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    const zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
    // The raw flag gives the name as stored, without conversion to another encoding, so the checks
    // below see the archive's own bytes. A field of stat means something only where its valid bit
    // is set.
    if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0 ||
        (stat.valid & needed) != needed) {
        return fail(fault, "damaged: entry " + std::to_string(index + 1) + " cannot be read");
    }
    const std::string name = stat.name;
    if (name.empty()) return fail(fault, "an entry has no name");
    std::uint8_t system = 0;
    std::uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
    // The upper 16 bits of the attributes hold the Unix mode, and S_IFMT keeps its file type:
    // 0100644 leaves S_IFREG, 0120777 leaves S_IFLNK. Zero means that no type is known, and the
    // entry is not refused for that.
    const unsigned mode = keepsUnixMode(system) ? (attributes >> 16) & S_IFMT : 0;
    if (name.back() == '/' || mode == S_IFDIR || (attributes & kDosFolder) != 0) {
        return fail(fault, "the entry " + quoted(name) + " is a folder");
    }
    if (mode == S_IFLNK) return fail(fault, "the entry " + quoted(name) + " is a symbolic link");
    if (mode != 0 && mode != S_IFREG) {
        return fail(fault, "the entry " + quoted(name) + " is not a plain file");
    }
    const std::string nameWrong = nameFault(name);
    if (!nameWrong.empty()) return fail(fault, nameWrong);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        return fail(fault, "the entry " + quoted(name) + " is encrypted");
    }
    if (expandsTooMuch(stat.size, stat.comp_size)) {
        return fail(fault, "the entry " + quoted(name) + " expands more than " +
                               std::to_string(kMaxRatio) + " times (" + std::to_string(stat.size) +
                               " bytes from " + std::to_string(stat.comp_size) + ")");
    }
    entries.push_back({name, stat.size, stat.comp_size, index});
    return true;
}

const ZipEntry* ZipEntries::find(const std::string& name) const {
    for (const ZipEntry& entry : entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

bool ZipEntries::read(const ZipEntry& entry, std::size_t maxBytes, const std::string& kind,
                      std::string& out, std::string* fault) {
    out.clear();
    const std::string named = "the entry " + quoted(entry.name);
    if (entry.size > maxBytes) {
        return fail(fault, named + " declares " + std::to_string(entry.size) +
                               " bytes, more than the " + std::to_string(maxBytes) + " " + kind +
                               " can be");
    }
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (file == nullptr) {
        return fail(fault, named + " cannot be read: " + zip_strerror(archive));
    }
    // One byte past what it declares tells an entry that lies from one that ends.
    const std::size_t limit = static_cast<std::size_t>(entry.size) + 1;
    char chunk[kChunk];
    zip_int64_t got = 0;
    // Of an entry that declares 20000 bytes, the first read asks for 16384 and the second for
    // 3617, one more than is due. If they give 20000 in all, a last read for one byte returns 0;
    // reaching the end is also when libzip compares the checksum.
    do {
        got = zip_fread(file, chunk, std::min(sizeof chunk, limit - out.size()));
        if (got > 0) out.append(chunk, static_cast<std::size_t>(got));
    } while (got > 0 && out.size() < limit);
    // Taken before the close, since the error belongs to the open file. It goes ahead of the
    // counts below, or a failed read would be reported as an entry that is too short.
    const std::string broken = got < 0 ? readFault(file) : std::string();
    zip_fclose(file);
    std::string wrong;
    if (!broken.empty()) {
        wrong = named + " " + broken;
    } else if (out.size() > entry.size) {
        wrong = named + " gives more bytes than the " + std::to_string(entry.size) + " it declares";
    } else if (out.size() < entry.size) {
        wrong = named + " gives only " + std::to_string(out.size()) + " of the " +
                std::to_string(entry.size) + " bytes it declares";
    }
    if (wrong.empty()) return true;
    // Bytes gathered before the fault are dropped, so the caller is not left with part of an
    // entry.
    out.clear();
    return fail(fault, wrong);
}

}  // namespace packs
