/*
 * Builds a pack from a map on disk, holding it to checks that readPack makes too, and writes it
 * out in one go. writePack gathers the entries in a list of PackFile: readCourse fills in the map,
 * addSheet and addRun append what applies, and describeCourse works out what about.txt will say.
 * zipOf then turns the list into bytes, and only after that is the pack file written. sharePack
 * does the same with a path in the player's shared folder.
 */
#include "PackWriter.h"

#include <zip.h>
#include <zlib.h>

#include <ctime>
#include <filesystem>
#include <vector>

#include "About.h"
#include "CourseCells.h"
#include "CourseCheck.h"
#include "FileBytes.h"
#include "MapFile.h"
#include "PackReader.h"
#include "Replay.h"
#include "Verify.h"
#include "ZipEntries.h"

namespace packs {

namespace {

struct PackFile {
    std::string name;
    std::string bytes;
};

// The day every entry is dated: the same course makes the same pack.
const std::time_t kEntryTime = 946684800;  // 2000-01-01

bool fail(std::string* error, const std::string& text) {
    if (error != nullptr) *error = text;
    return false;
}

bool readBounded(const std::string& path, std::size_t most, const std::string& kind,
                 std::string& bytes, std::string* error) {
    vorn::ReadFault fault;
    if (vorn::FileBytes::read(path, most, bytes, &fault)) return true;
    if (fault.kind == vorn::ReadFault::TooLarge) {
        return fail(error, path + ": larger than " + std::to_string(most) + " bytes, more than " +
                               kind + " in a course pack can be");
    }
    return fail(error, path + ": " + fault.text);
}

// Deflated, unless the entry would then expand more than half of what a
// reader allows: libzip's deflate need not match zlib's to the byte.
bool worthCompressing(const std::string& bytes) {
    // compressBound gives the room the result can need at worst; compress2 then sets packed to the
    // size it really took.
    uLongf packed = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<Bytef> out(packed);
    if (compress2(out.data(), &packed, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    // Were kMaxRatio 100, 5000 bytes that shrink to 100 would still be deflated, since 100 * 50 is
    // 5000, while 5001 would be stored.
    return bytes.size() <= packed * (ZipEntries::kMaxRatio / 2);
}

bool addFile(zip_t* archive, const PackFile& file) {
    // The final 0 leaves the buffer with the caller: libzip reads file.bytes when the archive is
    // closed, so the string may not change or move until then.
    zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
    if (source == nullptr) return false;
    const zip_int64_t index = zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add takes over the source only when it succeeds.
        zip_source_free(source);
        return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = worthCompressing(file.bytes) ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    // The last call marks the entry as made on Unix; the upper 16 bits of the attributes hold the
    // file mode, here a regular file with rw-r--r--.
    return zip_set_file_compression(archive, at, method, 0) == 0 &&
           zip_file_set_mtime(archive, at, kEntryTime, 0) == 0 &&
           zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                            static_cast<zip_uint32_t>(0100644) << 16) == 0;
}

// The archive's bytes, made in memory; files must outlive the call.
bool zipOf(const std::vector<PackFile>& files, std::string& bytes, std::string* fault) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive =
        target != nullptr ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
    if (archive == nullptr) {
        if (target != nullptr) zip_source_free(target);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail(fault, text);
    }
    zip_error_fini(&error);
    // zip_close drops the archive's reference to target; this second one keeps the finished bytes
    // alive.
    zip_source_keep(target);  // zip_close writes into it, then we read it
    bool made = true;
    for (const PackFile& file : files) made = made && addFile(archive, file);
    if (!made || zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so its message is copied before zip_discard
        // frees it. The free after that gives back the kept reference.
        const std::string text = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return fail(fault, text);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    made = zip_source_open(target) == 0;
    made = made && zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0;
    if (made) {
        bytes.resize(static_cast<std::size_t>(stat.size));
        // A short read counts as a failure too: the result must be the whole size, and an error
        // gives -1.
        made = zip_source_read(target, &bytes[0], stat.size) == static_cast<zip_int64_t>(stat.size);
        zip_source_close(target);
    }
    zip_source_free(target);
    return made || fail(fault, "the archive could not be made");
}

// What goes in with the course: its own sheet, when it has one.
bool addSheet(const PackSource& source, const std::string& sheetName, std::vector<PackFile>& files,
              std::string* error) {
    const std::filesystem::path folder = std::filesystem::path(source.coursePath).parent_path();
    const std::string beside = (folder / sheetName).string();
    std::error_code ignored;
    // With no file beside the map the entry is left out, and the reader then takes the course to
    // use the game's sheet of that name.
    if (!std::filesystem::is_regular_file(beside, ignored)) return true;
    std::string sheet;
    if (!readBounded(beside, kMaxSheetBytes, "a tile sheet", sheet, error)) return false;
    if (!source.shippedFolder.empty()) {
        std::string shipped;
        const std::string own = source.shippedFolder + "/" + sheetName;
        // A copy of the shipped sheet need not travel. If the shipped one cannot be read or
        // differs by a byte, the sheet goes in, as leaving it out could give the course another
        // picture.
        if (vorn::FileBytes::read(own, kMaxSheetBytes, shipped, nullptr) && shipped == sheet) {
            return true;
        }
    }
    files.push_back({sheetName, sheet});
    return true;
}

// The run as the verifier finds it on the course; a quit is no best to race.
bool addRun(const PackSource& source, std::vector<PackFile>& files, std::string* error) {
    if (source.runPath.empty()) return true;
    std::string line;
    // Zero means the verifier accepted the run. Unlike the reader, which drops a bad run with a
    // note, the writer then refuses to make the pack.
    if (verifyReplay(source.runPath, source.coursePath, true, &line) != 0) return fail(error, line);
    replay::Replay run;
    if (!replay::readFile(source.runPath, run, error)) return false;
    if (run.end.kind == EndKind::Quit) {
        return fail(error, source.runPath + ": a quit run, not one to race");
    }
    // Encoded anew from the decoded run, so the entry does not depend on the file's own bytes.
    const std::vector<std::uint8_t> bytes = replay::encode(run);
    files.push_back({kRunEntry, std::string(bytes.begin(), bytes.end())});
    return true;
}

bool describeCourse(const PackSource& source, const rules::CourseCells& course, About& about,
                    std::string* error) {
    const std::string stem = std::filesystem::path(source.coursePath).stem().string();
    // A title taken from the file name is made to fit, while one the caller gave is left as it is
    // and refused below if it does not.
    about.title = source.title.empty() ? fitText(stem, kMaxTitleChars) : source.title;
    if (about.title.empty()) about.title = "course";
    about.author = source.author;
    std::string wrong = textFault("the title", about.title, kMaxTitleChars);
    if (wrong.empty()) wrong = textFault("the author", about.author, kMaxAuthorChars);
    if (!wrong.empty()) return fail(error, wrong);
    const check::Result result = check::checkCourse(course);
    if (!result.finishable) {
        return fail(error, source.coursePath +
                               ": the course cannot be finished, and a pack takes only courses "
                               "that can be");
    }
    about.par = static_cast<int>(result.crashes.size());
    about.hash = course.contentHash();
    return true;
}

bool readCourse(const std::string& path, std::string& bytes, rules::CourseCells& course,
                std::string* error) {
    if (!readBounded(path, vorn::MapFile::kMaxBytes, "a map", bytes, error)) return false;
    std::string why;
    if (!vorn::MapFile::exact(bytes, &why)) return fail(error, path + ": " + why);
    course.read(bytes);
    if (course.getWidthCells() == 0 || course.getRows() == 0) {
        return fail(error, path + ": an empty course");
    }
    // Asked here because the reader applies the same rule and would refuse the pack.
    why = sheetNameFault(course.getSheetName());
    return why.empty() || fail(error, path + ": " + why);
}

}  // namespace

bool writePack(const PackSource& source, const std::string& packPath, std::string* error) {
    // The map is entry 0. The list is complete before zipOf runs, which matters because libzip
    // keeps pointers into these strings.
    std::vector<PackFile> files(1);
    files[0].name = kCourseEntry;
    rules::CourseCells course;
    About about;
    if (!readCourse(source.coursePath, files[0].bytes, course, error) ||
        !addSheet(source, course.getSheetName(), files, error) ||
        !describeCourse(source, course, about, error) || !addRun(source, files, error)) {
        return false;
    }
    files.push_back({kAboutEntry, formatAbout(about)});
    std::string bytes;
    std::string why;
    if (!zipOf(files, bytes, &why) || !vorn::FileBytes::writeAtomic(packPath, bytes, &why)) {
        return fail(error, packPath + ": cannot write: " + why);
    }
    return true;
}

std::string sharedPackPath(const std::string& playerFolder, const std::string& coursePath) {
    // The stem alone decides: courses/Doom/Doom.map and courses/Doom.map both give
    // shared/Doom.canyon.
    const std::string stem = std::filesystem::path(coursePath).stem().string();
    return playerFolder + "/shared/" + stem + kPackExtension;
}

bool sharePack(const PackSource& source, const std::string& playerFolder, std::string* packPath,
               std::string* error) {
    const std::string path = sharedPackPath(playerFolder, source.coursePath);
    std::string why;
    // Made before the pack, so the folder stays behind even when writePack then refuses the
    // course.
    if (!vorn::FileBytes::makeFolders(playerFolder + "/shared", &why)) return fail(error, why);
    if (!writePack(source, path, error)) return false;
    if (packPath != nullptr) *packPath = path;
    return true;
}

}  // namespace packs
