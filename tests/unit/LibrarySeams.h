// Two of the library's entry points, replaced in the unit suite only, so that
// tests can see what the engine asks of the library:
// - install_int_ex counts the installs and answers installAnswer without
//   starting anything: with the SYSTEM_NONE driver the real one would crash,
//   and the tests step the counters by hand anyway;
// - destroy_bitmap counts every bitmap freed, then frees it as the library
//   does, so a test can tell whether an owner released what it held.
#ifndef TESTS_LIBRARYSEAMS_H
#define TESTS_LIBRARYSEAMS_H

namespace seams {

extern int installs;           // calls of install_int_ex so far
extern int installAnswer;      // 0: the install succeeds; non-zero: it fails
extern long destroyedBitmaps;  // calls of destroy_bitmap so far

}  // namespace seams

#endif
