#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Small blocks without a header: each page of the heap holds blocks of one size class only, a
// table says which, and a freed block goes on its class's list for the next of its size. Pages
// come from one reserved range of address space, touched only as they are used; nothing goes
// back before the heap is released. Not thread-safe on its own.
class SmallObjectHeap {
public:
    static constexpr std::size_t kGrain = 16;  // block sizes, and their alignment
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kPage = 4096;

    // Nothing is reserved until the first block: a heap can be a constant-initialized global.
    constexpr explicit SmallObjectHeap(std::size_t reserve) : reserve_(reserve) {}
    SmallObjectHeap(const SmallObjectHeap&) = delete;
    SmallObjectHeap& operator=(const SmallObjectHeap&) = delete;

    // A block of at least size bytes; none for a size of 0 or over kLargest or once the range
    // is used up (or could not be reserved), which the caller takes from elsewhere.
    void* Allocate(std::size_t size) {
        // Sizes 1 to 16 are class 0; 0 wraps past the last class.
        const std::size_t index = (size - 1) / kGrain;
        if (index >= kClasses) return nullptr;
        SizeClass& sizeClass = classes_[index];
        if (FreeBlock* block = sizeClass.free) {
            sizeClass.free = block->next;
            return block;
        }
        if (sizeClass.cursor != sizeClass.limit) {
            void* block = sizeClass.cursor;
            sizeClass.cursor += (index + 1) * kGrain;
            return block;
        }
        return AllocateOnNewPage(index + 1);
    }

    bool Owns(const void* block) const {
        const auto* at = static_cast<const unsigned char*>(block);
        return at >= pages_ && at < end_;
    }

    // block came from Allocate of this heap.
    void Free(void* block) {
        auto* freed = static_cast<FreeBlock*>(block);
        SizeClass& sizeClass = classes_[ClassOfPage(block)];
        freed->next = sizeClass.free;
        sizeClass.free = freed;
    }

    // The usable size of a block of this heap.
    std::size_t BlockSize(const void* block) const { return (ClassOfPage(block) + 1) * kGrain; }

    // Gives the range back; every block of the heap is gone with it.
    void Release();

private:
    static constexpr std::size_t kClasses = kLargest / kGrain;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        unsigned char* cursor = nullptr;  // the rest of the class's newest page
        unsigned char* limit = nullptr;
    };

    std::size_t ClassOfPage(const void* block) const {
        return pageClass_[(static_cast<const unsigned char*>(block) - pages_) / kPage];
    }
    void* AllocateOnNewPage(std::size_t index);
    bool Reserve();

    std::size_t reserve_;
    SizeClass classes_[kClasses]{};
    unsigned char* range_ = nullptr;     // the whole reservation: the page table, then the pages
    std::uint8_t* pageClass_ = nullptr;  // per page, its class's index
    unsigned char* pages_ = nullptr;
    unsigned char* unused_ = nullptr;  // the first page no class has taken yet
    unsigned char* end_ = nullptr;
    bool failed_ = false;
};

}  // namespace engine
