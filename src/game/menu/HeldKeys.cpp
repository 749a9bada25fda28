#include "HeldKeys.h"

namespace menu {

void HeldKeys::holdDown(const volatile char* down) {
    for (int code = 0; code < kKeys; ++code) {
        held[code] = down[code] != 0;
        upSinceNs[code] = 0;
    }
}

void HeldKeys::hold(int scancode) {
    if (scancode < 0 || scancode >= kKeys) return;
    held[scancode] = true;
    upSinceNs[scancode] = 0;
}

void HeldKeys::look(const volatile char* down, std::uint64_t nowNs) {
    for (int code = 0; code < kKeys; ++code) {
        if (!held[code]) continue;
        if (down[code] != 0) {
            upSinceNs[code] = 0;
        } else if (upSinceNs[code] == 0) {
            // A clock at 0 is taken as 1: 0 means seen down.
            upSinceNs[code] = nowNs != 0 ? nowNs : 1;
        } else if (nowNs - upSinceNs[code] >= kLetGoNs) {
            held[code] = false;
            upSinceNs[code] = 0;
        }
    }
}

bool HeldKeys::drops(int scancode) const {
    return scancode >= 0 && scancode < kKeys && held[scancode];
}

}  // namespace menu
