/*
 * Stores RGBA pixels, four bytes each and rows top first, as a PNG file or as XPM source text. The
 * PNG path checks the array's size, builds a table of pointers into the caller's pixels and passes
 * it to a plain C-style routine that drives libpng. The XPM path first numbers the distinct
 * colours, then writes header, colour table and rows from those numbers. Both report failure by
 * throwing IconError.
 */
#include "icon_files.h"

#include <png.h>

#include <cstdio>
#include <map>
#include <memory>

namespace content {

namespace {

// Closes the file when write_png leaves by an exception; on success write_png closes it by hand.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng reports errors by longjmp, so this frame holds no C++ object that
// would need unwinding; answers false on any error.
bool write_png_rows(std::FILE* file, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // A later libpng error jumps back to this setjmp, which then returns non-zero, so it must
    // stand before the calls that can fail. png and info are not changed after it, so both still
    // hold good values for the clean-up.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Characters that need no escaping inside a C string.
const char kSymbols[] =
    ".,:;-=+*#%@$&o0OxX|/()[]<>^~abcdefghijklmnpqrstuvwyzABCDEFGHIJKLMNPQRSTUVWYZ123456789";
// Leaves out the string's closing NUL, giving 85 symbols. No symbol may appear twice, or two
// colours could share a code.
constexpr int kSymbolCount = static_cast<int>(sizeof kSymbols) - 1;

// Writes index in base 85, lowest digit first, padded with symbol 0. Index 87 at width 2 gives 87
// % 85 = 2 and then 1, so ":,".
std::string symbol_for(int index, int width) {
    std::string code;
    for (int i = 0; i < width; ++i) {
        code += kSymbols[index % kSymbolCount];
        index /= kSymbolCount;
    }
    return code;
}

}  // namespace

void write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba) {
    // The row pointers and libpng trust these dimensions, so a mismatch would read past the array.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw IconError("bad picture for " + path);
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // libpng's row type is not const, but writing only reads the rows.
        rows[y] = const_cast<png_bytep>(&rgba[static_cast<std::size_t>(y) * width * 4]);
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file || !write_png_rows(file.get(), width, height, rows.data())) {
        throw IconError("cannot write " + path);
    }
    // Closing flushes the last buffered bytes, so a full disk may show only here. release() comes
    // first so that FileCloser does not close the file a second time.
    if (std::fclose(file.release()) != 0) throw IconError("cannot write " + path);
}

std::string xpm_text(const std::string& name, int width, int height,
                     const std::vector<std::uint8_t>& rgba) {
    std::map<std::uint32_t, int> index;  // 0xRRGGBB -> order of first appearance
    std::vector<std::uint32_t> colours;
    std::vector<int> pixels;  // -1: left out
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 3] < 128) {
            pixels.push_back(-1);
            continue;
        }
        const std::uint32_t c = (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2];
        // emplace leaves a known colour's number alone. A new colour gets the current length of
        // colours, which is the position push_back then gives it.
        const auto found = index.emplace(c, static_cast<int>(colours.size()));
        if (found.second) colours.push_back(c);
        pixels.push_back(found.first->second);
    }
    // Symbol 0 is the left-out pixel's.
    const int codes = static_cast<int>(colours.size()) + 1;
    // One symbol serves up to 85 codes, that is 84 colours and the left-out one; beyond that every
    // code takes two.
    const int chars = codes <= kSymbolCount ? 1 : 2;
    if (codes > kSymbolCount * kSymbolCount) throw IconError("too many colours for " + name);
    std::string text = "/* XPM */\nstatic const char *" + name + "[] = {\n";
    text += "\"" + std::to_string(width) + " " + std::to_string(height) + " " +
            std::to_string(codes) + " " + std::to_string(chars) + "\",\n";
    text += "\"" + symbol_for(0, chars) + " c None\",\n";
    for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
        // Room for '#', six digits and the NUL; c never exceeds 0xFFFFFF.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(colours[i]));
        text += "\"" + symbol_for(i + 1, chars) + " c " + hex + "\",\n";
    }
    for (int y = 0; y < height; ++y) {
        text += "\"";
        // Adding 1 turns -1 into symbol 0 and matches the i + 1 used in the colour table.
        for (int x = 0; x < width; ++x) text += symbol_for(pixels[y * width + x] + 1, chars);
        text += y + 1 < height ? "\",\n" : "\"\n";
    }
    return text + "};\n";
}

}  // namespace content
