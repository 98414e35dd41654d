/*
 * Lays out the towers of a play one at a time and keeps them in order. TowerAdder places the
 * second tower at the start and another each time the character reaches its target, until the
 * finish has been appended. The direction between the last two entries steers the ladder, the walk
 * and the turn, so appending a tower redirects all three.
 */
#include "game/minigames/plank/TowerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/FindObjects.h"
#include "game/minigames/plank/PlankPlayer.h"
#include "game/shell/GameClock.h"

#include <string>

namespace game {
namespace {

// Towers go only towards world +z or -x, so the path cannot turn back onto itself.
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};

}  // namespace

PlankTower* TowerManager::LastTower() const {
    return plankTowerList_.empty() ? nullptr : plankTowerList_.back().Get();
}

PlankTower* TowerManager::LastLastTower() const {
    return plankTowerList_.size() < 2 ? nullptr : plankTowerList_[plankTowerList_.size() - 2].Get();
}

glm::vec3 TowerManager::DirForLastTwoTower() const {
    const PlankTower* last = LastTower();
    const PlankTower* before = LastLastTower();
    if (!last || !before) return glm::vec3(0.0f);
    const glm::vec3 between = last->transform().position() - before->transform().position();
    // Towers at z 0 and z 3 give (0, 0, 1). The length is tested first because dividing by a gap
    // of zero would give no usable direction.
    const float length = glm::length(between);
    return length < 0.00001f ? glm::vec3(0.0f) : between / length;
}

glm::quat TowerManager::RotationForLastTwoTower() const {
    return engine::LookRotation(DirForLastTwoTower());
}

void TowerManager::OnCreate() {
    // The default range draws 2 or 3, and the first tower counts towards it. The list has to be
    // filled here, before TowerAdder's OnStart extends it.
    maxTowerCount_ = engine::Random::Range(rangeTowerCount.x, rangeTowerCount.y);
    plankTowerList_.clear();
    if (firstPlankTower) plankTowerList_.push_back(firstPlankTower);
}

void TowerManager::OnStart() {
    InvokeEvent(
        EventName::CustomAnalyticEventWithFloat,
        PayloadList{std::string("InGame:EnergyGames:Started:Plank"), GameClock::TotalGameTime()});
}

float TowerManager::Gap() const {
    return engine::Random::Range(rangeBetweenTowerAndTowerDistance.x,
                                 rangeBetweenTowerAndTowerDistance.y);
}

// The new tower becomes a child of the manager, but its place is set in world space. Appending it
// makes it the LastTower that the states aim for.
PlankTower& TowerManager::Place(const glm::vec3& at, const glm::quat& rotation) {
    engine::GameObject& object = engine::Instantiate(plankTowerTemplate, &transform());
    object.transform().SetPositionAndRotation(at, rotation);
    auto* tower = object.GetComponent<PlankTower>();
    if (!tower) tower = &object.AddComponent<PlankTower>();
    plankTowerList_.push_back(tower);
    return *tower;
}

void TowerManager::AddTowerForward() {
    const PlankTower* last = LastTower();
    if (!last) return;
    // The second tower is always straight ahead, and the identity rotation faces it along +z.
    Place(last->transform().position() + kForward * Gap(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void TowerManager::AddTower() {
    const PlankTower* last = LastTower();
    if (!last) return;
    const float gap = Gap();
    const glm::vec3 direction = engine::Random::Value() > 0.5f ? kForward : kLeft;
    // With a count of 3, the first tower reached finds two in the list and adds a third; the next
    // one finds three and brings the finish.
    if (static_cast<int>(plankTowerList_.size()) < maxTowerCount_) {
        Place(last->transform().position() + direction * gap, engine::LookRotation(direction));
        return;
    }
    if (!finishPlankTower) return;
    // The finish always lies ahead.
    finishPlankTower->transform().SetLocalPosition(last->transform().localPosition() +
                                                   kForward * gap);
    finishPlankTower->gameObject().SetActive(true);
    plankTowerList_.push_back(finishPlankTower);
}

void TowerAdder::OnStart() {
    plankPlayer = engine::FindObjectOfType<PlankPlayer>();
    towerManager = engine::FindObjectOfType<TowerManager>();
    if (!towerManager) return;
    // PlankPlayerFSM waits a frame for this tower before it starts the play.
    towerManager->AddTowerForward();
    if (plankPlayer)
        plankPlayer->onReachedTargetPlankTower.Add([this] { OnPlayerReachedTargetPlankTower(); },
                                                   {this, nullptr, this});
}

void TowerAdder::OnPlayerReachedTargetPlankTower() {
    if (!towerManager) return;
    const PlankTower* last = towerManager->LastTower();
    // Once the finish is last, another AddTower would move it onward from its own place and list
    // it twice.
    if (last && last->isFinishTower) return;
    towerManager->AddTower();
}

}  // namespace game
