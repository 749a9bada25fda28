// Kept apart from the tests on purpose: inlined into a caller, a delete that
// frees what a new handed out looks like a mismatch to the compiler.
#include "CountingNew.h"

#include <cstdlib>
#include <new>

namespace {
unsigned long newCalls = 0;
// Only the thread that called start() adds to newCalls; news made by other threads go uncounted.
thread_local bool counting = false;  // per thread, as the heap count

void* counted(std::size_t size) {
    // Counted before the memory is asked for, so a failed request counts too.
    if (counting) ++newCalls;
    // malloc(0) may return null, which operator new would take for a failure and throw, so an
    // empty request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* countedAligned(std::size_t size, std::align_val_t alignment) {
    if (counting) ++newCalls;
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at 16
    // become 48.
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}
}  // namespace

namespace counting_new {
void start() {
    newCalls = 0;
    counting = true;
}
// Leaves newCalls as it is, so calls() can be read after the counting ends.
void stop() { counting = false; }
unsigned long calls() { return newCalls; }
}  // namespace counting_new

void* operator new(std::size_t size) {
    if (void* block = counted(size)) return block;
    throw std::bad_alloc();
}
// Goes through the single-object form, so an array new is still counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* block = countedAligned(size, alignment)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return countedAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return countedAligned(size, alignment);
}
// Every new above takes its block from malloc or aligned_alloc, and free accepts both, so each
// form of delete comes down to the same call, whatever size or alignment it is given.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
