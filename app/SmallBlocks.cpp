// The play command's operator new and delete. A start-up makes some ten thousand small blocks,
// and the C library's malloc spends several times the instructions of a size-class heap on each
// (a fifth of the start-up's): blocks up to engine::SmallObjectHeap::kLargest come from one such
// heap, the rest from malloc. While the process has a single thread the heap is used without a
// lock; once it has more, every use takes one.
#include "engine/platform/SmallObjectHeap.h"

#include <pthread.h>
#include <sys/single_threaded.h>

#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Address space only: pages are touched as blocks need them.
constinit engine::SmallObjectHeap heap(std::size_t{1} << 30);
constinit std::mutex heapLock;

// A fork made while another thread uses the heap would give the child a heap caught halfway,
// or its lock held for good: the fork waits for the heap to be free and holds it across.
void LockBeforeFork() {
    heapLock.lock();
}
void UnlockAfterFork() {
    heapLock.unlock();
}
[[maybe_unused]] const int forkSafe =
    pthread_atfork(LockBeforeFork, UnlockAfterFork, UnlockAfterFork);

void* FromMalloc(std::size_t size) {
    for (;;) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) return nullptr;
        handler();
    }
}

// What the lock-free heap did not serve: the locked heap once there are threads, else malloc.
[[gnu::noinline]] void* AllocateElsewhere(std::size_t size) {
    if (!__libc_single_threaded) {
        const std::lock_guard guard(heapLock);
        if (void* block = heap.Allocate(size)) return block;
    }
    return FromMalloc(size);
}

inline void* Allocate(std::size_t size) {
    if (__libc_single_threaded) [[likely]]
        if (void* block = heap.Allocate(size)) [[likely]]
            return block;
    if (void* block = AllocateElsewhere(size)) return block;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (...) {  // out of memory, or a new handler that throws
        return nullptr;
    }
}

[[gnu::noinline]] void FreeElsewhere(void* block) noexcept {
    if (!__libc_single_threaded) {
        const std::lock_guard guard(heapLock);
        if (heap.Owns(block)) {
            heap.Free(block);
            return;
        }
    }
    std::free(block);
}

inline void Free(void* block) noexcept {
    if (__libc_single_threaded && heap.Owns(block)) [[likely]] {
        heap.Free(block);
        return;
    }
    FreeElsewhere(block);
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
