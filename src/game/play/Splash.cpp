/*
 * Fades the logo in, holds it and fades it out, with presentStep() drawing each fade step and
 * answering whether to go on.
 */
#include "Splash.h"

#include <allegro.h>

#include "CloseButton.h"
#include "ContentCheck.h"
#include "ContentFiles.h"
#include "Util.h"

namespace {

// Once skipped, skipped for good: what asked for it is gone by the next step.
struct Showing {
    Screen& display;
    const SkipAsked& skip;
    bool skipped = false;

    bool goesOn() {
        // Calling an empty std::function throws, so skip is tested first.
        skipped = skipped || (skip && skip());
        return !skipped && !closeRequested();
    }
};

bool presentStep(BITMAP* picture, void* context) {
    Showing& showing = *static_cast<Showing*>(context);
    showing.display.present(picture);
    return showing.goesOn();
}

}  // namespace

void showSplash(Screen& display, const SkipAsked& skip) {
    BITMAP* logo = vorn::ContentCheck::checked_load_bitmap(kLogoFile);
    if (logo == nullptr) return;
    Showing showing{display, skip};
    vorn::Util::fade_in_hc(logo, presentStep, &showing);
    // At most 200 waits of 10 ms, asking before each whether to go on.
    for (int held = 0; held < 2000 && showing.goesOn(); held += 10) rest(10);
    if (showing.goesOn()) vorn::Util::fade_screen_hc(logo, presentStep, &showing);
    destroy_bitmap(logo);
}
