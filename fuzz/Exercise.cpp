#include "Exercise.h"

#include <allegro.h>

#include <fstream>
#include <regex>
#include <set>

#include "AllegroTimer.h"
#include "ContentCheck.h"
#include "Map.h"
#include "Sprite.h"

namespace fuzzing {

namespace {
// Names the document may define, found without trusting the parser.
std::set<std::string> candidateNames(const std::string& text) {
    std::set<std::string> names = {"Down", "Right", "Left", ""};
    const std::string head = text.substr(0, 4096);
    static const std::regex attribute("name=[\"']([^\"']{0,32})[\"']");
    for (std::sregex_iterator it(head.begin(), head.end(), attribute), end; it != end; ++it) {
        names.insert((*it)[1]);
    }
    return names;
}
}  // namespace

void exerciseMap(const std::string& fileName) {
    vorn::Map map(fileName);
    const int rows = map.getHeight() / 32;
    volatile int sum = 0;
    for (int row = -1; row <= rows; ++row) {
        for (int column = -1; column <= 256; ++column) sum = sum + map.getTile(column, row);
    }
    BITMAP* view = create_bitmap(640, 480);
    const int cameras[][2] = {{0, 0}, {-45, -70}, {17, 1234}, {8000, 8000}, {-1, 33}};
    for (const auto& camera : cameras) {
        map.moveCamera(camera[0], camera[1]);
        map.drawMap(view, 0, 0, 640, 480);
        map.drawMap(view, 100, 100, 64, 64);
    }
    destroy_bitmap(view);
}

void exerciseSprite(const std::string& fileName, const std::string& text) {
    vorn::Sprite sprite(fileName);
    volatile int shown = 0;
    for (const std::string& name : candidateNames(text)) {
        sprite.setAnimation(name);
        for (int t = 0; t < 64; ++t) {
            shown = shown + (sprite.getImage() != nullptr);
            vorn::AllegroTimer::increment_counter();
        }
    }
}

namespace {
void write(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

void usePicture(BITMAP* view, const char* name) {
    BITMAP* image = vorn::ContentCheck::checked_load_bitmap(name);
    if (image != nullptr) {
        blit(image, view, 0, 0, 0, 0, view->w, view->h);
        draw_sprite(view, image, image->w / -2, 7);
        set_trans_blender(128, 128, 128, 128);
        draw_trans_sprite(view, image, 3, -5);
        destroy_bitmap(image);
    }
    FONT* font = vorn::ContentCheck::checked_load_font(name);
    if (font != nullptr) {
        textout_ex(view, font, "Health: 100% ~{}", 0, 0, makecol(255, 0, 0), -1);
        destroy_font(font);
    }
}
}  // namespace

void exerciseContent(const std::string& bytes) {
    BITMAP* view = create_bitmap(64, 48);
    for (const char* name : {"input.bmp", "input.pcx", "input.png"}) {
        write(name, bytes);
        usePicture(view, name);
    }
    destroy_bitmap(view);
    write("input.wav", bytes);
    SAMPLE* sample = vorn::ContentCheck::checked_load_sample("input.wav");
    if (sample == nullptr) return;
    const unsigned char* data = static_cast<const unsigned char*>(sample->data);
    const long bytesHeld = sample->len * (sample->stereo ? 2L : 1L) * (sample->bits / 8);
    volatile unsigned sum = 0;
    for (long i = 0; i < bytesHeld; ++i) sum = sum + data[i];
    destroy_sample(sample);
}

}  // namespace fuzzing
