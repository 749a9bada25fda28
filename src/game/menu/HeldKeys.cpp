#include "HeldKeys.h"

namespace menu {

namespace {

constexpr int kReleaseBit = 0x80;

}  // namespace

void KeyChanges::note(int scancode, std::uint64_t nowNs) {
    const int code = scancode & ~kReleaseBit;
    if (code < 0 || code >= kKeys) return;
    const std::uint64_t down = (scancode & kReleaseBit) == 0 ? 1u : 0u;
    // A clock at 0 is taken as 1: 0 means never changed.
    const std::uint64_t atNs = nowNs != 0 ? nowNs : 1;
    changes[code].store((atNs << 1) | down, std::memory_order_relaxed);
}

KeyChanges::Change KeyChanges::last(int code) const {
    Change change;
    if (code < 0 || code >= kKeys) return change;
    const std::uint64_t noted = changes[code].load(std::memory_order_relaxed);
    if (noted == 0) return change;
    change.seen = true;
    change.down = (noted & 1u) != 0;
    change.atNs = noted >> 1;
    return change;
}

void HeldKeys::holdDown(const volatile char* down) {
    for (int code = 0; code < kKeys; ++code) held[code] = down[code] != 0;
}

void HeldKeys::hold(int scancode) {
    if (scancode < 0 || scancode >= kKeys) return;
    held[scancode] = true;
}

void HeldKeys::look(const volatile char* down, const KeyChanges& changes, std::uint64_t nowNs) {
    for (int code = 0; code < kKeys; ++code) {
        if (!held[code] || down[code] != 0) continue;
        const KeyChanges::Change last = changes.last(code);
        // The states can show a release before the hook has noted it: a
        // last change that went down is a release still to come.
        if (!last.seen) {
            held[code] = false;
        } else if (!last.down && nowNs >= last.atNs && nowNs - last.atNs >= kLetGoNs) {
            held[code] = false;
        }
    }
}

bool HeldKeys::drops(int scancode) const {
    return scancode >= 0 && scancode < kKeys && held[scancode];
}

}  // namespace menu
