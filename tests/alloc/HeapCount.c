/*
 * Counts allocation requests made by one thread, either through a hook on the sanitizer's
 * allocator or by defining the C library's allocation functions here and forwarding them. Both
 * routes go through note_block, which adds to the shared total only while the calling thread's own
 * flag is set. heap_count_start and heap_count_stop must therefore run on the same thread. The
 * total stays readable after the stop, until the next start zeroes it.
 */
#include "HeapCount.h"

#include <errno.h>
#include <stddef.h>

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_COUNT_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_COUNT_UNDER_ASAN 1
#endif
#endif

/* Per thread: only the thread that asked is counted, not the library's
 * timer and event threads running beside it. */
static __thread int counting;
static unsigned long blocks;

static void note_block(void) {
    if (__atomic_load_n(&counting, __ATOMIC_RELAXED)) {
        __atomic_fetch_add(&blocks, 1, __ATOMIC_RELAXED);
    }
}

#ifdef HEAP_COUNT_UNDER_ASAN

int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, size_t),
                                              void (*on_free)(const volatile void*));

static void on_malloc(const volatile void* block, size_t size) {
    (void)block;
    (void)size;
    note_block();
}

static void on_free(const volatile void* block) { (void)block; }

static int install(void) {
    static int installed;
    /* Later starts reuse the hook, since registering it twice would count each block twice. A
       failed install leaves zero here, so the next start tries again. */
    if (!installed) installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
    return installed;
}

#else

/* The C library's allocator under the names it keeps for itself. */
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) {
    note_block();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    note_block();
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
    note_block();
    return __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size) {
    note_block();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    note_block();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size) {
    /* With 8-byte pointers, 24 is a multiple of 8, but 24 & 23 is 16, so it is refused and not
       counted. */
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    note_block();
    void* got = __libc_memalign(alignment, size);
    if (got == NULL) return ENOMEM;
    *block = got;
    return 0;
}

static int install(void) { return 1; }

#endif

int heap_count_start(void) {
    if (!install()) return 0;
    /* Zeroed before the flag goes up, so no counted block is wiped. */
    __atomic_store_n(&blocks, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&counting, 1, __ATOMIC_RELAXED);
    return 1;
}

void heap_count_stop(void) { __atomic_store_n(&counting, 0, __ATOMIC_RELAXED); }

unsigned long heap_count_blocks(void) { return __atomic_load_n(&blocks, __ATOMIC_RELAXED); }
