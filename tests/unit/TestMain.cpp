// Starts Allegro without a platform driver: bitmaps, samples and fonts work,
// windows, keyboard and timer interrupts do not, so time is driven by hand
// through the timers' counters (and installs are only counted: LibrarySeams).
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(32);
    return RUN_ALL_TESTS();
}
