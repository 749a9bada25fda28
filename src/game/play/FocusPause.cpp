/*
 * Turns the focus flag kept by the library's callbacks, and the time of each call, into one pause
 * per loss.
 */
#include "FocusPause.h"

#include <allegro.h>

#include <atomic>

namespace {

// Set on the library's display thread, read by the loop.
std::atomic<bool> focusOut{false};

void lostFocus() { focusOut = true; }
void gotFocus() { focusOut = false; }

}  // namespace

bool FocusPause::shouldPause(bool focusAway, std::uint64_t nowNs) {
    // A switch settles only in a call that finds the focus present.
    if (switching && !focusAway && nowNs - switchedNs >= kGraceNs) switching = false;
    if (!focusAway || switching) {
        away = false;
        handled = false;
        return false;
    }
    if (!away) {
        away = true;
        awaySinceNs = nowNs;
    }
    // A loss first seen at 1.0 s pauses at the first call from 1.3 s on; handled then mutes it
    // until the focus returns.
    if (handled || nowNs - awaySinceNs < kGraceNs) return false;
    handled = true;
    return true;
}

void FocusPause::screenSwitched(std::uint64_t nowNs) {
    switching = true;
    switchedNs = nowNs;
}

void watchFocus() {
    set_display_switch_callback(SWITCH_OUT, lostFocus);
    set_display_switch_callback(SWITCH_IN, gotFocus);
}

void stopWatchingFocus() {
    remove_display_switch_callback(lostFocus);
    remove_display_switch_callback(gotFocus);
}

bool windowLostFocus() { return focusOut; }
