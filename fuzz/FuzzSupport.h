// What both fuzz targets need: the library started without a platform
// driver, a private working directory holding a valid sheet, and the
// animation clock stepped by hand.
#ifndef FUZZ_SUPPORT_H
#define FUZZ_SUPPORT_H

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AllegroTimer.h"
#include "Animation.h"

namespace fuzzing {

// A grid sheet of columns x rows tiles of w x h with one-pixel lines.
inline void saveSheet(const char* name, int w, int h, int columns, int rows) {
    BITMAP* sheet = create_bitmap(columns * (w + 1) + 1, rows * (h + 1) + 1);
    clear_to_color(sheet, makecol(40, 40, 200));
    for (int k = 0; k < columns * rows; ++k) {
        const int x = (k % columns) * (w + 1) + 1;
        const int y = (k / columns) * (h + 1) + 1;
        rectfill(sheet, x, y, x + w - 1, y + h - 1, makecol(k * 2, 255 - k * 2, 90));
    }
    save_bitmap(name, sheet, nullptr);
    destroy_bitmap(sheet);
}

inline void startOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) std::abort();
    set_color_depth(32);
    char pattern[] = "/tmp/vorn-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
    saveSheet("tiles.bmp", 32, 32, 10, 10);
    saveSheet("sheet.bmp", 32, 32, 4, 3);
    // No interrupt without a platform driver: the clock is stepped by hand.
    vorn::AllegroTimer::installed_counter = true;
    static vorn::AllegroTimer clock;
    vorn::Animation::setTimer(&clock);
}

inline std::string writeInput(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return name;
}

}  // namespace fuzzing

#endif
