// Pausing the play when its window loses the focus, for a player who asks
// for it (pause_on_focus_loss; off by default, since the plain game never
// stops by itself). Switching between the window and full screen takes the
// focus away for a moment and gives it back, so only a loss that lasts
// kGraceNs pauses; and each loss pauses once, so a player who resumes
// without the focus plays on.
//
// The decision is plain values over time, tested without a window. The
// library tells of focus changes on its own display thread: watchFocus()
// hooks that, and windowLostFocus() is what it last said.
#ifndef FOCUS_PAUSE_H
#define FOCUS_PAUSE_H

#include <cstdint>

class FocusPause {
public:
    static constexpr std::uint64_t kGraceNs = 300000000u;  // 0.3 s of steady time

    // Called once a pass of the main loop with whether the focus is away
    // and the steady time now (ns); true on the one call at which this loss
    // has lasted kGraceNs.
    bool shouldPause(bool focusAway, std::uint64_t nowNs);
    // The screen was switched at nowNs. The switch takes the focus itself:
    // no loss counts until the window has had the focus back and kGraceNs
    // have passed since the switch.
    void screenSwitched(std::uint64_t nowNs);

private:
    bool away = false;              // the focus was away at the last call
    bool handled = false;           // this loss has paused already
    std::uint64_t awaySinceNs = 0;  // when this loss was first seen
    bool switching = false;         // a screen switch is settling
    std::uint64_t switchedNs = 0;   // when it began
};

// Hooks the library's focus callbacks; again after every screen mode change,
// which drops them. stopWatchingFocus() unhooks them.
void watchFocus();
void stopWatchingFocus();
// Whether the window is without the focus, as the library last said.
bool windowLostFocus();

#endif
