/* Counts heap blocks handed out anywhere in the process (C and C++, our code
 * and the library's) between heap_count_start and heap_count_stop.
 *
 * Outside AddressSanitizer this executable defines malloc, calloc, realloc
 * and the aligned allocators itself, forwarding to the C library's own
 * implementation; every shared library then calls them. Under
 * AddressSanitizer, whose runtime owns those names, the sanitizer's own
 * allocation hook does the counting instead. */
#ifndef VORN_HEAPCOUNT_H
#define VORN_HEAPCOUNT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Zero when the counting could not be set up. */
int heap_count_start(void);
void heap_count_stop(void);
unsigned long heap_count_blocks(void); /* blocks handed out while counting */

#ifdef __cplusplus
}
#endif

#endif
