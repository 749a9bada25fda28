// The keyboard's hook: the library calls it on its input thread at every
// press and release, as it happens, and it notes each in the one
// menu::KeyChanges of the process, from which the loops' held keys learn
// when a key went up. Both the front end and the editor install it; a hook
// of the front end's own calls it first.
#ifndef KEY_HOOK_H
#define KEY_HOOK_H

#include "HeldKeys.h"

// For keyboard_lowlevel_callback: scancode with 0x80 set for a release.
void noteKeyChange(int scancode);
const menu::KeyChanges& keyChanges();

#endif
