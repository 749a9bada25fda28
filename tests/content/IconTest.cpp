// The icons are generated like the rest of the content: gen_icons must give back icons/ byte for
// byte, every PNG must read back through libpng as a whole icon, and the window's XPM must be the
// same picture as the desktop's icon of its size.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFiles.h"

namespace content_test {
namespace {

const int kSizes[] = {16, 32, 48, 64, 128, 256};

// Size 48 gives hicolor/48x48/apps/canyon-run.png, the folder layout desktops use for icon themes.
std::string png_name(int size) {
    const std::string n = std::to_string(size);
    return "hicolor/" + n + "x" + n + "/apps/canyon-run.png";
}

std::string pack_png_name(int size) {
    const std::string n = std::to_string(size);
    return "hicolor/" + n + "x" + n + "/mimetypes/application-x-canyon-run-course.png";
}

// Two PNGs for each of the six sizes and the one XPM, 13 names in all.
std::set<std::string> expected_files() {
    std::set<std::string> names = {"canyon-run.xpm"};
    for (int size : kSizes) {
        names.insert(png_name(size));
        names.insert(pack_png_name(size));
    }
    return names;
}

// Directories are skipped and paths are made relative with forward slashes, so the result compares
// directly with expected_files.
std::set<std::string> files_under(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            names.insert(std::filesystem::relative(entry.path(), dir).generic_string());
        }
    }
    return names;
}

// Four bytes a pixel, row after row without padding: in a picture 16 wide, at(3, 2) starts at byte
// (2 * 16 + 3) * 4 = 140. Nothing checks the range, so callers first assert the size.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[(y * width + x) * 4]; }
};

// A file that cannot be read gives a picture of 0 by 0, which the callers' size assertions catch
// before any pixel is looked up.
Picture read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer from it. libpng converts to
    // this format whatever the file stores.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(rgba);
    return picture;
}

// The strings of an XPM file, in order.
std::vector<std::string> xpm_strings(const std::string& path) {
    const auto bytes = file_bytes(path);
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> strings;
    // Takes quotes in pairs and skips what lies between the strings, so a string must not hold a
    // quote itself. An unclosed last quote ends the scan.
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos) break;
        strings.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('"', close + 1);
    }
    return strings;
}

struct IconGenerator {
    static const char* tag() { return "icons"; }
    static int generate(const std::string& dir) {
        return run_command(quoted(GEN_ICONS_PATH) + " " + quoted(dir));
    }
};

using Icons = GeneratedTwice<IconGenerator>;

TEST_F(Icons, GeneratorIsDeterministicAndMatchesTheCommittedIcons) {
    ASSERT_EQ(first_status_, 0);
    ASSERT_EQ(second_status_, 0);
    EXPECT_EQ(files_under(first_->path()), expected_files());
    // Comparing whole sets catches a stray committed icon as well as a missing one.
    EXPECT_EQ(files_under(ICONS_DIR), expected_files());
    for (const std::string& name : expected_files()) {
        SCOPED_TRACE(name + " differs from icons/; rebuild the 'content' target");
        const auto bytes = file_bytes(first_->file(name));
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, file_bytes(second_->file(name)));
        EXPECT_EQ(bytes, file_bytes(std::string(ICONS_DIR) + "/" + name));
    }
}

TEST_F(Icons, EachPngIsARoundedTileOfItsSize) {
    ASSERT_EQ(first_status_, 0);
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const Picture icon = read_png(first_->file(png_name(size)));
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // Corners cut round, the middle solid, and the edges between faded.
        for (int corner : {0, size - 1}) {
            // With the line below and both values of corner, this covers all four corner pixels.
            EXPECT_EQ(icon.at(corner, 0)[3], 0);
            EXPECT_EQ(icon.at(corner, size - 1)[3], 0);
        }
        EXPECT_EQ(icon.at(size / 2, size / 2)[3], 255);
        EXPECT_EQ(icon.at(size / 2, size / 8)[3], 255);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint8_t* p = icon.at(x, y);
                // Only fully opaque pixels count, so the faded edges cannot make a flat picture
                // pass as a rich one.
                if (p[3] == 255) colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
            }
        }
        EXPECT_GT(colours.size(), 20u) << "a flat picture";
    }
}

// A file manager shows a pack as a page with its corner folded down and the
// game's icon on it.
TEST_F(Icons, ThePackIconIsAPageWithAFoldedCornerAndTheGamesIconOnIt) {
    ASSERT_EQ(first_status_, 0);
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const Picture page = read_png(first_->file(pack_png_name(size)));
        const Picture game = read_png(first_->file(png_name(size)));
        ASSERT_EQ(page.width, size);
        ASSERT_EQ(page.height, size);
        // Places given as fractions of the icon's side.
        auto alpha = [&](double u, double v) {
            // Fractions are cut down to whole pixels: at size 16, (0.83, 0.04) is pixel (13, 0),
            // and at 256 it is (212, 10). They must stay below 1 to remain inside the icon.
            return page.at(static_cast<int>(u * size), static_cast<int>(v * size))[3];
        };
        EXPECT_EQ(alpha(0.83, 0.04), 0) << "the folded corner is cut away";
        EXPECT_EQ(alpha(0.2, 0.08), 255) << "the page's other corners are square";
        EXPECT_EQ(alpha(0.2, 0.92), 255);
        EXPECT_EQ(alpha(0.8, 0.92), 255);
        EXPECT_EQ(alpha(0.02, 0.5), 0) << "a page, narrower than the icon";
        EXPECT_EQ(alpha(0.98, 0.5), 0);
        // The page's paper is light, the game's icon on it is not.
        const std::uint8_t* paper = page.at(size / 2, size / 5);  // above the game's icon
        // The sum can reach 765, so 600 means an average of 200 a channel.
        EXPECT_GT(paper[0] + paper[1] + paper[2], 600);
        const std::uint8_t* middle = page.at(size / 2, size * 5 / 8);
        EXPECT_LT(middle[0] + middle[1] + middle[2], 600);
        EXPECT_NE(page.rgba, game.rgba);
    }
}

TEST_F(Icons, WindowXpmIsTheDesktopIconOfItsSize) {
    ASSERT_EQ(first_status_, 0);
    const std::vector<std::string> strings = xpm_strings(first_->file("canyon-run.xpm"));
    ASSERT_FALSE(strings.empty());
    int width = 0, height = 0, count = 0, chars = 0;
    // The first string holds width, height, number of colours and characters per pixel. Values
    // that fail to parse cannot pass the assertions that follow.
    std::istringstream(strings[0]) >> width >> height >> count >> chars;
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 32);
    ASSERT_GE(chars, 1);
    // One header, then the colours, then the rows. This keeps the indexing below within the
    // vector.
    ASSERT_EQ(strings.size(), static_cast<std::size_t>(1 + count + height));
    std::map<std::string, std::string> colours;  // code -> "None" or "#RRGGBB"
    for (int i = 1; i <= count; ++i) {
        const std::string& entry = strings[i];
        // The code is cut by length, as it may contain a space itself, and the colour is whatever
        // follows the last space. With two characters per pixel, "ab c #FF0000" maps "ab" to
        // "#FF0000".
        ASSERT_TRUE(
            colours.emplace(entry.substr(0, chars), entry.substr(entry.rfind(' ') + 1)).second)
            << "code used twice: " << entry;
    }
    const Picture png = read_png(first_->file(png_name(32)));
    ASSERT_EQ(png.width, 32);
    for (int y = 0; y < height; ++y) {
        const std::string& row = strings[1 + count + y];
        // Each pixel takes chars characters, so a row of the right length keeps every substr below
        // whole.
        ASSERT_EQ(row.size(), static_cast<std::size_t>(width * chars));
        for (int x = 0; x < width; ++x) {
            const auto found = colours.find(row.substr(x * chars, chars));
            ASSERT_NE(found, colours.end()) << "undefined code at " << x << "," << y;
            const std::uint8_t* p = png.at(x, y);
            char expected[8];
            // A hash, six digits and the terminator fill the eight bytes exactly. The digits are
            // upper case and compared as text, so the XPM must use upper case too.
            std::snprintf(expected, sizeof expected, "#%02X%02X%02X", p[0], p[1], p[2]);
            // An XPM pixel is either there or not, so alpha is split at the middle: 127 must be
            // None, 128 the full colour.
            EXPECT_EQ(found->second, p[3] < 128 ? "None" : expected) << x << "," << y;
        }
    }
}

TEST(IconGeneratorErrors, BadArgumentsFail) {
    EXPECT_NE(run_command(quoted(GEN_ICONS_PATH) + " 2>/dev/null"), 0);
    EXPECT_NE(run_command(quoted(GEN_ICONS_PATH) + " a b 2>/dev/null"), 0);
    // Nobody can create a folder under /proc, not even root, so writing there has to fail for
    // every user.
    EXPECT_NE(run_command(quoted(GEN_ICONS_PATH) + " /proc/no-such-place 2>/dev/null"), 0);
}

}  // namespace
}  // namespace content_test
