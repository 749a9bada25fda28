// Counts calls of the global operator new, every replaceable form of it,
// between start and stop. Replaced in CountingNew.cpp for the whole
// executable; the blocks come from malloc, so the heap count sees them too.
#ifndef VORN_COUNTINGNEW_H
#define VORN_COUNTINGNEW_H

namespace counting_new {

void start();  // zeroes the count
void stop();
unsigned long calls();

}  // namespace counting_new

#endif
