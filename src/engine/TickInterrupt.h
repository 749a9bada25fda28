// The one way both clocks start counting: a library timer interrupt that
// calls a class's own increment 60 times a second. Each clock keeps its own
// counter, flag and callback (two clocks, two independent interrupts); only
// the installing is shared.
#ifndef VORN_TICKINTERRUPT_H
#define VORN_TICKINTERRUPT_H

namespace vorn {

// Sets `installed`, installs `callback` at 60 calls a second and clears
// `installed` again when the library refuses. Answers `installed`.
// Installing the same callback again only sets its rate again.
bool installTickInterrupt(void (*callback)(), bool& installed);

}  // namespace vorn

#endif
