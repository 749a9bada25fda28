// maptool's Tiled import and export: every layer format Tiled writes imports to the same map,
// every refusal names the file and the fault and leaves no output behind, and the shipped course
// goes out to Tiled and comes back byte for byte.
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "TmxExercise.h"
#include "map_file.h"
#include "tmx_file.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Turns each three bytes into four characters and pads a short last group. The bytes 01 00 become
// the group 0x010000, whose 6-bit parts 0, 16 and 0 give "AQA", and one "=" fills the fourth
// place.
std::string base64(const Bytes& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = bytes[i] << 16;
        if (n > 1) group |= bytes[i + 1] << 8;
        if (n > 2) group |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes need n + 1 characters, so k <= n picks those that carry data and the rest
            // become padding.
            text += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

// Tiled's base64 layers hold each gid as four bytes, lowest first: 0x80000001 becomes 01 00 00 80.
// Shifting, rather than copying memory, gives the same bytes on a host of any byte order.
Bytes little_endian(const std::vector<std::uint32_t>& gids) {
    Bytes bytes;
    for (std::uint32_t gid : gids) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back((gid >> shift) & 0xFF);
    }
    return bytes;
}

// windowBits 15 writes a zlib stream, 15 + 16 a gzip one.
Bytes deflated(const Bytes& bytes, int window_bits) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the stream already set up, since the bound depends on its settings. With
    // room for the whole result, the single Z_FINISH call below can complete the stream.
    Bytes out(deflateBound(&stream, bytes.size()) + 32);
    // zlib declares next_in without const by default, though deflate just reads from it.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = bytes.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    deflate(&stream, Z_FINISH);
    // total_out is the size really written; it is read before deflateEnd releases the stream's
    // state.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The buffer starts at the worst-case size, then shrinks to the length ZSTD_compress returns. The
// argument is worked out before resize runs, so the compressor still sees the full buffer.
Bytes zstd(const Bytes& bytes) {
    Bytes out(ZSTD_compressBound(bytes.size()));
    out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3));
    return out;
}

// Writes the gids on one line between two line breaks, with no comma after the last: 1, 2, 3 gives
// "1,2,3" on a line of its own. The import must therefore accept white space around the numbers.
std::string csv(const std::vector<std::uint32_t>& gids) {
    std::string text = "\n";
    for (std::size_t i = 0; i < gids.size(); ++i) {
        text += std::to_string(gids[i]) + (i + 1 < gids.size() ? "," : "\n");
    }
    return text;
}

// The usual tileset, cut as the game cuts its sheet: ten tiles of 32 pixels, each with a one-pixel
// line, plus the closing line make 10 * 33 + 1 = 331. With firstgid 1, gid 1 is tile 0.
const char kTileset[] =
    "<tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" spacing=\"1\" "
    "margin=\"1\" tilecount=\"100\" columns=\"10\"><image source=\"tiles.bmp\" width=\"331\" "
    "height=\"331\"/></tileset>";

// A Tiled map around the given pieces; `map_attributes` replaces the usual shape.
std::string tmx(const std::string& data, const std::string& tilesets = kTileset,
                const std::string& map_attributes =
                    "orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"32\" "
                    "tileheight=\"32\" infinite=\"0\"",
                const std::string& layer_attributes = "name=\"course\" width=\"3\" height=\"2\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" " + map_attributes +
           ">\n " + tilesets + "\n <layer id=\"1\" " + layer_attributes + ">\n  " + data +
           "\n </layer>\n</map>\n";
}

// The text goes in unchecked, so tests can pass broken lists as well as good ones.
std::string csv_data(const std::string& text) {
    return "<data encoding=\"csv\">" + text + "</data>";
}

// The compression argument is just a label and the payload is not compressed here. The caller must
// pass matching bytes, or mismatched ones on purpose, as "zstd with junk" does. An empty label
// leaves the attribute out. The line breaks and spaces around the text are part of what the import
// has to skip.
std::string base64_data(const std::string& compression, const Bytes& payload) {
    const std::string attribute = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return "<data encoding=\"base64\"" + attribute + ">\n   " + base64(payload) + "\n  </data>";
}

// A file that cannot be opened reads as an empty string, so a test that expects some text in it
// fails at its own check. Binary mode keeps every byte as it is.
std::string read_file(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Makes the parent folders, so tests can name nested paths directly. The temporary stream closes
// at the end of the statement, which puts the text on disk before maptool starts.
void write_file(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Lists files and folders at every depth. It holds names, not contents, so a test that cares about
// an existing file's text must read that too.
std::vector<std::string> folder_listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(entry.path().string());
    }
    // The order of directory iteration is unspecified; without sorting, two listings of the same
    // folder could differ.
    std::sort(names.begin(), names.end());
    return names;
}

// The -1 stands until a command has been run; the tests expect 0 for success, 1 for a refusal and
// 2 for wrong usage.
struct Outcome {
    int status = -1;
    std::string errors;  // what maptool wrote on standard error
};

// Runs the tool and collects its exit status and standard error. The arguments join a command line
// with shell redirections, so callers must quote their paths.
Outcome maptool(const ScratchDir& scratch, const std::string& arguments) {
    // Added to the folder's own path, the name lies beside the scratch folder and not in it.
    // Inside, it could show up in the listings that prove nothing was written.
    const std::string errors = scratch.path() + ".errors";
    Outcome outcome;
    outcome.status =
        run_command(quoted(MAPTOOL_PATH) + " " + arguments + " > /dev/null 2> " + quoted(errors));
    outcome.errors = read_file(errors);
    // Removed after each run, because it lies outside the scratch folder.
    fs::remove(errors);
    return outcome;
}

// Encodes the wanted map in full, so a comparison with the output covers the header and sheet name
// as well as the cells.
Bytes expected_map(const std::string& sheet, int width, int height, const Bytes& cells) {
    content::MapData map;
    map.sheet = sheet;
    map.width = width;
    map.height = height;
    map.cells = cells;
    return content::encode_map(map);
}

TEST(TmxImport, EveryLayerFormatImportsToTheSameMap) {
    // The course draws from the second of two tilesets: cells are gids minus its firstgid 101,
    // and an empty cell (gid 0) is tile 0.
    const std::vector<std::uint32_t> gids = {101, 0, 356, 200, 102, 101};
    // 356 - 101 = 255 is the largest value a cell can hold, and 200 - 101 = 99. The gids 0 and 101
    // both end as tile 0, so the map cannot tell an empty cell from the first tile.
    const Bytes cells = {0, 0, 255, 99, 1, 0};
    // The sheet must come from the tileset the cells use: "sheet.bmp", not "other.bmp". The folder
    // part "art/" is dropped from the stored name.
    const std::string tilesets =
        "<tileset firstgid=\"1\" name=\"other\" tilewidth=\"32\" tileheight=\"32\"><image "
        "source=\"other.bmp\"/></tileset>\n <tileset firstgid=\"101\" name=\"course\" "
        "tilewidth=\"32\" tileheight=\"32\" margin=\"1\" spacing=\"1\" columns=\"10\"><image "
        "source=\"art/sheet.bmp\"/></tileset>";
    // The four base64 cases share these 24 bytes, four for each of six cells.
    const Bytes raw = little_endian(gids);
    // The oldest layer form: one tile element per cell. The closing tag is added where the table
    // is built.
    std::string tile_elements = "<data>";
    for (std::uint32_t gid : gids) tile_elements += "<tile gid=\"" + std::to_string(gid) + "\"/>";
    // The key is just a label for the trace; the value is the whole data element.
    const std::map<std::string, std::string> formats = {
        {"csv", csv_data(csv(gids))},
        {"csv, one line with spaces", csv_data(" 101 ,0, 356,200,102 , 101 ")},
        {"base64", base64_data("", raw)},
        {"base64 zlib", base64_data("zlib", deflated(raw, 15))},
        {"base64 gzip", base64_data("gzip", deflated(raw, 15 + 16))},
        {"base64 zstd", base64_data("zstd", zstd(raw))},
        {"tile elements", tile_elements + "</data>"},
    };
    ScratchDir scratch("tmx-formats");
    write_file(scratch.file("art/sheet.bmp"), "a sheet");  // there, so no warning
    const std::string out = scratch.file("out.map");
    for (const auto& [format, data] : formats) {
        SCOPED_TRACE(format);
        write_file(scratch.file("in.tmx"), tmx(data, tilesets));
        const Outcome outcome =
            maptool(scratch, "import-tmx " + quoted(scratch.file("in.tmx")) + " " + quoted(out));
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        // Nothing at all on standard error, so a needless warning fails the test too.
        EXPECT_EQ(outcome.errors, "");
        EXPECT_EQ(file_bytes(out), expected_map("sheet.bmp", 3, 2, cells));
        // Without this, a format that wrote nothing could pass on the map left by the one before.
        fs::remove(out);
    }
}

// One input that must be refused. tmx is the full text of in.tmx and message is a part of the
// expected error, not all of it. options goes on the command line as written, and other_files maps
// paths relative to in.tmx to their text.
struct Refusal {
    const char* what;
    std::string tmx;
    std::string message;
    std::string options = "";
    std::map<std::string, std::string> other_files = {};  // beside in.tmx
};

// Builds the table of bad inputs. The damaged payloads are made first from one good layer of six
// cells, so that each case differs from a valid file in one respect and must be refused for that
// reason.
std::vector<Refusal> refusals() {
    const Bytes six = little_endian({1, 2, 3, 4, 5, 6});
    // One gid less: 20 bytes where the layer needs 24.
    const Bytes five(six.begin(), six.end() - 4);
    Bytes seven = six;
    // The gid 7 as four little-endian bytes makes 28, exactly one cell too many.
    seven.insert(seven.end(), {7, 0, 0, 0});
    Bytes cut_zlib = deflated(six, 15);
    // A zlib stream ends in a four-byte checksum. Cutting three bytes leaves the cells whole but
    // the stream unfinished, so getting all 24 bytes out is not enough to accept it.
    cut_zlib.resize(cut_zlib.size() - 3);
    Bytes bad_zlib = deflated(six, 15);
    // Offset 4 is past the two-byte zlib header, so the damage falls behind the header.
    bad_zlib[4] ^= 0xFF;
    Bytes bad_gzip = deflated(six, 15 + 16);
    // The gzip header written here is ten bytes long, so offset 12 lies in the compressed data.
    bad_gzip[12] ^= 0x55;
    Bytes bad_zstd = zstd(six);
    bad_zstd[0] ^= 0xFF;  // the frame's magic number
    Bytes cut_zstd = zstd(six);
    // The start of the frame stays valid; what is missing is its end.
    cut_zstd.resize(cut_zstd.size() - 3);
    Bytes zlib_trailer = deflated(six, 15);
    // The stream itself is complete and correct. The one byte left over is the fault.
    zlib_trailer.push_back(0);
    const std::string good = tmx(csv_data("1,2,3,\n4,5,6"));
    // 256 is one more column than a map can have. The cases using this give a single cell of data,
    // so the size must be refused before the cells are counted, or the message would be a
    // different one.
    const std::string wide =
        "orientation=\"orthogonal\" width=\"256\" height=\"2\" "
        "tilewidth=\"32\" tileheight=\"32\" infinite=\"0\"";
    const std::string tall =
        "orientation=\"orthogonal\" width=\"3\" height=\"256\" "
        "tilewidth=\"32\" tileheight=\"32\" infinite=\"0\"";
    // Makes a map that is right except for one attribute, by swapping the first match of the given
    // text. The text must occur in the usual attributes: otherwise find gives npos and replace
    // throws.
    auto shape = [](const std::string& replace, const std::string& by) {
        std::string attributes =
            "orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"32\" "
            "tileheight=\"32\" infinite=\"0\"";
        attributes.replace(attributes.find(replace), replace.size(), by);
        return tmx(csv_data("1,2,3,4,5,6"), kTileset, attributes);
    };
    // Keeps good cells and changes just the tileset part.
    auto tileset = [](const std::string& element) { return tmx(csv_data("1,2,3,4,5,6"), element); };
    // The 200 groups are never closed, so the text is also malformed. The message about depth must
    // win, which means the limit of 64 has to act while the nesting is still going down.
    std::string deep = "<map>";
    for (int i = 0; i < 200; ++i) deep += "<group>";
    // Names a file that does not exist unless the case supplies it in other_files.
    const std::string external = "<tileset firstgid=\"1\" source=\"sets/tiles.tsx\"/>";
    // Several cases sit right at a limit. With firstgid 1, gid 257 is tile 256, one past the last
    // a cell holds; "sixteen_chars.xy" has 16 characters where 15 fit; 4294967296 is the first
    // number beyond 32 bits. The text with a NUL passes its length, 12, because a plain C string
    // would end at offset 5.
    return {
        {"not XML", "course: 1 2 3", "is a text file, not a Tiled map"},
        {"empty file", "", "is not well-formed XML"},
        {"cut short", good.substr(0, good.size() / 2), "is not well-formed XML"},
        {"a NUL byte", std::string("<map>\0</map>", 12), "NUL byte at offset 5"},
        {"nested too deep", deep, "more than 64 levels deep"},
        {"a character cut short at the end", good.substr(0, 200) + "\xE3",
         "not UTF-8 text (a broken character at offset 200)"},
        {"Latin-1, not UTF-8",
         tmx(csv_data("1,2,3,4,5,6"), kTileset,
             "orientation=\"orthogonal\" width=\"3\" height=\"2\" "
             "tilewidth=\"32\" tileheight=\"32\" name=\"caf\xE9\""),
         "not UTF-8 text"},
        {"a tileset, not a map", "<tileset name=\"x\"/>", "not a Tiled map"},
        {"no tile layer",
         "<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"32\" "
         "tileheight=\"32\"><objectgroup id=\"1\"/></map>",
         "the map has no tile layer"},
        {"no layer of that name", good, "no tile layer named 'ghost' (its tile layers: 'course')",
         "--layer ghost"},
        {"infinite", shape("infinite=\"0\"", "infinite=\"1\""),
         "make it fixed-size in Tiled (Map > Map Properties, untick Infinite)"},
        {"isometric", shape("orthogonal", "isometric"), "orientation is 'isometric'"},
        {"16 x 16 tiles",
         shape("tilewidth=\"32\" tileheight=\"32\"", "tilewidth=\"16\" tileheight=\"16\""),
         "tiles are 16 x 16 pixels; a course's tiles are 32 x 32"},
        {"256 columns", tmx(csv_data("1"), kTileset, wide, "name=\"c\" width=\"256\" height=\"2\""),
         "the map is 256 x 2 cells"},
        {"256 rows", tmx(csv_data("1"), kTileset, tall, "name=\"c\" width=\"3\" height=\"256\""),
         "the map is 3 x 256 cells"},
        {"width not a number", shape("width=\"3\"", "width=\"3x\""), "which is not a whole number"},
        {"layer of another size",
         tmx(csv_data("1,2"), kTileset,
             "orientation=\"orthogonal\" width=\"3\" height=\"2\" "
             "tilewidth=\"32\" tileheight=\"32\"",
             "name=\"course\" width=\"2\" height=\"1\""),
         "layer 'course': it is 2 x 1 cells but the map is 3 x 2"},
        {"no data", tmx(""), "layer 'course': it has no <data>"},
        {"CSV short", tmx(csv_data("1,2,3,4,5")), "the CSV data holds 5 cells; the layer has 6"},
        {"CSV long", tmx(csv_data("1,2,3,4,5,6,7")), "the CSV data holds 7 cells"},
        {"CSV word", tmx(csv_data("1,2,three,4,5,6")), "CSV item 3 ('three') is not a tile number"},
        {"CSV negative", tmx(csv_data("1,2,-3,4,5,6")), "CSV item 3 ('-3')"},
        {"CSV beyond 32 bits", tmx(csv_data("1,2,4294967296,4,5,6")), "CSV item 3"},
        {"CSV hole", tmx(csv_data("1,,3,4,5,6")), "CSV item 2 ('') is not a tile number"},
        {"base64 short", tmx(base64_data("", five)),
         "holds 20 bytes; the layer needs exactly 24 (4 per cell)"},
        {"base64 long", tmx(base64_data("", seven)), "holds 28 bytes; the layer needs exactly 24"},
        {"base64 junk", tmx("<data encoding=\"base64\">AQAA*AAC</data>"),
         "'*' at offset 4, which is not base64"},
        {"base64 one character too many", tmx("<data encoding=\"base64\">AQAAA</data>"),
         "the base64 data has a wrong length"},
        {"zlib cut short", tmx(base64_data("zlib", cut_zlib)), "the compressed data ends early"},
        {"zlib damaged", tmx(base64_data("zlib", bad_zlib)), "the compressed data is damaged"},
        {"zlib with bytes after it", tmx(base64_data("zlib", zlib_trailer)),
         "1 bytes after its end"},
        {"zlib too long", tmx(base64_data("zlib", deflated(seven, 15))),
         "decompresses to more than 24 bytes"},
        {"zlib too short", tmx(base64_data("zlib", deflated(five, 15))),
         "decompresses to 20 bytes; the layer needs exactly 24"},
        {"gzip damaged", tmx(base64_data("gzip", bad_gzip)), "the compressed data is damaged"},
        {"zstd damaged", tmx(base64_data("zstd", bad_zstd)), "the zstd data is damaged"},
        {"zstd cut short", tmx(base64_data("zstd", cut_zstd)), "the zstd data is damaged"},
        {"zstd too long", tmx(base64_data("zstd", zstd(seven))),
         "the zstd data decompresses to more"},
        {"zstd too short", tmx(base64_data("zstd", zstd(five))), "decompresses to 20 bytes"},
        {"zstd with junk", tmx(base64_data("zstd", six)), "the zstd data is damaged"},
        {"tile elements short", tmx("<data><tile gid=\"1\"/><tile/></data>"),
         "the data holds 2 <tile> elements; the layer has 6 cells"},
        {"tile beyond 32 bits", tmx("<data><tile gid=\"9999999999\"/></data>"),
         "a <tile> has gid 9999999999"},
        {"unknown compression", tmx(base64_data("lzma", six)), "compression 'lzma'"},
        {"unknown encoding", tmx("<data encoding=\"hex\">01</data>"), "encoded as 'hex'"},
        {"two tilesets",
         tmx(csv_data("1,2,3,4,5,101"),
             std::string(kTileset) +
                 "<tileset firstgid=\"101\" name=\"more\" tilewidth=\"32\" tileheight=\"32\"/>"),
         "uses tiles from two tilesets, 'tiles' (firstgid 1) and 'more' (firstgid 101) (first at "
         "cell (2, 1))"},
        {"a tile of no tileset",
         tileset("<tileset firstgid=\"3\" name=\"t\" tilewidth=\"32\" tileheight=\"32\"/>"),
         "cell (0, 0) holds tile 1, which no tileset of the map has"},
        {"a tile past 255", tmx(csv_data("1,2,3,4,5,257")),
         "cell (2, 1) uses tile 256 of 'tiles' (firstgid 1); a map cell holds tiles 0 to 255"},
        {"no tileset", tmx(csv_data("0,0,0,0,0,0"), ""),
         "no tileset to name the tile sheet; give it with --sheet"},
        {"a tileset of 16 x 16 tiles",
         tileset("<tileset firstgid=\"1\" name=\"small\" tilewidth=\"16\" tileheight=\"16\">"
                 "<image source=\"s.bmp\"/></tileset>"),
         "tileset 'small' has tiles of 16 x 16 pixels"},
        {"a collection of images",
         tileset("<tileset firstgid=\"1\" name=\"bits\" tilewidth=\"32\" tileheight=\"32\"/>"),
         "tileset 'bits' has no single image to name the tile sheet; give the sheet's name with "
         "--sheet NAME"},
        {"image name too long",
         tileset("<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\"><image "
                 "source=\"art/sixteen_chars.bmp\"/></tileset>"),
         "'sixteen_chars.bmp' (the file name of the image of tileset 't') is longer than 15 "
         "characters, the most a map stores; give a shorter name with --sheet NAME"},
        {"image name with a space",
         tileset("<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\"><image "
                 "source=\"my tiles.bmp\"/></tileset>"),
         "has spaces or unprintable characters; give a shorter name with --sheet"},
        {"--sheet too long", good, "'sixteen_chars.xy' (given with --sheet) is longer than 15",
         "--sheet sixteen_chars.xy"},
        {"missing .tsx", tileset(external),
         "the tileset file 'sets/tiles.tsx' is missing (looked for "},
        {".tsx not XML",
         tileset(external),
         "the tileset file 'sets/tiles.tsx' is not well-formed",
         "",
         {{"sets/tiles.tsx", "<tileset name=\"x\""}}},
        {".tsx of something else",
         tileset(external),
         "has <map> at its root, not <tileset>",
         "",
         {{"sets/tiles.tsx", "<map/>"}}},
    };
}

// Checks each refusal three ways: exit status, error text and an unchanged folder.
TEST(TmxImport, RefusesWithTheFileAndTheFaultAndWritesNothing) {
    for (const Refusal& refusal : refusals()) {
        SCOPED_TRACE(refusal.what);
        // A new folder for each case, so the side files of one cannot help the next.
        ScratchDir scratch("tmx-refused");
        const std::string in = scratch.file("in.tmx");
        write_file(in, refusal.tmx);
        for (const auto& [name, text] : refusal.other_files) write_file(scratch.file(name), text);
        // Taken after the inputs are written and before the tool runs, so any difference later is
        // the tool's doing.
        const std::vector<std::string> before = folder_listing(scratch.path());
        const Outcome outcome =
            maptool(scratch, "import-tmx " + quoted(in) + " " + quoted(scratch.file("out.map")) +
                                 " " + refusal.options);
        EXPECT_EQ(outcome.status, 1);
        // rfind with position 0 can match just at the start, so this asks that the error begin
        // with the tool and the input file.
        EXPECT_EQ(outcome.errors.rfind("maptool: " + in + ": ", 0), 0u) << outcome.errors;
        EXPECT_NE(outcome.errors.find(refusal.message), std::string::npos) << outcome.errors;
        // One line break means one message: a refusal must not bring a second error or a warning
        // with it.
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1)
            << outcome.errors;
        // Catches a leftover temporary file as well as an out.map.
        EXPECT_EQ(folder_listing(scratch.path()), before);
    }
}

TEST(TmxImport, RefusesAFileTooBigForAnyCourseWithoutReadingItAll) {
    ScratchDir scratch("tmx-huge");
    const std::string in = scratch.file("huge.tmx");
    write_file(in, "<map>");
    // Grows the file to one byte over the limit without writing the contents; the added part reads
    // as zeros. The expected message is about size, so the check must come before any complaint
    // about NUL bytes.
    fs::resize_file(in, content::kTmxMaxBytes + 1);
    const Outcome outcome =
        maptool(scratch, "import-tmx " + quoted(in) + " " + quoted(scratch.file("out.map")));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("huge.tmx: larger than 16777216 bytes"), std::string::npos)
        << outcome.errors;
    EXPECT_FALSE(fs::exists(scratch.file("out.map")));
}

TEST(TmxImport, FindsAnExternalTilesetAndItsImageRelativeToEachOther) {
    ScratchDir scratch("tmx-external");
    const std::string in = scratch.file("maps/desert/level.tmx");
    // From maps/desert, two steps up and down into sets/ground leads to the .tsx written below.
    write_file(in, tmx(csv_data("1,2,3,4,5,100"),
                       "<tileset firstgid=\"1\" "
                       "source=\"../../sets/ground/tiles.tsx\"/>"));
    // The image path is relative to the .tsx (and is there: no warning).
    write_file(scratch.file("art/canyon.bmp"), "a sheet");
    // From sets/ground, "../../art/canyon.bmp" leads to art/canyon.bmp. The map stores just its
    // last part, "canyon.bmp".
    write_file(scratch.file("sets/ground/tiles.tsx"),
               "<?xml version=\"1.0\"?>\n<tileset name=\"ground\" tilewidth=\"32\" "
               "tileheight=\"32\" margin=\"1\" spacing=\"1\" columns=\"10\">\n <image "
               "source=\"../../art/canyon.bmp\" width=\"331\" height=\"331\"/>\n</tileset>\n");
    const std::string out = scratch.file("level.map");
    const Outcome outcome = maptool(scratch, "import-tmx " + quoted(in) + " " + quoted(out));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    // The external file has no firstgid of its own; the 1 in the map applies, so gid 100 becomes
    // cell 99.
    EXPECT_EQ(file_bytes(out), expected_map("canyon.bmp", 3, 2, {0, 1, 2, 3, 4, 99}));
}

// Tiled keeps flips in the top four bits of a gid. 2147483649 is 0x80000001 and 4026531845 is
// 0xF0000005, so they come out as gids 1 and 5 once the bits are cleared, and the tileset must be
// looked up after that.
TEST(TmxImport, ClearsFlipAndRotationFlagsWithAWarning) {
    ScratchDir scratch("tmx-flags");
    const std::string in = scratch.file("flipped.tmx");
    // Horizontal, vertical, diagonal and hexagonal flags, and all four at once.
    write_file(in, tmx(csv_data("2147483649,1073741826,536870915,268435460,4026531845,6")));
    // With the sheet in place the flip warning is the sole output, which lets the next check
    // compare the whole text.
    write_file(scratch.file("tiles.bmp"), "a sheet");
    const std::string out = scratch.file("out.map");
    const Outcome outcome = maptool(scratch, "import-tmx " + quoted(in) + " " + quoted(out));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    // Counts cells, not flags: the fifth cell has all four set and adds one, and the plain 6 adds
    // none, which gives 5.
    EXPECT_EQ(outcome.errors, "maptool: " + in +
                                  ": warning: 5 cells are flipped or rotated; a map cell cannot "
                                  "store that, so they are imported unflipped\n");
    EXPECT_EQ(file_bytes(out), expected_map("tiles.bmp", 3, 2, {0, 1, 2, 3, 4, 5}));
}

TEST(TmxImport, WarnsWhenTheTilesetIsNotCutLikeTheGameCutsItsSheet) {
    ScratchDir scratch("tmx-layout");
    const std::string in = scratch.file("plain.tmx");
    // margin and spacing are left out, and Tiled's format takes them as 0. The game's sheet has 1
    // for both and is 10 tiles wide, not 8, so two separate warnings are due.
    write_file(in, tmx(csv_data("1,2,3,4,5,6"),
                       "<tileset firstgid=\"1\" name=\"plain\" tilewidth=\"32\" tileheight=\"32\" "
                       "columns=\"8\"><image source=\"plain.png\"/></tileset>"));
    const Outcome outcome =
        maptool(scratch, "import-tmx " + quoted(in) + " " + quoted(scratch.file("out.map")));
    // A layout that differs is a warning, not a refusal: the map is still imported.
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    // Searched for, not compared whole, since more than one warning is expected.
    EXPECT_NE(outcome.errors.find("warning: tileset 'plain' has margin 0 and spacing 0"),
              std::string::npos)
        << outcome.errors;
    EXPECT_NE(outcome.errors.find("warning: tileset 'plain' is 8 tiles wide"), std::string::npos)
        << outcome.errors;
}

TEST(TmxImport, TakesTheLayerAndTheSheetNamedOnTheCommandLine) {
    ScratchDir scratch("tmx-options");
    const std::string in = scratch.file("layers.tmx");
    // The image name has 22 characters, over the 15 a map stores, so each successful case below
    // has to give --sheet.
    const std::string tileset =
        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" margin=\"1\" "
        "spacing=\"1\" columns=\"10\"><image source=\"a_rather_long_name.png\"/></tileset>";
    // An object layer comes first and the first tile layer sits in a group, as Tiled nests them.
    write_file(in,
               "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"32\" "
               "tileheight=\"32\">" +
                   tileset +
                   "<objectgroup id=\"1\" name=\"spawns\"/><group id=\"2\" name=\"ground\">"
                   "<layer id=\"3\" name=\"under\" width=\"2\" height=\"1\"><data "
                   "encoding=\"csv\">1,2</data></layer></group><layer id=\"4\" "
                   "name=\"course\" width=\"2\" height=\"1\"><data "
                   "encoding=\"csv\">7,8</data></layer></map>");
    // A set of options and the full map file it must produce.
    struct Case {
        std::string options;
        Bytes map;
    };
    // Without --layer the first tile layer in the file counts, even inside a group: "under", whose
    // gids 1, 2 become cells 0, 1. "course" gives 7, 8 as 6, 7. The last two cases put the options
    // in either order.
    const Case cases[] = {
        {"--sheet tiles.bmp", expected_map("tiles.bmp", 2, 1, {0, 1})},
        {"--layer course --sheet t.bmp", expected_map("t.bmp", 2, 1, {6, 7})},
        {"--sheet t.bmp --layer under", expected_map("t.bmp", 2, 1, {0, 1})},
    };
    const std::string out = scratch.file("out.map");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const Outcome outcome =
            maptool(scratch, "import-tmx " + quoted(in) + " " + quoted(out) + " " + c.options);
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        // The output is not removed between cases, but neighbouring cases expect different bytes,
        // so a stale file would be noticed.
        EXPECT_EQ(file_bytes(out), c.map);
    }
    // Without --sheet the image's long name is refused, and the refusal says what to do.
    const Outcome outcome = maptool(scratch, "import-tmx " + quoted(in) + " " + quoted(out));
    EXPECT_NE(outcome.errors.find("--sheet NAME"), std::string::npos) << outcome.errors;
}

TEST(TmxImport, AWriteThatFailsLeavesNoTemporaryFileAndAnEarlierOutputAsItWas) {
    ScratchDir scratch("tmx-write");
    const std::string in = scratch.file("in.tmx");
    write_file(in, tmx(csv_data("1,2,3,4,5,6")));
    // A file cannot take the place of a folder, so the input is read without fault and the failure
    // comes at the write.
    fs::create_directories(scratch.file("taken.map"));  // the output name is a folder
    write_file(scratch.file("old.map"), "an earlier map");
    // Three cells where the layer needs six, so this import is refused while an older output
    // exists.
    write_file(scratch.file("bad.tmx"), tmx(csv_data("1,2,3")));
    const std::vector<std::string> before = folder_listing(scratch.path());
    const Outcome onto_folder =
        maptool(scratch, "import-tmx " + quoted(in) + " " + quoted(scratch.file("taken.map")));
    EXPECT_EQ(onto_folder.status, 1);
    // Tells a failed write from a refused input, since both end with status 1.
    EXPECT_NE(onto_folder.errors.find("cannot write"), std::string::npos) << onto_folder.errors;
    const Outcome refused = maptool(scratch, "import-tmx " + quoted(scratch.file("bad.tmx")) + " " +
                                                 quoted(scratch.file("old.map")));
    EXPECT_EQ(refused.status, 1);
    // One comparison covers both runs: neither may add a file, remove one or leave a temporary
    // behind.
    EXPECT_EQ(folder_listing(scratch.path()), before);
    // The listing compares names alone, so the old map's text is checked separately.
    EXPECT_EQ(read_file(scratch.file("old.map")), "an earlier map");
}

TEST(TmxImport, KeepsItsUsageLine) {
    ScratchDir scratch("tmx-usage");
    // Too few or too many paths, an option without its value, an unknown option and an empty sheet
    // name. The named inputs are not created, yet status 2 is expected and not 1, so the arguments
    // must be judged before a file is opened.
    const char* const bad[] = {
        "import-tmx in.tmx",         "import-tmx a b --layer", "import-tmx a b --colour red",
        "import-tmx a b --sheet ''", "export-tmx a.map",       "export-tmx a b c"};
    for (const char* arguments : bad) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = maptool(scratch, arguments);
        EXPECT_EQ(outcome.status, 2);
        // The first ten characters are the command itself, "import-tmx" or "export-tmx", so each
        // must show its own usage line.
        EXPECT_EQ(outcome.errors.rfind("usage: maptool " + std::string(arguments).substr(0, 10), 0),
                  0u)
            << outcome.errors;
    }
}

// The numeric attributes of the exported .tsx's <tileset> and <image>.
std::map<std::string, int> tsx_numbers(const std::string& text) {
    std::map<std::string, int> numbers;
    for (const char* name : {"tilewidth", "tileheight", "spacing", "margin", "tilecount", "columns",
                             "width", "height"}) {
        // The leading space keeps "width" from matching inside "tilewidth". The first match in the
        // text is taken, so the key finds the image's width as long as the tileset element has
        // none.
        const std::string key = std::string(" ") + name + "=\"";
        const std::size_t at = text.find(key);
        // stoi stops at the closing quote. An attribute that is absent gets no entry, and the
        // test's indexing then reads it as 0.
        if (at != std::string::npos) numbers[name] = std::stoi(text.substr(at + key.size()));
    }
    return numbers;
}

// Returns what stands between the quotes after the image element's source, such as "tiles.bmp".
// The text must contain such an element with source as its first attribute.
std::string image_source(const std::string& tsx) {
    const std::string key = "<image source=\"";
    const std::size_t begin = tsx.find(key) + key.size();
    return tsx.substr(begin, tsx.find('"', begin) - begin);
}

TEST(TmxExport, TheShippedCourseGoesToTiledAndComesBackByteForByte) {
    ScratchDir scratch("tmx-export");
    const std::string tmx_path = scratch.file("edit/course.tmx");
    // The export goes to a folder of its own, away from the data folder, so the .tsx needs a real
    // path back to the sheet and not just its name.
    fs::create_directories(scratch.file("edit"));
    const std::string back = scratch.file("back.map");
    // The rest of the test reads what this writes, so a failure ends it here.
    ASSERT_EQ(
        maptool(scratch, "export-tmx " + quoted(data_path("test.map")) + " " + quoted(tmx_path))
            .status,
        0);
    const Outcome outcome = maptool(scratch, "import-tmx " + quoted(tmx_path) + " " + quoted(back));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    // No warnings either: the exported tileset must satisfy the import's own layout and image
    // checks.
    EXPECT_EQ(outcome.errors, "");
    // Covers the header and the sheet name too, not just the cells.
    EXPECT_EQ(file_bytes(back), file_bytes(data_path("test.map")));
    EXPECT_NE(read_file(tmx_path).find("<data encoding=\"csv\">"), std::string::npos);

    // The .tsx beside it points at the real sheet and cuts it the way the game does.
    const std::string tsx = read_file(scratch.file("edit/tiles.tsx"));
    // Joining with an absolute path gives that path alone, so this works whether the .tsx holds a
    // relative or an absolute one.
    const fs::path image = fs::path(scratch.file("edit")) / image_source(tsx);
    // Asks whether both paths lead to the same file, however they are spelled.
    EXPECT_TRUE(fs::equivalent(image, data_path("tiles.bmp"))) << image;
    BitmapPtr sheet = load_data_bitmap("tiles.bmp");
    ASSERT_TRUE(sheet);
    // Not const, because indexing a map may add a missing key.
    std::map<std::string, int> n = tsx_numbers(tsx);
    EXPECT_EQ(n["tilewidth"], 32);
    EXPECT_EQ(n["tileheight"], 32);
    EXPECT_EQ(n["margin"], 1);
    EXPECT_EQ(n["spacing"], 1);
    EXPECT_EQ(n["width"], sheet->w);
    EXPECT_EQ(n["height"], sheet->h);
    // Tiled's own count of the tiles a sheet holds.
    const int columns = (sheet->w - 2 * n["margin"] + n["spacing"]) / (32 + n["spacing"]);
    // Ten tiles have nine gaps between them, so one spacing is added back before dividing: a side
    // of 331 gives (331 - 2 + 1) / 33 = 10.
    const int rows = (sheet->h - 2 * n["margin"] + n["spacing"]) / (32 + n["spacing"]);
    EXPECT_EQ(n["columns"], columns);
    EXPECT_EQ(n["tilecount"], columns * rows);
    // The game cuts ten by ten, so agreeing with the formula is not enough by itself.
    EXPECT_EQ(columns, 10);
    EXPECT_EQ(rows, 10);
}

TEST(TmxExport, EveryCellValueAndTheLongestSheetNameComeBack) {
    ScratchDir scratch("tmx-export-all");
    content::MapData map;
    // Exactly 15 characters, the longest name a map stores.
    map.sheet = "fifteen_chars.x";
    map.width = 16;
    map.height = 16;
    // 16 * 16 cells hold each value from 255 down to 0 once, so a value lost or changed on the way
    // shows up, including 0 and 255 at the two ends.
    for (int i = 0; i < 256; ++i) map.cells.push_back(static_cast<std::uint8_t>(255 - i));
    content::write_bytes(scratch.file("all.map"), content::encode_map(map));
    ASSERT_EQ(maptool(scratch, "export-tmx " + quoted(scratch.file("all.map")) + " " +
                                   quoted(scratch.file("all.tmx")))
                  .status,
              0);
    // No sheet beside the map: the .tsx names it alone.
    EXPECT_EQ(image_source(read_file(scratch.file("fifteen_chars.tsx"))), "fifteen_chars.x");
    ASSERT_EQ(maptool(scratch, "import-tmx " + quoted(scratch.file("all.tmx")) + " " +
                                   quoted(scratch.file("back.map")))
                  .status,
              0);
    // Nothing may be lost in either direction, from the full-length name to the last cell.
    EXPECT_EQ(file_bytes(scratch.file("back.map")), file_bytes(scratch.file("all.map")));
}

TEST(TmxExport, RefusesWhatIsNotAMapAndWritesNothing) {
    ScratchDir scratch("tmx-export-bad");
    // Four bytes, too short for the 21-byte header.
    write_file(scratch.file("short.map"), "VMAP");
    // Just the sheet name is set, so the map has no cells. It can be encoded as a map file, yet
    // there is nothing to export.
    content::MapData empty;
    empty.sheet = "tiles.bmp";
    content::write_bytes(scratch.file("empty.map"), content::encode_map(empty));
    // Each file with the error it must bring. missing.map is deliberately not written.
    const std::pair<std::string, std::string> cases[] = {
        {"missing.map", "missing.map: No such file or directory"},
        {"short.map", "short.map: not a map file: 4 bytes; a map's header alone has 21"},
        {"empty.map", "Tiled cannot open a map without any"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        // Listed anew for each case, so a file left by one is reported under that case alone.
        const std::vector<std::string> before = folder_listing(scratch.path());
        const Outcome outcome = maptool(scratch, "export-tmx " + quoted(scratch.file(name)) + " " +
                                                     quoted(scratch.file("out.tmx")));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find(message), std::string::npos) << outcome.errors;
        EXPECT_EQ(folder_listing(scratch.path()), before);
    }
}

TEST(TmxFuzzSeeds, EverySeedRunsCleanly) {
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(TMX_CORPUS_DIR)) {
        SCOPED_TRACE(entry.path().string());
        // The result is not looked at: a seed may be good or bad input, and passes if the call
        // returns without a crash or an exception.
        fuzzing::exerciseTmx(read_file(entry.path().string()));
        ++seeds;
    }
    // An empty corpus folder would otherwise let the test pass without running a seed.
    EXPECT_GT(seeds, 0);
}

// The seeds are meant to reach past the parser: each format must import.
TEST(TmxFuzzSeeds, TheFormatSeedsImport) {
    for (const char* name : {"csv.tmx", "base64.tmx", "zlib.tmx", "gzip.tmx", "zstd.tmx",
                             "tiles.tmx", "flags.tmx", "external.tmx", "groups.tmx"}) {
        SCOPED_TRACE(name);
        const std::string input = read_file(std::string(TMX_CORPUS_DIR) + "/" + name);
        // A seed may hold two files in one: the map, the separator, then the external tileset.
        // Without a separator find gives npos, substr(0, npos) below takes the whole text as the
        // map, and the tileset stays empty.
        const std::size_t split = input.find(fuzzing::kTsxSeparator);
        const std::string tsx = split == std::string::npos
                                    ? ""
                                    : input.substr(split + std::strlen(fuzzing::kTsxSeparator));
        // The lambda stands in for reading the tileset file and returns the same text whatever
        // name is asked for, so no file beside the seed is needed.
        const content::TmxImport result =
            content::parse_tmx(input.substr(0, split), [&](const std::string&) { return tsx; }, {});
        // All nine seeds must give these same twelve cells, so a new format seed has to encode
        // this very grid. The values 95, 99 and 100 take in the obstacle tiles and the first
        // number past a sheet of 100.
        EXPECT_EQ(result.map.cells, (Bytes{0, 1, 2, 3, 0, 95, 99, 100, 4, 5, 6, 0}));
    }
}

}  // namespace
}  // namespace content_test
