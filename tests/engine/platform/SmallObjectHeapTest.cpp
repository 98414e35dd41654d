#include "engine/platform/SmallObjectHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

using engine::SmallObjectHeap;

// Releases the range when a test ends.
struct TestHeap : SmallObjectHeap {
    explicit TestHeap(std::size_t reserve) : SmallObjectHeap(reserve) {}
    ~TestHeap() { Release(); }
};

TEST(SmallObjectHeapTest, EverySizeGetsAnAlignedBlockOfItsOwnThatHoldsIt) {
    TestHeap heap(std::size_t{16} << 20);
    struct Made {
        unsigned char* block;
        std::size_t size;
    };
    std::vector<Made> made;
    // Several of each size, so classes fill pages and take new ones between the others'.
    for (int round = 0; round < 40; ++round)
        for (std::size_t size = 1; size <= SmallObjectHeap::kLargest; size += 7) {
            auto* block = static_cast<unsigned char*>(heap.Allocate(size));
            ASSERT_NE(block, nullptr) << size;
            ASSERT_TRUE(heap.Owns(block));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % SmallObjectHeap::kGrain, 0u);
            EXPECT_GE(heap.BlockSize(block), size);
            EXPECT_LT(heap.BlockSize(block), size + SmallObjectHeap::kGrain + 1);
            std::memset(block, static_cast<int>(made.size() & 0xff), size);
            made.push_back({block, size});
        }
    // No block overlaps another: each still holds its own fill.
    for (std::size_t i = 0; i < made.size(); ++i)
        for (std::size_t at = 0; at < made[i].size; ++at)
            ASSERT_EQ(made[i].block[at], static_cast<unsigned char>(i & 0xff)) << i;
}

TEST(SmallObjectHeapTest, AFreedBlockServesTheNextOfItsSizeClassOnly) {
    TestHeap heap(std::size_t{1} << 20);
    void* small = heap.Allocate(24);
    void* large = heap.Allocate(200);
    heap.Free(small);
    EXPECT_NE(heap.Allocate(200), small);
    EXPECT_EQ(heap.Allocate(32), small);  // 24 and 32 bytes share a class
    heap.Free(large);
    heap.Free(small);
    // The last freed comes back first.
    EXPECT_EQ(heap.Allocate(17), small);
    EXPECT_EQ(heap.Allocate(193), large);
}

TEST(SmallObjectHeapTest, WhatItCannotServeIsLeftToTheCaller) {
    struct Case {
        const char* what;
        std::size_t reserve;
        std::size_t size;
    };
    const Case cases[] = {
        {"a block over the largest size", std::size_t{1} << 20, SmallObjectHeap::kLargest + 1},
        {"a size that would overflow when rounded up", std::size_t{1} << 20, SIZE_MAX},
        {"no size at all", std::size_t{1} << 20, 0},
        {"a heap with no page to reserve", SmallObjectHeap::kPage - 1, 16},
    };
    for (const Case& c : cases) {
        TestHeap heap(c.reserve);
        EXPECT_EQ(heap.Allocate(c.size), nullptr) << c.what;
    }
    int outside = 0;
    TestHeap heap(std::size_t{1} << 20);
    EXPECT_FALSE(heap.Owns(&outside));
    EXPECT_FALSE(heap.Owns(nullptr));
}

TEST(SmallObjectHeapTest, AUsedUpRangeRefusesNewPagesButStillReusesFreedBlocks) {
    TestHeap heap(4 * SmallObjectHeap::kPage);
    std::map<std::size_t, std::vector<void*>> made;
    // Four classes take the four pages; a fifth class then finds none.
    for (std::size_t size : {16, 64, 256, 512}) made[size].push_back(heap.Allocate(size));
    EXPECT_EQ(heap.Allocate(128), nullptr);
    // The classes that have a page fill it to its end, then are refused too.
    std::size_t sixteens = 1;
    while (void* block = heap.Allocate(16)) {
        made[16].push_back(block);
        ++sixteens;
    }
    EXPECT_EQ(sixteens, SmallObjectHeap::kPage / 16);
    heap.Free(made[16].back());
    EXPECT_EQ(heap.Allocate(9), made[16].back());
}

}  // namespace
