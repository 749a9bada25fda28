// Starts the library with its platform driver (the logic timer needs it) but
// opens no window: the back buffer and sprites are memory bitmaps, and a
// test that presents a frame lends `screen` a memory bitmap. Shared by the
// game-rules and allocation suites.
#include <allegro.h>
#include <gtest/gtest.h>

#include "AllegroTimer.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (allegro_init() != 0) return 2;
    set_color_depth(32);
    // The tests' animation clock is stepped by hand, never by the interrupt.
    vorn::AllegroTimer::installed_counter = true;
    return RUN_ALL_TESTS();
}
