/*
 * Builds the strip of lanes for a road-crossing play and raises the saved difficulty for later
 * ones. Lanes are drawn by weighted chance, the strip is lengthened until it has enough roads or
 * reaches its limit, and the finish is put behind the last lane. Surplus energy pickups are then
 * switched off. The difficulty values live in the preferences, where the car generators read them
 * through the static getters.
 */
#include "game/minigames/crossyroad/CrossyMapGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/minigames/crossyroad/CrossyEnergy.h"
#include "game/minigames/crossyroad/CrossyGameManager.h"
#include "game/shell/GameClock.h"

#include <algorithm>
#include <utility>

namespace game {

int CrossyMapGenerator::IncreaseDiffucultyStep() {
    return engine::PrefsStore::GetInt(SaveKeys::IncreaseDiffucultyStep, 1);
}

int CrossyMapGenerator::MiniGameCrossyRoadDifficultyLevel() {
    return engine::PrefsStore::GetInt(SaveKeys::MiniGameCrossyRoadDifficultyLevel, 1);
}

int CrossyMapGenerator::MaxCarTemplateArrayLength() {
    return engine::PrefsStore::GetInt(SaveKeys::MaxIndexForCarPrefab, 3);
}

void CrossyMapGenerator::OnCreate() {
    // Sorting must come before the draw, because lines_ stores indices into the sorted table. It
    // also puts the next likelier entry after each one, which the fallback in GenerateMap() uses.
    std::stable_sort(
        crossyMapDatas.begin(), crossyMapDatas.end(),
        [](const CrossyMapData& a, const CrossyMapData& b) { return a.chance < b.chance; });
    GenerateMap();
    // Stepping comes after the build, so a raise does not alter the saved values while the lanes
    // are being made.
    StepDifficulty();
}

void CrossyMapGenerator::OnStart() {
    InvokeEvent(
        EventName::CustomAnalyticEventWithFloat,
        PayloadList{std::string("InGame:EnergyGames:Started:Crossy"), GameClock::TotalGameTime()});
}

// Picks the first entry whose running sum reaches a random point. With chances 1, 2 and 5 the sums
// are 1, 3 and 8, so a point of 2.5 gives entry 1 and one of 4 gives entry 2.
int CrossyMapGenerator::Draw(float total) const {
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0.0f;
    for (std::size_t k = 0; k < crossyMapDatas.size(); ++k) {
        sum += crossyMapDatas[k].chance;
        if (sum >= r) return static_cast<int>(k);
    }
    return 0;
}

void CrossyMapGenerator::GenerateMap() {
    lines_.clear();
    roads_ = 0;
    if (crossyMapDatas.empty()) {
        engine::Log::Error("CrossyMapGenerator: the lane table is empty, no lanes are drawn");
        return;
    }
    float total = 0.0f;
    for (const CrossyMapData& data : crossyMapDatas) total += data.chance;
    const int entries = static_cast<int>(crossyMapDatas.size());
    int redraws = 0;
    for (int i = 0; i < lineCount; ++i) {
        int k = Draw(total);
        const auto n = lines_.size();
        // Never three equal lanes in a row after the third lane.
        if (n >= 3 && lines_[n - 1] == k && lines_[n - 2] == k && entries > 1) {
            // The same lane is drawn again, but only a limited number of times: a table where one
            // entry holds all the chance would otherwise never get past this point.
            if (++redraws < kMaxRedraws) {
                --i;
                continue;
            }
            k = (k + 1) % entries;
        }
        redraws = 0;
        lines_.push_back(k);
        engine::GameObject& lane = engine::Instantiate(
            crossyMapDatas[static_cast<std::size_t>(k)].lineTemplate, &transform());
        lane.transform().SetLocalPosition(offset + space * static_cast<float>(i));
        if (lane.GetComponent<CrossyRoad>()) ++roads_;
        // Short of roads at the last lane, the strip grows by one and the loop goes on. The check
        // repeats at each new end until there are enough roads or kMaxLineCount is reached.
        if (i == lineCount - 1 && roads_ < kMinRoads) {
            if (lineCount >= kMaxLineCount) {
                engine::Log::Warning(
                    "CrossyMapGenerator: {} lanes hold only {} road lanes; the strip stops there",
                    lineCount, roads_);
                break;
            }
            ++lineCount;
        }
    }
    // Lanes fill slots 0 to lineCount - 1, so slot lineCount is the first free one: with 20 lanes
    // the finish stands at slot 20. lineCount already includes the lanes added above.
    if (finish)
        finish->transform().SetPosition(
            transform().TransformPoint(offset + space * static_cast<float>(lineCount)));
    RemoveExcessEnergy();
}

void CrossyMapGenerator::RemoveExcessEnergy() {
    if (roads_ <= kMinRoads) return;
    std::vector<std::pair<int, CrossyEnergy*>> keyed;
    for (engine::Transform* lane : transform().children()) {
        if (!lane->gameObject().GetComponent<CrossyRoad>()) continue;
        // Random sort keys make the choice of roads random. A road without a pickup is listed too,
        // with a null pointer, and takes up a place like the others.
        keyed.emplace_back(engine::Random::Range(0, 40),
                           lane->gameObject().GetComponentInChildren<CrossyEnergy>(true));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Leaves kMinRoads roads untouched: with three more roads than that, the first three in the
    // shuffled order lose their pickup.
    const std::size_t switchOff = keyed.size() - std::min<std::size_t>(keyed.size(), kMinRoads);
    for (std::size_t i = 0; i < switchOff; ++i)
        if (keyed[i].second) keyed[i].second->gameObject().SetActive(false);
}

void CrossyMapGenerator::StepDifficulty() const {
    const int step = IncreaseDiffucultyStep() + 1;
    engine::PrefsStore::Batch batch;
    engine::PrefsStore::SetInt(SaveKeys::IncreaseDiffucultyStep, step);
    // The counter starts at 1, so the first play saves 2 and the second saves 3, which raises the
    // difficulty; after that every third play does.
    if (step % 3 != 0) return;
    engine::PrefsStore::SetInt(
        SaveKeys::MiniGameCrossyRoadDifficultyLevel,
        std::clamp(MiniGameCrossyRoadDifficultyLevel() + 1, 0, maxDifficultyLevel));
    // The limit here is this generator's own template list; each lane clamps the saved count again
    // to the templates it has.
    engine::PrefsStore::SetInt(
        SaveKeys::MaxIndexForCarPrefab,
        std::clamp(MaxCarTemplateArrayLength() + 1, 0, static_cast<int>(carTemplates.size())));
}

void CrossyMapGenerator::IncCrossyRoadMiniGameDifficultyLevel() {
    engine::PrefsStore::SetInt(SaveKeys::MiniGameCrossyRoadDifficultyLevel,
                               MiniGameCrossyRoadDifficultyLevel() + 1);
}

}  // namespace game
