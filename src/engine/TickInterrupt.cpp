/*
 * Installs a periodic Allegro timer, with the caller's flag already raised when ticks begin.
 */
#include "TickInterrupt.h"

#include <allegro.h>

namespace vorn {

bool installTickInterrupt(void (*callback)(), bool& installed) {
    installed = true;
    if (install_int_ex(callback, BPS_TO_TIMER(60)) != 0) installed = false;
    return installed;
}

}  // namespace vorn
