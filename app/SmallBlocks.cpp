// The play command's operator new and delete. A start-up makes some ten thousand small blocks,
// and the C library's malloc spends several times the instructions of a size-class heap on each
// (a fifth of the start-up's): blocks up to engine::SmallObjectHeap::kLargest come from one such
// heap, the rest from malloc. While the process has a single thread the heap is used without a
// lock; once it has more, every use takes one.
#include "engine/platform/SmallObjectHeap.h"

#include <sys/single_threaded.h>

#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Address space only: pages are touched as blocks need them.
constinit engine::SmallObjectHeap heap(std::size_t{1} << 30);
constinit std::mutex heapLock;

void* FromHeap(std::size_t size) {
    if (__libc_single_threaded) return heap.Allocate(size);
    const std::lock_guard guard(heapLock);
    return heap.Allocate(size);
}

void* FromMalloc(std::size_t size) {
    for (;;) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) return nullptr;
        handler();
    }
}

void* Allocate(std::size_t size) {
    if (void* block = FromHeap(size)) return block;
    if (void* block = FromMalloc(size)) return block;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
    if (void* block = FromHeap(size)) return block;
    try {
        return FromMalloc(size);
    } catch (...) {  // a new handler may throw
        return nullptr;
    }
}

void Free(void* block) noexcept {
    bool owned;
    if (__libc_single_threaded) {
        owned = heap.Owns(block);
        if (owned) heap.Free(block);
    } else {
        const std::lock_guard guard(heapLock);
        owned = heap.Owns(block);
        if (owned) heap.Free(block);
    }
    if (!owned) std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
