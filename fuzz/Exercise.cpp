/*
 * Drives the engine's readers with one input and condenses what they made of it into a short text.
 * The map and sprite exercises open a file that is already there, while the content exercise
 * writes its own files into the working directory under fixed names. Two readings of a map that
 * disagree abort the process; a picture or sound that fails to load just becomes part of the
 * answer. Bitmaps are created here, so the library must have been started first.
 */
#include "Exercise.h"

#include <allegro.h>

#include <fstream>
#include <regex>
#include <set>

#include "AllegroTimer.h"
#include "ContentCheck.h"
#include "FileBytes.h"
#include "Map.h"
#include "MapFile.h"
#include "Sprite.h"

namespace fuzzing {

namespace {
// Names the document may define, found without trusting the parser.
std::set<std::string> candidateNames(const std::string& text) {
    std::set<std::string> names = {"Down", "Right", "Left", ""};
    // The search stops after 4096 bytes and a name after 32 characters, which bounds the work, as
    // each name found costs 64 ticks in exerciseSprite. A name of 33 characters matches nothing.
    const std::string head = text.substr(0, 4096);
    static const std::regex attribute("name=[\"']([^\"']{0,32})[\"']");
    for (std::sregex_iterator it(head.begin(), head.end(), attribute), end; it != end; ++it) {
        names.insert((*it)[1]);
    }
    return names;
}
}  // namespace

namespace {
// Holds the strict reader to a second opinion: the file's raw bytes go through MapFile::read, and
// the sizes decide whether it should have been taken.
void readWhole(const std::string& fileName) {
    std::string bytes;
    std::string fault;
    const bool taken = vorn::MapFile::readWhole(fileName, bytes, &fault);
    std::string all;
    vorn::ReadFault readFault;
    // Twice the strict limit, so that a file somewhat too large for the strict reader is still
    // compared; a larger one ends the comparison here.
    if (!vorn::FileBytes::read(fileName, vorn::MapFile::kMaxBytes * 2, all, &readFault)) return;
    const vorn::MapContents map = vorn::MapFile::read(all);
    const bool whole = all.size() == vorn::MapFile::kHeaderBytes + map.cells.size() &&
                       all.size() >= static_cast<std::size_t>(vorn::MapFile::kHeaderBytes);
    // The agreement must hold both ways: taking a file that is not whole aborts, and so does
    // refusing one that is. What was taken must also be the file's bytes unchanged.
    if (taken != whole || (taken && bytes != all)) std::abort();
    if (!taken && (fault.empty() || fault.find('\n') != std::string::npos)) std::abort();
}
}  // namespace

std::string exerciseMap(const std::string& fileName) {
    readWhole(fileName);
    vorn::Map map(fileName);
    // The map answers in pixels and a tile is 32 high, so a height of 1920 gives 60 rows.
    const int rows = map.getHeight() / 32;
    long sum = 0;
    // Both loops start one before the first cell, and rows run one past the last, to make getTile
    // answer for places off the map.
    for (int row = -1; row <= rows; ++row) {
        for (int column = -1; column <= 256; ++column) {
            const int tile = map.getTile(column, row);
            // Zero and negative answers leave the sum alone.
            if (tile > 0) sum += tile;
        }
    }
    BITMAP* view = create_bitmap(640, 480);
    // Besides the origin, these cover negative, far-off and unaligned positions: 1234 is 18 pixels
    // into row 38.
    const int cameras[][2] = {{0, 0}, {-45, -70}, {17, 1234}, {8000, 8000}, {-1, 33}};
    for (const auto& camera : cameras) {
        map.moveCamera(camera[0], camera[1]);
        map.drawMap(view, 0, 0, 640, 480);
        map.drawMap(view, 100, 100, 64, 64);
    }
    destroy_bitmap(view);
    return std::to_string(map.getWidth() / 32) + "x" + std::to_string(rows) +
           ", cells summing to " + std::to_string(sum);
}

std::string exerciseSprite(const std::string& fileName, const std::string& text) {
    vorn::Sprite sprite(fileName);
    int shown = 0;
    for (const std::string& name : candidateNames(text)) {
        sprite.setAnimation(name);
        // The image is asked for before the clock moves, so the tick at which the animation was
        // selected counts too. The counter is shared by the whole process and is not rewound
        // between names.
        for (int t = 0; t < 64; ++t) {
            shown += sprite.getImage() != nullptr;
            vorn::AllegroTimer::increment_counter();
        }
    }
    return std::string(sprite.initialized() ? "ready" : "not ready") + ", " +
           std::to_string(sprite.numAnimations()) + " animations, " + std::to_string(shown) +
           " images shown";
}

namespace {
void write(const char* name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a loader opens it.
    std::ofstream(name, std::ios::binary) << bytes;
}

// Why a file did not load: its check's fault, or the library's reader.
std::string refusal(const char* name) {
    // The loaders signal failure only by a null pointer, so the check is run again to get its
    // words.
    const std::string fault = vorn::ContentCheck::check(name);
    return fault.empty() ? "passed the check, not read" : "refused (" + fault + ")";
}

// What loaded, or why not.
std::string usePicture(BITMAP* view, const char* name) {
    BITMAP* image = vorn::ContentCheck::checked_load_bitmap(name);
    if (image == nullptr) return refusal(name);
    std::string answer = std::to_string(image->w) + "x" + std::to_string(image->h);
    blit(image, view, 0, 0, 0, 0, view->w, view->h);
    // Half the picture hangs off the left edge, to exercise clipping: a width of 64 is drawn from
    // x = -32.
    draw_sprite(view, image, image->w / -2, 7);
    // draw_trans_sprite mixes true-colour pixels through the current blender, so this has to come
    // first.
    set_trans_blender(128, 128, 128, 128);
    draw_trans_sprite(view, image, 3, -5);
    destroy_bitmap(image);
    // The same file is now read as a font, after the picture has been released.
    FONT* font = vorn::ContentCheck::checked_load_font(name);
    if (font == nullptr) return answer + ", no font";
    textout_ex(view, font, "Health: 100% ~{}", 0, 0, makecol(255, 0, 0), -1);
    destroy_font(font);
    return answer + ", a font";
}

std::string useSound(const char* name) {
    SAMPLE* sample = vorn::ContentCheck::checked_load_sample(name);
    if (sample == nullptr) return refusal(name);
    const unsigned char* data = static_cast<const unsigned char*>(sample->data);
    // len counts frames, not bytes: 100 stereo frames of 16 bits hold 100 * 2 * 2 = 400 bytes.
    const long bytesHeld = sample->len * (sample->stereo ? 2L : 1L) * (sample->bits / 8);
    unsigned long sum = 0;  // every byte read, where the sanitizers watch
    for (long i = 0; i < bytesHeld; ++i) sum += data[i];
    const std::string answer =
        std::to_string(sample->len) + " frames of " + std::to_string(sample->bits) + " bits, " +
        (sample->stereo ? "stereo" : "mono") + ", " + std::to_string(sample->freq) +
        " Hz, bytes summing to " + std::to_string(sum);
    destroy_sample(sample);
    return answer;
}
}  // namespace

std::map<std::string, std::string> exerciseContent(const std::string& bytes) {
    std::map<std::string, std::string> answers;
    BITMAP* view = create_bitmap(64, 48);
    for (const char* name : {"input.bmp", "input.pcx", "input.png"}) {
        write(name, bytes);
        // Skipping the six characters of "input." leaves the extension as the key. The view is
        // shared, so later pictures draw over earlier ones, which no answer depends on.
        answers[name + 6] = usePicture(view, name);
    }
    destroy_bitmap(view);
    write("input.wav", bytes);
    answers["wav"] = useSound("input.wav");
    return answers;
}

}  // namespace fuzzing
