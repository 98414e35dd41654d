/*
 * Keeps the four stat levels in PrefsStore and derives the economy's values from them on each
 * call, with no cached copy. Reads go through Read, which repairs a level out of range, while
 * Write stores what it is given. The component part only mirrors the stat points into counters and
 * badges, refreshed when enabled and on each point event.
 */
#include "game/economy/Stats.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/economy/BegController.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/Currencies.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace game {
namespace {

// The position is the stat's index, used by KeyOf and the named accessors alike, so reordering
// would swap the saved stats.
constexpr std::array<std::string_view, 4> kKeys{SaveKeys::LuckLevel, SaveKeys::MaxMerge,
                                                SaveKeys::CrowdLevel, SaveKeys::MaxEnergy};
// Through StepOf, levels 1 to 9 give 0, 10 to 22 give 1, 23 to 39 give 2 and 40 gives 3.
constexpr std::array<int, 4> kLuckSteps{0, 10, 23, 40};
constexpr std::array<int, 5> kEnergySteps{0, 1, 2, 3, 4};

std::string_view KeyOf(int index) {
    return index >= 0 && index < 3 ? kKeys[static_cast<std::size_t>(index)] : kKeys[3];
}

int Read(std::string_view key) {
    const int level = engine::PrefsStore::GetInt(key, 1);
    const int kept = std::clamp(level, 1, Stats::MaxStatLevel);
    if (kept != level) {
        engine::Log::Warning("Stat {} was saved at level {}, outside 1..{}; it is {} now", key,
                             level, Stats::MaxStatLevel, kept);
        // The repaired level is saved, so the warning doesn't return at the next read: a saved 57
        // becomes 40 for good.
        engine::PrefsStore::SetInt(key, kept);
    }
    return kept;
}

void Write(std::string_view key, int value) {
    engine::PrefsStore::SetInt(key, value);
}

// The index before the first threshold above the level (never below 0); the last index when
// no threshold is above it.
int StepOf(int level, std::span<const int> thresholds) {
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] > level) return i == 0 ? 0 : static_cast<int>(i) - 1;
    return static_cast<int>(thresholds.size()) - 1;
}

}  // namespace

int Stats::MinDrop() {
    return Read(kKeys[0]);
}
void Stats::SetMinDrop(int value) {
    Write(kKeys[0], value);
}
int Stats::MaxMerge() {
    return Read(kKeys[1]);
}
void Stats::SetMaxMerge(int value) {
    Write(kKeys[1], value);
}
int Stats::CrowdLevel() {
    return Read(kKeys[2]);
}
void Stats::SetCrowdLevel(int value) {
    Write(kKeys[2], value);
}
int Stats::MaxEnergy() {
    return Read(kKeys[3]);
}
void Stats::SetMaxEnergy(int value) {
    Write(kKeys[3], value);
}

int Stats::MinDropValue() {
    return StepOf(MinDrop(), kLuckSteps);
}
int Stats::MaxMergeValue() {
    // Integer division adds a tier every third level: level 1 gives 3, level 3 gives 4 and level
    // 40 gives 16.
    return MaxMerge() / 3 + 3;
}
int Stats::MaxEnergyValue() {
    // Level 1 gives 1, and from level 4 on the result stays at 4.
    return StepOf(MaxEnergy(), kEnergySteps);
}

int Stats::GetStatByIndex(int index) {
    return Read(KeyOf(index));
}
void Stats::SetStatByIndex(int index, int value) {
    Write(KeyOf(index), value);
}
void Stats::InreaseStatByIndex(int index) {
    SetStatByIndex(index, std::min(GetStatByIndex(index) + 1, MaxStatLevel));
}

float Stats::GetCalculatedLuck() {
    const float x = static_cast<float>(BegController::BegLevel()) / 30.0f;
    // The two terms add up to 1.05 x, so beg level 15 gives 0.525 and the cap of 1 applies from
    // level 29.
    return std::min(x * 0.25f + x * 0.8f, 1.0f);
}

void Stats::OnEnable() {
    AddEvent<&Stats::CheckIfEnough>(EventName::StatPointEarned);
    AddEvent<&Stats::CheckIfEnough>(EventName::StatPointSpent);
    CheckIfEnough({});
}

void Stats::CheckIfEnough(const Payload&) {
    const int points = Currencies::StatPoint();
    for (engine::Ref<engine::Text>& text : statCount)
        if (text) text->text = std::to_string(points);
    for (engine::Ref<engine::GameObject>& badge : statsEnoughNotif) {
        if (!badge) continue;
        // The badge's pulse loops without end, so the old one is stopped before the badge is
        // hidden or a new pulse starts.
        engine::Tweens::Kill(badge->transform());
        badge->SetActive(points > 0);
        if (points <= 0) continue;
        badge->transform().SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::Scale(badge->transform(), 1.1f, 0.25f)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void Stats::CoinSpent(const Payload& payload) {
    CheckIfEnough(payload);
}

}  // namespace game
