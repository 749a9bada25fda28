// Three of the library's entry points, replaced in the unit suite only, so
// that tests can see what the engine asks of the library:
// - install_int_ex counts the installs and answers installAnswer without
//   starting anything: with the SYSTEM_NONE driver the real one would crash,
//   and the tests step the counters by hand anyway;
// - destroy_bitmap counts every bitmap freed, then frees it as the library
//   does, so a test can tell whether an owner released what it held;
// - set_gfx_mode makes `screen` a 32-bit memory bitmap of the mode's size
//   (the SYSTEM_NONE driver has no screen at all), and GFX_TEXT frees it
//   again, so that what the game shows can be read back.
#ifndef TESTS_LIBRARYSEAMS_H
#define TESTS_LIBRARYSEAMS_H

namespace seams {

extern int installs;           // calls of install_int_ex so far
extern int installAnswer;      // 0: the install succeeds; non-zero: it fails
extern long destroyedBitmaps;  // calls of destroy_bitmap so far

}  // namespace seams

#endif
