/*
 * Lays out and runs what the car meets along the track: energy pickups, the finish and the hold
 * and release hints. All of them read the active path from the drift manager and do nothing with
 * it when there is none. Pickups add to the car's tally, which the finish later reports as the
 * result, while the hints follow the car's distance along the path.
 */
#include "game/minigames/drift/DriftTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/SmoothLine.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/drift/DriftGameManager.h"
#include "game/minigames/drift/DriftPlayer.h"
#include "game/shell/Currencies.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

using SmoothLineCreation::MoveType;
using SmoothLineCreation::SmoothLine;

SmoothLine* TrackPath() {
    const auto& manager = DriftGameManager::Ins();
    return manager ? manager->smoothLine.Get() : nullptr;
}

// Searches upward, so a collider on a child of the car also leads to the car.
DriftPlayer* CarOf(engine::Collider& other) {
    return other.gameObject().GetComponentInParent<DriftPlayer>();
}

}  // namespace

void DriftEnergyGenerator::OnStart() {
    if (const SmoothLine* line = TrackPath()) {
        const auto& pairs = line->carAtIntersectionDistanceTravelledPairLocation;
        // Even indices from 2 on are crossing exits: an exit at 14 puts its pickup at 16, facing
        // along the path there.
        for (std::size_t i = 2; i < pairs.size(); i += 2) {
            const float at = pairs[i] + kPastExit;
            engine::GameObject& pickup = engine::Instantiate(driftEnergyTemplate, &transform());
            pickup.transform().SetPositionAndRotation(
                line->GetPointAtTravelledDistance(at, MoveType::Stop),
                engine::LookRotation(line->GetDirectionAtDistanceTravelled(at, MoveType::Stop)));
        }
    }
    engine::Log::Info("Total Energy Count = {}",
                      gameObject().GetComponentsInChildren<DriftEnergy>().size());
}

void DriftEnergy::OnTriggerEnter(engine::Collider& other) {
    DriftPlayer* car = CarOf(other);
    if (hasTrigger || !car) return;
    // Set before anything is paid, so a second touch cannot pay the same pickup twice.
    hasTrigger = true;
    const glm::vec3 at = transform().position();
    engine::Haptics::Play(engine::HapticPattern::LightImpact);
    PlayDriftFeed(FinishGameFeedNameType::EnergyHit, at);
    // Counted twice on purpose of use: the car's tally goes into the run's result, while the
    // currency is credited right away.
    car->SetEarnedEnergy(car->EarnedEnergy() + 1);
    Currencies::CollectEnergy(1.0f, at);
    engine::Destroy(gameObject());
}

void DriftFinish::OnStart() {
    const SmoothLine* line = TrackPath();
    if (!line) return;
    // Time 1 is the end of the path, so the finish follows whichever track was chosen.
    transform().SetPositionAndRotation(
        line->GetPointAtTime(1.0f, MoveType::Stop),
        engine::LookRotation(line->GetDirectionAtTime(1.0f, MoveType::Stop)));
}

void DriftFinish::OnTriggerEnter(engine::Collider& other) {
    DriftPlayer* car = CarOf(other);
    if (hasTrigger || !car) return;
    hasTrigger = true;
    if (feedbacks) feedbacks->Play();
    engine::Haptics::Play(engine::HapticPattern::LightImpact);
    PlayDriftFeed(FinishGameFeedNameType::ShakeAndHaptic, transform().position());
    car->Stop();
    // A car stopped at the finish has won: the road check may not kill it afterwards.
    if (auto* check = car->GetComponent<DriftPlayerFailControl>()) check->SetEnabled(false);
    // Saved before the event goes out, so its listeners already read the next track's index.
    if (const auto& manager = DriftGameManager::Ins()) manager->IncreaseDirftGameLevel();
    InvokeEvent(EventName::EnergyGameCompleted,
                EnergyGameResult{car->EarnedEnergy(), std::string("Drift")});
}

void DriftTuto::OnUpdate() {
    const SmoothLine* line = TrackPath();
    const auto& car =
        DriftGameManager::Ins() ? DriftGameManager::Ins()->driftPlayer : engine::Ref<DriftPlayer>();
    if (!line || !car || tutorials.size() < 3 || !tutorials[0] || !tutorials[2]) return;
    const auto& pairs = line->carAtIntersectionDistanceTravelledPairLocation;
    // Index 1 is the first crossing's entry and index 2 its exit; both are needed below.
    if (pairs.size() < 3) return;
    const float entry = pairs[1];
    const float exit = pairs[2];
    const float d = car->ClosestDstTravelled();
    const float p = exit == entry ? 0.0f : std::clamp((d - entry) / (exit - entry), 0.0f, 1.0f);
    // For a first crossing from 10 to 14 the hold hint appears past 8, and the release hint past
    // 13.6, where p exceeds 0.9.
    if (d > entry - 2.0f && !isShowTapAndHold) {
        engine::Tweens::Fade(*tutorials[0], 1.0f, kFade);
        isShowTapAndHold = true;
        return;
    }
    // The alpha may still be 0 on the frames right after the fade is started, so releaseShown_ is
    // what keeps it from starting again.
    if (p <= 0.9f || tutorials[2]->alpha() != 0.0f || releaseShown_) return;
    releaseShown_ = true;
    engine::Tweens::Fade(*tutorials[0], 0.0f, kFade);
    engine::Tweens::Fade(*tutorials[2], 1.0f, kFade);
    engine::Ref<DriftTuto> self = this;
    // The delay covers the 0.3 s fade in plus one full second on show. The tween may outlast this
    // component, hence the checked reference instead of a bare this.
    engine::Tweens::Fade(*tutorials[2], 0.0f, kFade).SetDelay(1.0f + kFade).OnComplete([self] {
        if (self) self->Finish();
    });
}

void DriftTuto::Finish() {
    SetEnabled(false);
    for (const auto& tutorial : tutorials)
        if (tutorial) tutorial->gameObject().SetActive(false);
}

}  // namespace game
