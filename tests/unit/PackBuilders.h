// What the course pack tests build: ZIP archives byte by byte (so that
// they can hold what no honest archiver writes: a name with "..", a
// symbolic link, sizes that lie), small courses with the checker's run, and
// a listing of every file under a folder to tell that nothing was written.
#ifndef TESTS_PACK_BUILDERS_H
#define TESTS_PACK_BUILDERS_H

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CourseCells.h"
#include "CourseCheck.h"
#include "MapFile.h"
#include "Replay.h"

namespace packtest {

struct ZipFile {
    std::string name;
    std::string data;                           // what it expands to
    bool deflate = true;                        // else stored
    std::uint8_t system = 3;                    // the archiver's system: 3 Unix, 0 DOS
    std::uint32_t attributes = 0100644u << 16;  // external attributes: a plain file
    std::uint16_t flags = 0;                    // general purpose bits: 1 encrypted
    long declared = -1;                         // the size both headers claim; -1: the true one
};

inline std::string deflated(const std::string& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

inline void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The fields a local header and its central record share, from "version
// needed" to the name's length.
inline std::string sharedFields(const ZipFile& file, const std::string& packed) {
    std::string out;
    put16(out, 20);
    put16(out, file.flags);
    put16(out, file.deflate ? 8 : 0);
    put16(out, 0);       // 00:00
    put16(out, 0x2821);  // 2000-01-01
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(file.data.data()),
                            static_cast<uInt>(file.data.size()));
    put32(out, static_cast<std::uint32_t>(crc));
    put32(out, static_cast<std::uint32_t>(packed.size()));
    put32(out, static_cast<std::uint32_t>(file.declared >= 0 ? file.declared : file.data.size()));
    put16(out, static_cast<unsigned>(file.name.size()));
    put16(out, 0);  // no extra field
    return out;
}

inline std::string zipOf(const std::vector<ZipFile>& files) {
    std::string body;
    std::string directory;
    for (const ZipFile& file : files) {
        const std::string packed = file.deflate ? deflated(file.data) : file.data;
        const std::uint32_t offset = static_cast<std::uint32_t>(body.size());
        put32(body, 0x04034b50);
        body += sharedFields(file, packed) + file.name + packed;
        put32(directory, 0x02014b50);
        put16(directory, static_cast<unsigned>(file.system) << 8 | 20);
        directory += sharedFields(file, packed);
        put16(directory, 0);  // no comment
        put16(directory, 0);  // disk 0
        put16(directory, 0);  // internal attributes
        put32(directory, file.attributes);
        put32(directory, offset);
        directory += file.name;
    }
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, static_cast<unsigned>(files.size()));
    put16(end, static_cast<unsigned>(files.size()));
    put32(end, static_cast<std::uint32_t>(directory.size()));
    put32(end, static_cast<std::uint32_t>(body.size()));
    put16(end, 0);
    return body + directory + end;
}

// A course of `rows` rows in the lane's 20 columns, walled outside columns
// 4 to 15; a solid row with one gap every so often makes steering matter.
inline std::string courseBytes(int rows, const std::string& sheet = "tiles.bmp", int gapAt = 9) {
    std::vector<std::uint8_t> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 20; ++column) {
            const bool wall =
                column < 4 || column > 15 || (row % 12 == 11 && row + 8 < rows && column != gapAt);
            cells.push_back(wall ? 97 : 0);
        }
    }
    return vorn::MapFile::write({20, rows, sheet, cells, 0});
}

// The course with every row solid from the craft's down to near its end:
// a crash after every spin, more than the craft's health.
inline std::string walled(const std::string& course) {
    std::string bytes = course;
    for (std::size_t at = 21 + 20 * 8; at + 20 * 8 < bytes.size(); ++at) bytes[at] = 97;
    return bytes;
}

// The checker's best run over a course, as a replay's bytes.
inline std::string planBytes(const std::string& course) {
    rules::CourseCells cells;
    cells.read(course);
    const check::Result result = check::checkCourse(cells);
    const replay::Replay run =
        replay::runOn(cells.contentHash(), "course.map", result.plan, result.end);
    const std::vector<std::uint8_t> bytes = replay::encode(run);
    return std::string(bytes.begin(), bytes.end());
}

inline std::uint32_t hashOf(const std::string& course) {
    rules::CourseCells cells;
    cells.read(course);
    return cells.contentHash();
}

inline std::string aboutFor(const std::string& course, const std::string& title = "Test run") {
    return "title: " + title + "\nauthor: Anna\npar: 0\nhash: " + rules::hashText(hashOf(course)) +
           "\n";
}

// Every file and folder under folder, by path relative to it; empty when
// there is no folder.
inline std::set<std::string> treeOf(const std::string& folder) {
    std::set<std::string> paths;
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return paths;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        paths.insert(std::filesystem::relative(it->path(), folder).string());
    }
    return paths;
}

}  // namespace packtest

#endif
