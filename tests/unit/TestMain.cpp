// Starts Allegro without a platform driver: bitmaps, samples and fonts work,
// windows, keyboard and timer interrupts do not, so time is driven by hand
// through the timers' counters.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "AllegroTimer.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(32);
    // No interrupt can be installed without a platform driver (the library
    // would crash trying); the tests step the counters by hand instead.
    vorn::AllegroTimer::installed_counter = true;
    return RUN_ALL_TESTS();
}
