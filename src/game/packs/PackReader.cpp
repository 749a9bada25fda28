/*
 * Checks a pack in memory, step by step, and hands it over only when the steps have passed.
 * readPack loads a file of bounded size, and readPackBytes opens the archive and runs the
 * PackParts methods in a fixed order over one shared Pack and one CourseCells. readCourse has to
 * come first: it fills the cells and the sheet name that later steps work from. The first fault
 * ends the chain and becomes the error line, except that readRunBytes turns a bad run into a note.
 */
#include "PackReader.h"

#include <algorithm>
#include <cctype>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "FileBytes.h"
#include "MapFile.h"
#include "Verify.h"
#include "ZipEntries.h"

namespace packs {

namespace {

bool fail(std::string* fault, const std::string& text) {
    if (fault != nullptr) *fault = text;
    return false;
}

bool fail(std::string* error, const std::string& path, const std::string& fault) {
    return fail(error, ZipEntries::shown(path) + ": " + fault);
}

bool endsWith(const std::string& text, const std::string& end) {
    // The three-iterator equal below reads end.size() characters of text, so a shorter text must
    // be turned away first.
    if (text.size() < end.size()) return false;
    return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// What the reader is after in a pack, once its archive has opened.
class PackParts {
public:
    // Keeps references, so zip, pack and path must outlive it.
    PackParts(ZipEntries& zip, Pack& pack, const std::string& path)
        : zip(zip), pack(pack), path(path) {}

    bool readCourse(std::string* fault);
    bool readSheet(std::string* fault);
    bool readAbout(std::string* fault);
    bool checkCourse(std::string* fault);
    bool readRun(std::string* fault);
    void readRunBytes(const std::string& bytes);

private:
    ZipEntries& zip;
    Pack& pack;
    const std::string& path;  // for the notes
    rules::CourseCells cells;
};

bool PackParts::readCourse(std::string* fault) {
    const ZipEntry* entry = zip.find(kCourseEntry);
    if (entry == nullptr) return fail(fault, std::string("no ") + kCourseEntry + " in it");
    if (!zip.read(*entry, vorn::MapFile::kMaxBytes, "a map", pack.course, fault)) return false;
    std::string why;
    // The not-a-map check of MapFile, once it has one, goes here too.
    if (!vorn::MapFile::exact(pack.course, &why)) {
        return fail(fault, std::string(kCourseEntry) + ": " + why);
    }
    cells.read(pack.course);
    if (cells.getWidthCells() == 0 || cells.getRows() == 0) {
        return fail(fault, std::string(kCourseEntry) + ": an empty course (" +
                               std::to_string(cells.getWidthCells()) + " x " +
                               std::to_string(cells.getRows()) + " cells)");
    }
    pack.sheetName = cells.getSheetName();
    // The name becomes part of a path when the pack is installed, so it is checked before it is
    // used to find or store anything.
    const std::string sheetWrong = sheetNameFault(pack.sheetName);
    if (!sheetWrong.empty()) return fail(fault, std::string(kCourseEntry) + ": " + sheetWrong);
    return true;
}

bool PackParts::readSheet(std::string* fault) {
    const ZipEntry* entry = zip.find(pack.sheetName);
    if (entry == nullptr) return true;  // the game's own
    if (!zip.read(*entry, kMaxSheetBytes, "a tile sheet", pack.sheet, fault)) return false;
    // Refused because an empty pack.sheet already means that the pack has no sheet and the map
    // uses the game's own.
    if (pack.sheet.empty()) return fail(fault, "the tile sheet '" + pack.sheetName + "' is empty");
    return true;
}

bool PackParts::readAbout(std::string* fault) {
    const ZipEntry* entry = zip.find(kAboutEntry);
    if (entry == nullptr) return fail(fault, std::string("no ") + kAboutEntry + " in it");
    std::string text;
    if (!zip.read(*entry, kMaxAboutBytes, "an about.txt", text, fault)) return false;
    std::string why;
    if (!parseAbout(text, pack.about, &why)) {
        return fail(fault, std::string(kAboutEntry) + ": " + why);
    }
    return true;
}

bool PackParts::checkCourse(std::string* fault) {
    const std::uint32_t hash = cells.contentHash();
    // Ties about.txt to this very map, so that about.hash can later stand for the course when it
    // is looked up and its run is kept.
    if (pack.about.hash != hash) {
        return fail(fault, std::string(kAboutEntry) + " gives the course's hash as " +
                               rules::hashText(pack.about.hash) + ", but it is " +
                               rules::hashText(hash));
    }
    const check::Result result = check::checkCourse(cells);
    if (!result.finishable) return fail(fault, "the course cannot be finished: no run wins it");
    // What about.txt said is replaced: with "par: 5" there and two crashes in the checker's
    // result, par becomes 2.
    pack.about.par = static_cast<int>(result.crashes.size());
    return true;
}

bool PackParts::readRun(std::string* fault) {
    const ZipEntry* entry = zip.find(kRunEntry);
    if (entry == nullptr) return true;
    std::string bytes;
    // An entry the archive cannot deliver, or one over the limit, still refuses the whole pack;
    // only what the run contains is judged more mildly.
    if (!zip.read(*entry, replay::kMaxFileBytes, "a replay", bytes, fault)) return false;
    readRunBytes(bytes);
    return true;
}

// A run that does not fit is left out with a note; the course stays.
void PackParts::readRunBytes(const std::string& bytes) {
    replay::Replay run;
    // Stays empty while the run passes, and decides the outcome at the end. decode comes first
    // because the other tests need a decoded run, and the course hash is compared before the run
    // is played. recordedOn is handed this string for its own reason, so its branch is empty.
    std::string why;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    PlayEnd played;
    if (!replay::decode(data, bytes.size(), run, &why)) {
        why = std::string(kRunEntry) + ": " + why;
    } else if (run.end.kind == EndKind::Quit) {
        why = "it was quit, not finished";
    } else if (!replay::recordedOn(run, cells.contentHash(), kRunEntry, "this pack's course",
                                   &why)) {
    } else if (!reachesItsEnd(run, cells, &played)) {
        why = std::string(kRunEntry) + ": does not reach its recorded end here: recorded " +
              describe(run.end) + ", played " + describe(played);
    }
    if (why.empty()) {
        pack.hasRun = true;
        pack.run = run;
        return;
    }
    pack.notes.push_back(ZipEntries::shown(path) + ": the maker's run is left out: " + why);
}

}  // namespace

std::string packName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The extension matches in either case, so Doom.CANYON gives Doom. A file called just .canyon
    // keeps its name, as nothing would be left otherwise.
    if (endsWith(name, kPackExtension) && name.size() > std::string(kPackExtension).size()) {
        name.resize(name.size() - std::string(kPackExtension).size());
    }
    return name;
}

std::string sheetNameFault(const std::string& name) {
    const std::string quoted = "the tile sheet name '" + ZipEntries::shown(name) + "'";
    if (name.empty()) return "the course names no tile sheet";
    // Spaces, control characters and bytes past ASCII fail whether char is signed or not: a
    // negative one is not above the space, an unsigned one is not below 127.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 127 && c != '/' && c != '\\' && c != ':';
    });
    if (!plain || name[0] == '.') return quoted + " is not a plain file name";
    // This also keeps the sheet apart from course.map, about.txt and best.replay, none of which
    // has such an ending.
    if (!endsWith(name, ".bmp") && !endsWith(name, ".pcx") && !endsWith(name, ".png")) {
        return quoted + " is not a .bmp, .pcx or .png picture";
    }
    return std::string();
}

bool readPack(const std::string& path, Pack& out, std::string* error) {
    std::string bytes;
    vorn::ReadFault fault;
    if (!vorn::FileBytes::read(path, kMaxPackBytes, bytes, &fault)) {
        const bool large = fault.kind == vorn::ReadFault::TooLarge;
        return fail(error, path,
                    large ? "larger than " + std::to_string(kMaxPackBytes) +
                                " bytes, more than a course pack can be"
                          : fault.text);
    }
    return readPackBytes(path, bytes, out, error);
}

bool readPackBytes(const std::string& path, const std::string& bytes, Pack& out,
                   std::string* error) {
    // Filled on the side and moved to out at the end, so a refused pack leaves out as it was.
    Pack pack;
    pack.name = packName(path);
    ZipEntries zip;
    PackParts parts(zip, pack, path);
    std::string fault;
    const bool read = zip.open(bytes, &fault) && parts.readCourse(&fault) &&
                      parts.readSheet(&fault) && parts.readAbout(&fault) &&
                      parts.checkCourse(&fault) && parts.readRun(&fault);
    if (!read) return fail(error, path, fault);
    out = std::move(pack);
    return true;
}

}  // namespace packs
