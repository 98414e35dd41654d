// The drifting game's path work: a point and a direction by time, the closest travelled distance
// to a world point, and a rebuild of the road mesh (one closest-distance query per smooth point,
// so its cost grows with the square of the path's length).
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "game/framework/SmoothLine.h"
#include "game/framework/SmoothLineRoadCreator.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using game::SmoothLineCreation::MoveType;
using game::SmoothLineCreation::SmoothLine;
using game::SmoothLineCreation::SmoothLineRoadCreator;

// A closed circuit of `corners` rounded corners on a circle of radius 50.
SmoothLine& Circuit(int corners) {
    auto& object = engine::GameObject::Create("Circuit");
    auto& line = object.AddComponent<SmoothLine>();
    line.isClose = true;
    line.resolation = 8;
    for (int i = 0; i < corners; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        line.AddNode({50.0f * std::cos(a), 0.0f, 50.0f * std::sin(a)});
    }
    for (int i = 0; i < corners; ++i) line.UpdateRadius(i, 3.0f);
    line.UpdateWhenPathChanges();
    return line;
}

void BM_PointAndDirectionAtTime(benchmark::State& state) {
    engine::Player player;
    SmoothLine& line = Circuit(static_cast<int>(state.range(0)));
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(line.GetPointAtTime(t, MoveType::Loop));
        benchmark::DoNotOptimize(line.GetDirectionAtTime(t, MoveType::Loop));
        t += 0.0137f;
    }
    state.counters["smooth points"] = static_cast<double>(line.SmoothPoints().size());
}
BENCHMARK(BM_PointAndDirectionAtTime)->Arg(16)->Arg(64);

void BM_ClosestDistanceTravelled(benchmark::State& state) {
    engine::Player player;
    SmoothLine& line = Circuit(static_cast<int>(state.range(0)));
    float a = 0.0f;
    for (auto _ : state) {
        const glm::vec3 p(52.0f * std::cos(a), 0.0f, 52.0f * std::sin(a));
        benchmark::DoNotOptimize(line.GetClosestDistanceTravelled(p, MoveType::Stop));
        a += 0.1f;
    }
    state.counters["smooth points"] = static_cast<double>(line.SmoothPoints().size());
}
BENCHMARK(BM_ClosestDistanceTravelled)->Arg(16)->Arg(64);

void BM_RoadMeshRebuild(benchmark::State& state) {
    engine::Player player;
    SmoothLine& line = Circuit(static_cast<int>(state.range(0)));
    auto& road = line.gameObject().AddComponent<SmoothLineRoadCreator>();
    road.smoothLine = &line;
    road.space = SmoothLineRoadCreator::Space::XZ;
    for (auto _ : state) benchmark::DoNotOptimize(road.BuildRoadMesh());
    state.counters["smooth points"] = static_cast<double>(line.SmoothPoints().size());
}
BENCHMARK(BM_RoadMeshRebuild)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
