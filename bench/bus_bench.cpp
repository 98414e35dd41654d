// Cost of one raise on the event bus against a plain loop over std::function (the floor) and
// Boost.Signals2, with the same handlers. Reports ns per handler and heap allocations per raise.

#include "engine/core/Player.h"
#include "game/framework/Events.h"

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>

#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

namespace {
// Counts since program start, setup included, so only the difference between two readings means
// anything.
std::size_t allocations = 0;
}

// Replaces the global operator for the whole program, which is how allocations inside the bus,
// std::function and Boost get counted. A size of zero asks for one byte, since malloc(0) may
// return null.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Sink : engine::Trackable {
    long total = 0;
    void OnValue(int value) { total += value; }
};

// An inverted rate is time divided by count: 1000 raises of 10 handlers in 50 us are 10,000 calls,
// or 5 ns each.
void Report(benchmark::State& state, std::size_t allocationsBefore, int handlers) {
    const double raises = static_cast<double>(state.iterations());
    state.counters["ns_per_handler"] = benchmark::Counter(
        raises * handlers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_raise"] =
        static_cast<double>(allocations - allocationsBefore) / raises;
}

void BusRaise(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto name = game::EventName::CoinEarned;
    engine::Player player;  // the bus is the run's: each run starts with empty lists
    // Sized once and never grown, because the handlers keep pointers to the elements. Declared
    // after player, the sinks are destroyed while it still exists.
    std::vector<Sink> sinks(static_cast<std::size_t>(count));
    for (Sink& sink : sinks) game::Events::AddEvent(name, game::Handler::Of<&Sink::OnValue>(&sink));
    game::Events::InvokeEvent(name, 1);  // the first raise after a change refreshes nothing heavier
    // Read after the handlers are added and the first raise is done, so their allocations stay out
    // of the figure.
    const std::size_t before = allocations;
    for (auto _ : state) game::Events::InvokeEvent(name, 1);
    Report(state, before, count);
    benchmark::DoNotOptimize(sinks.front().total);
}

void FunctionLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(count));
    std::vector<std::function<void(int)>> handlers;
    for (Sink& sink : sinks) handlers.emplace_back([&sink](int v) { sink.OnValue(v); });
    const std::size_t before = allocations;
    for (auto _ : state) {
        // Hiding the value from the optimiser stops the constant 1 from being folded into the
        // handler calls.
        int value = 1;
        benchmark::DoNotOptimize(value);
        for (const auto& h : handlers) h(value);
    }
    Report(state, before, count);
    benchmark::DoNotOptimize(sinks.front().total);
}

void Signals2(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(count));
    // Declared after sinks, so the signal and its captured references go first.
    boost::signals2::signal<void(int)> signal;
    for (Sink& sink : sinks) signal.connect([&sink](int v) { sink.OnValue(v); });
    const std::size_t before = allocations;
    for (auto _ : state) signal(1);
    Report(state, before, count);
    benchmark::DoNotOptimize(sinks.front().total);
}

// The argument is the handler count. As the time is divided by it, a fixed cost per raise shows
// most at 1 and fades towards 100.
BENCHMARK(BusRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(FunctionLoop)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(Signals2)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
