/*
 * Puts the course of a checked pack on disk unless a course with the same content hash is found
 * first, then keeps the maker's run under that hash. installPack asks courseWithHash; without a
 * match, copyCourse has an Unpacking write the files into a hidden folder and move them to the
 * first free name. unpack must come before moveIn, and the destructor clears away what was not
 * moved. The EEXIST that renameNew leaves in errno is what sends moveIn on to the next suffix, so
 * errno must reach it unchanged.
 */
#include "PackInstall.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "CourseCells.h"
#include "CourseFolder.h"
#include "FileBytes.h"
#include "Replay.h"
#include "ZipEntries.h"

namespace fs = std::filesystem;

namespace packs {

namespace {

const std::size_t kMaxNameChars = 40;
const int kMaxSuffix = 99;  // name-2 .. name-99, then the pack is refused

bool fail(std::string* error, const std::string& text) {
    if (error != nullptr) *error = text;
    return false;
}

bool nameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string(" -_.,+'()").find(c) != std::string::npos;
}

std::string stemOf(const std::string& path) { return fs::path(path).stem().string(); }

// rename that never replaces what is at to: false with errno EEXIST then.
bool renameNew(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // EINVAL and ENOSYS say that the file system or the kernel lacks the flag; other errors,
    // EEXIST among them, go to the caller as they are.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: look first, as well as it can be done.
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(to, ignored))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// The course of the folder, or a known one, with this hash; empty when none.
std::string courseWithHash(const PackPlaces& places, std::uint32_t hash) {
    // Known courses are tried first, so a match among them wins over one in the courses folder. A
    // file that does not load is passed over.
    std::vector<std::string> candidates = places.knownCourses;
    for (const std::string& file : courseFiles(places.coursesFolder, kMaxCourseFiles)) {
        candidates.push_back(file);
    }
    for (const std::string& path : candidates) {
        rules::CourseCells cells;
        if (cells.load(path, nullptr) && cells.contentHash() == hash) return path;
    }
    return std::string();
}

bool nameTaken(const PackPlaces& places, const std::string& name) {
    // A known course canyon.map takes the name canyon even when the courses folder has none, so
    // the pack's course becomes canyon-2.
    for (const std::string& known : places.knownCourses) {
        if (stemOf(known) == name) return true;
    }
    return holdsCourseNamed(places.coursesFolder, name);
}

// The course's files, written into a new hidden folder of the courses
// folder, then moved into place under the first free name.
class Unpacking {
public:
    // Both references are kept, not copied, so pack and places must outlive the object.
    Unpacking(const Pack& pack, const PackPlaces& places) : pack(pack), places(places) {}
    ~Unpacking() {
        std::error_code ignored;
        // For a course without a sheet only the map is moved out, so temp is still set after
        // success and the emptied folder goes here.
        if (!temp.empty()) fs::remove_all(temp, ignored);
    }
    Unpacking(const Unpacking&) = delete;
    Unpacking& operator=(const Unpacking&) = delete;

    bool unpack(std::string* fault);
    bool moveIn(std::string& coursePath, std::string* fault);

private:
    bool moveAs(const std::string& name, std::string& coursePath);

    const Pack& pack;
    const PackPlaces& places;
    std::string temp;                    // the hidden folder; removed with what is left in it
    std::string mapName = "course.map";  // the map's name inside it
};

bool Unpacking::unpack(std::string* fault) {
    if (!vorn::FileBytes::makeFolders(places.coursesFolder, fault)) return false;
    // mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer.
    // Making the folder inside the courses folder keeps the later rename within one file system.
    std::string pattern = places.coursesFolder + "/.pack-XXXXXX";
    if (::mkdtemp(&pattern[0]) == nullptr) {
        return fail(
            fault, "cannot make a folder in " + places.coursesFolder + ": " + std::strerror(errno));
    }
    // Set only once the folder exists, so the destructor never removes a path this object did not
    // make.
    temp = pattern;
    std::string why;
    const bool written = vorn::FileBytes::writeAtomic(temp + "/" + mapName, pack.course, &why) &&
                         (pack.sheet.empty() || vorn::FileBytes::writeAtomic(
                                                    temp + "/" + pack.sheetName, pack.sheet, &why));
    return written || fail(fault, "cannot write into " + places.coursesFolder + ": " + why);
}

// False with errno EEXIST when the name was taken in the meantime.
bool Unpacking::moveAs(const std::string& name, std::string& coursePath) {
    const std::string courses = places.coursesFolder + "/";
    if (pack.sheet.empty()) {
        if (!renameNew(temp + "/" + mapName, courses + name + ".map")) return false;
        coursePath = courses + name + ".map";
        return true;
    }
    const std::string inside = name + ".map";
    if (inside != mapName &&
        std::rename((temp + "/" + mapName).c_str(), (temp + "/" + inside).c_str()) != 0) {
        return false;
    }
    // Kept for the next try: if canyon is taken in the meantime, the map is already canyon.map
    // inside temp and is renamed from that to canyon-2.map.
    mapName = inside;
    if (!renameNew(temp, courses + name)) return false;
    // The folder has left this path, so the destructor must not touch whatever may be there later.
    temp.clear();
    coursePath = courses + name + "/" + inside;
    return true;
}

bool Unpacking::moveIn(std::string& coursePath, std::string* fault) {
    const std::string base = courseNameOf(pack.name);
    for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
        const std::string name = suffix == 1 ? base : base + "-" + std::to_string(suffix);
        // renameNew sees only the one path it moves to; this check also covers the other form,
        // file or folder, and the known courses.
        if (nameTaken(places, name)) continue;
        if (moveAs(name, coursePath)) return true;
        if (errno != EEXIST) {
            return fail(fault, "cannot move the course into " + places.coursesFolder + ": " +
                                   std::strerror(errno));
        }
    }
    return fail(fault, "the courses folder has courses called " + base + " up to " + base + "-" +
                           std::to_string(kMaxSuffix) + " already");
}

bool copyCourse(const Pack& pack, const PackPlaces& places, std::string& coursePath,
                std::string* fault) {
    if (places.coursesFolder.empty()) {
        return fail(fault, "there is no courses folder to copy it into");
    }
    Unpacking unpacking(pack, places);
    return unpacking.unpack(fault) && unpacking.moveIn(coursePath, fault);
}

// A failure here costs the race, not the course: a note says so.
void keepRun(const Pack& pack, const std::string& packPath, const PackPlaces& places,
             Installed& done) {
    const std::string path = makersRunPath(places.playerFolder, done.hash);
    std::string why;
    if (pack.hasRun && !replay::keepFile(path, pack.run, &why)) {
        done.notes.push_back(ZipEntries::shown(packPath) +
                             ": the maker's run cannot be kept: " + why);
    }
    std::error_code ignored;
    // The disk is asked, not pack.hasRun, so a run kept earlier for this hash is offered even when
    // this pack brings none.
    if (!path.empty() && fs::is_regular_file(path, ignored)) done.makersRun = path;
}

}  // namespace

std::string makersRunPath(const std::string& playerFolder, std::uint32_t hash) {
    if (playerFolder.empty()) return std::string();
    return playerFolder + "/makers/" + rules::hashText(hash) + ".replay";
}

std::string courseNameOf(const std::string& packName) {
    std::string name;
    for (char c : packName) {
        if (name.size() == kMaxNameChars) break;
        name += nameChar(c) ? c : '-';
    }
    // A leading dot must go because it would make the course hidden. For example "..Canyon #2."
    // has become "..Canyon -2." above, turns into "Canyon -2." here and ends as "Canyon -2" below.
    const std::size_t first = name.find_first_not_of(" .-");
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    return name.empty() ? "course" : name;
}

bool installPack(const Pack& pack, const std::string& packPath, const PackPlaces& places,
                 Installed& out, std::string* error) {
    // Filled apart from out, so a failure leaves the caller's value as it was.
    Installed done;
    done.hash = pack.about.hash;
    done.about = pack.about;
    done.notes = pack.notes;
    done.coursePath = courseWithHash(places, done.hash);
    if (done.coursePath.empty()) {
        std::string why;
        if (!copyCourse(pack, places, done.coursePath, &why)) {
            return fail(error, ZipEntries::shown(packPath) + ": " + why);
        }
        done.copied = true;
    }
    keepRun(pack, packPath, places, done);
    out = done;
    return true;
}

bool openPack(const std::string& packPath, const PackPlaces& places, Installed& out,
              std::string* error) {
    Pack pack;
    return readPack(packPath, pack, error) && installPack(pack, packPath, places, out, error);
}

}  // namespace packs
