/*
 * Defines three library functions under their own names, with the counters and the answer that
 * tests share with them.
 */
#include "LibrarySeams.h"

#include <allegro.h>
#include <dlfcn.h>

#include <cstdlib>

namespace seams {
int installs = 0;
int installAnswer = 0;
long destroyedBitmaps = 0;
}  // namespace seams

extern "C" int install_int_ex(void (*)(void), long) {
    ++seams::installs;
    return seams::installAnswer;
}

extern "C" void destroy_bitmap(BITMAP* bitmap) {
    using Destroy = void (*)(BITMAP*);
    // RTLD_NEXT finds the definition after this one; calling by name would recurse forever.
    static const Destroy library = reinterpret_cast<Destroy>(dlsym(RTLD_NEXT, "destroy_bitmap"));
    if (library == nullptr) std::abort();
    ++seams::destroyedBitmaps;
    library(bitmap);
}

extern "C" int set_gfx_mode(int card, int w, int h, int, int) {
    // Counted too, since this calls the version above.
    if (screen != nullptr) destroy_bitmap(screen);
    screen = nullptr;
    if (card == GFX_TEXT) return 0;
    screen = create_bitmap_ex(32, w, h);
    return screen != nullptr ? 0 : -1;
}
