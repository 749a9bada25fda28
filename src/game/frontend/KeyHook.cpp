#include "KeyHook.h"

#include "SteadyClock.h"

namespace {

// The library's hook has no argument to carry an owner: one for the process.
menu::KeyChanges changes;

}  // namespace

void noteKeyChange(int scancode) { changes.note(scancode, steadyNowNs()); }

const menu::KeyChanges& keyChanges() { return changes; }
