/*
 * Picks the saved track, switches it on and keeps its corner poles in step with the car. On
 * creation the manager finds the track's path, road and poles, and the car and the track objects
 * fetch them through the singleton. The pole manager fills two lists on creation, poles and
 * crossing exits, and then drops the front of both together, so both have to run in track order.
 */
#include "game/minigames/drift/DriftGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/SmoothLine.h"
#include "game/framework/SmoothLineRoadCreator.h"
#include "game/minigames/drift/DriftPlayer.h"
#include "game/shell/GameClock.h"

#include <string>

namespace game {

using SmoothLineCreation::SmoothLine;
using SmoothLineCreation::SmoothLineRoadCreator;

void PlayDriftFeed(FinishGameFeedNameType feed, const glm::vec3& at) {
    if (const auto& manager = DriftGameFeedManager::Ins()) manager->Play(feed, at);
}

int DriftGameManager::DriftGameLevelIndexPrefs() const {
    const int stored = engine::PrefsStore::GetInt(SaveKeys::DriftGameLevelIndexPrefs, 0);
    // The second modulo folds negative values too: with 3 tracks a stored 7 reads as 1, and a
    // stored -1 becomes -1 + 3 = 2.
    const int count = static_cast<int>(levels.size());
    // A build with more tracks may have saved an index past this one's.
    return count > 0 ? ((stored % count) + count) % count : 0;
}

void DriftGameManager::SetDriftGameLevelIndexPrefs(int index) const {
    engine::PrefsStore::SetInt(SaveKeys::DriftGameLevelIndexPrefs, index);
}

void DriftGameManager::IncreaseDirftGameLevel() const {
    // Also keeps the modulo below from dividing by zero.
    if (levels.empty()) return;
    SetDriftGameLevelIndexPrefs((DriftGameLevelIndexPrefs() + 1) % static_cast<int>(levels.size()));
}

void DriftGameManager::OnCreate() {
    Singleton::OnCreate();
    // A manager marked for destruction by the base call must not go on to switch on a track.
    if (gameObject().IsDestroyRequested()) return;
    engine::PhysicsStep::Require();
    driftPlayer = engine::FindObjectOfType<DriftPlayer>();
    if (levels.empty()) return;
    const auto& chosen = levels[static_cast<std::size_t>(DriftGameLevelIndexPrefs())];
    if (!chosen) return;
    // Tracks are only switched on here, so one that is already active in the scene stays active
    // beside the chosen one.
    chosen->SetActive(true);
    smoothLine = chosen->GetComponentInChildren<SmoothLine>();
    smoothLineRoadCreator = chosen->GetComponentInChildren<SmoothLineRoadCreator>();
    driftPoleManager = chosen->GetComponentInChildren<DriftPoleManager>();
}

void DriftGameManager::OnStart() {
    Events::InvokeEvent(
        EventName::CustomAnalyticEventWithFloat,
        PayloadList{std::string("InGame:EnergyGames:Started:Drift"), GameClock::TotalGameTime()});
}

PointIndexDistance DriftPoleManager::GetClosestPoleData(const glm::vec3& position) const {
    std::vector<DriftPole*> poles;
    for (const auto& pole : driftHoleList)
        if (pole) poles.push_back(pole.Get());
    return UtilityCorvyn::GetClosestPoint(position, poles);
}

void DriftPoleManager::OnCreate() {
    driftPlayer = engine::FindObjectOfType<DriftPlayer>();
    if (!smoothLine) return;
    const auto& anchors = smoothLine->anchors;
    // The first and last anchors are the ends of the path, not corners, so they get no pole.
    for (std::size_t i = 1; i + 1 < anchors.size(); ++i) {
        glm::vec3 at = anchors[i].position;
        at.y = 0.0f;
        bool taken = false;
        for (const auto& pole : driftHoleList) {
            glm::vec3 placed = pole->transform().position();
            placed.y = 0.0f;
            const glm::vec3 d = placed - at;
            // Measured flat and squared, so a pole within about 0.45 units holds the corner: 0.4
            // away gives 0.16 and counts, 0.5 away gives 0.25 and does not.
            if (glm::dot(d, d) < 0.2f) taken = true;
        }
        if (taken) continue;
        engine::GameObject& object = engine::Instantiate(driftHoleTemplate, &transform());
        object.transform().SetPositionAndRotation(anchors[i].position,
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto* pole = object.GetComponent<DriftPole>();
        driftHoleList.push_back(pole ? pole : &object.AddComponent<DriftPole>());
    }
    const auto& pairs = smoothLine->carAtIntersectionDistanceTravelledPairLocation;
    // Entries sit at odd indices and exits at even ones from 2 on: with crossings 10 to 14 and 30
    // to 34, this collects 14 and 34.
    for (std::size_t i = 2; i < pairs.size(); i += 2)
        exitIntersectionDistanceTravelledList.push_back(pairs[i]);
}

void DriftPoleManager::OnUpdate() {
    if (!driftPlayer || driftHoleList.empty() || exitIntersectionDistanceTravelledList.empty())
        return;
    if (driftPlayer->ClosestDstTravelled() <= exitIntersectionDistanceTravelledList.front()) return;
    // At most one crossing is dropped per frame. Only the list entry goes: the pole is not
    // destroyed, and the car keeps its own reference to the one it is hooked to.
    exitIntersectionDistanceTravelledList.erase(exitIntersectionDistanceTravelledList.begin());
    driftHoleList.erase(driftHoleList.begin());
}

}  // namespace game
