// Steps 10,000 live tweens per frame and reports the time per tween and the heap allocations per
// frame (counted by the replaced global operator new below).
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/platform/SmallObjectHeap.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {
// Only allocations made while a frame is stepped count, not the benchmark library's own.
bool counting = false;
long long allocations = 0;
// Small blocks come from the same kind of heap the play command uses, so the tweens' targets lie
// in memory as they do in the game.
constinit engine::SmallObjectHeap heap(std::size_t{1} << 30);
}  // namespace

// Out of line, so the compiler doesn't pair operator new with the free inside the deletes.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = heap.Allocate(size)) return p;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (heap.Owns(p))
        heap.Free(p);
    else
        std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    operator delete(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

// Steps frames, reporting ns per tween per frame and allocations per frame in steady state.
void RunFrames(benchmark::State& state, engine::Player& player) {
    for (int i = 0; i < 10; ++i) player.Step(kDt);  // every tween has started
    const long long before = allocations;
    long long frames = 0;
    for (auto _ : state) {
        counting = true;
        player.Step(kDt);
        counting = false;
        ++frames;
    }
    state.counters["tweens"] = kTweens;
    // Seconds per tween per frame, shown with an SI prefix (n = nanoseconds).
    state.counters["time_per_tween"] =
        benchmark::Counter(static_cast<double>(frames) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations - before) / static_cast<double>(frames);
}

void FloatTweens(benchmark::State& state) {
    engine::Player player;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                          1.0f + 0.001f * static_cast<float>(i))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state, player);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(FloatTweens)->Unit(benchmark::kMicrosecond);

void TransformMoveTweens(benchmark::State& state) {
    engine::Player player;
    for (int i = 0; i < kTweens; ++i) {
        auto& object = engine::GameObject::Create("Mover");
        engine::Tweens::Move(object.transform(), {1.0f, 2.0f, 3.0f},
                             1.0f + 0.001f * static_cast<float>(i))
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state, player);
}
BENCHMARK(TransformMoveTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
