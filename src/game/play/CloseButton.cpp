/*
 * The callback raises an atomic flag that nothing here lowers, so a press stays seen.
 */
#include "CloseButton.h"

#include <allegro.h>

#include <atomic>

namespace {

std::atomic<bool> closePressed{false};

void onCloseButton() { closePressed = true; }

}  // namespace

bool installCloseButton() { return set_close_button_callback(onCloseButton) == 0; }

bool closeRequested() { return closePressed; }
