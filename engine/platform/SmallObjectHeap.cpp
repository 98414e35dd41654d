#include "engine/platform/SmallObjectHeap.h"

#include <sys/mman.h>

namespace engine {

// The page table (a byte a page) sits in front of the pages, in the same reservation; both are
// touched only where used. The reservation asks for no swap: untouched, it costs nothing.
bool SmallObjectHeap::Reserve() {
    const std::size_t pages = reserve_ / kPage;
    const std::size_t table = (pages + kPage - 1) / kPage * kPage;
    if (pages == 0) return false;
    void* range = mmap(nullptr, table + pages * kPage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED) return false;
    range_ = static_cast<unsigned char*>(range);
    pageClass_ = range_;
    pages_ = range_ + table;
    unused_ = pages_;
    end_ = pages_ + pages * kPage;
    return true;
}

void* SmallObjectHeap::AllocateOnNewPage(std::size_t index) {
    if (!range_ && (failed_ || !Reserve())) {
        failed_ = true;
        return nullptr;
    }
    if (unused_ == end_) return nullptr;
    unsigned char* page = unused_;
    unused_ += kPage;
    pageClass_[(page - pages_) / kPage] = static_cast<std::uint8_t>(index - 1);
    const std::size_t size = index * kGrain;
    SizeClass& sizeClass = classes_[index - 1];
    sizeClass.cursor = page + size;
    sizeClass.limit = page + kPage / size * size;
    return page;
}

void SmallObjectHeap::Release() {
    if (range_) munmap(range_, static_cast<std::size_t>(end_ - range_));
    for (SizeClass& sizeClass : classes_) sizeClass = SizeClass{};
    range_ = pages_ = unused_ = end_ = nullptr;
    pageClass_ = nullptr;
    failed_ = false;
}

}  // namespace engine
