// Cost of reading the data tables every start reads: the JSON reader alone on each table, the
// market's catalogue (reading and checking its entries) and its registration among the resources.

#include "content/economy/MarketCatalogue.h"
#include "engine/core/EnumName.h"
#include "engine/core/Json.h"
#include "engine/platform/TextFile.h"
#include "engine/scene/Resources.h"
#include "game/economy/MarketCategory.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

std::string Table(const std::string& name) {
    const std::string path = std::string(SPARECHANGE_DATA_DIR) + "/" + name;
    std::optional<std::string> text = engine::ReadTextFile(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    return std::move(*text);
}

void ReadTable(benchmark::State& state, const std::string& name) {
    const std::string text = Table(name);
    for (auto _ : state) {
        auto value = engine::JsonValue::Parse(text);
        if (!value) state.SkipWithError("no JSON");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void MarketCatalogue(benchmark::State& state) {
    const std::string text = Table("Market/Outfit.json");
    for (auto _ : state) {
        auto catalogue = content::ParseMarketCatalogue(text, game::MarketCategory::Outfit);
        if (!catalogue.errors.empty()) state.SkipWithError(catalogue.errors.front().c_str());
        benchmark::DoNotOptimize(catalogue);
    }
}

// Both tables from their files into the resources, as every start does.
void RegisterMarketItems(benchmark::State& state) {
    for (auto _ : state) {
        content::RegisterMarketItems();
        state.PauseTiming();
        engine::Resources::Clear();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK_CAPTURE(ReadTable, Outfit, std::string("Market/Outfit.json"));
BENCHMARK_CAPTURE(ReadTable, Performance, std::string("Market/Performance.json"));
BENCHMARK_CAPTURE(ReadTable, Achievements, std::string("Achievements.json"));
BENCHMARK(MarketCatalogue);
BENCHMARK(RegisterMarketItems);

BENCHMARK_MAIN();
