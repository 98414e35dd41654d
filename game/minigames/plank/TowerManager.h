#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class PlankPlayer;

// A tower the character stands on; the top of its object is where the character walks to.
class PlankTower : public engine::Component {
public:
    // Scene values
    bool isFinishTower = false;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;  // blend shape 0 squashes it
};

// The towers of a play, in order: the first one, those added as the character crosses, and the
// finish last. It draws how many towers come before the finish when it is created.
class TowerManager : public ScriptBase {
public:
    // Scene values
    engine::Prefab plankTowerTemplate;
    engine::Ref<PlankTower> firstPlankTower;
    engine::Ref<PlankTower> finishPlankTower;  // inactive until placed
    glm::vec2 rangeBetweenTowerAndTowerDistance{2.0f, 4.0f};
    glm::ivec2 rangeTowerCount{2, 4};  // upper bound exclusive

    PlankTower* LastTower() const;
    PlankTower* LastLastTower() const;
    // From the second to last tower to the last one, flat; zero when they (almost) coincide.
    glm::vec3 DirForLastTwoTower() const;
    glm::quat RotationForLastTwoTower() const;

    void AddTowerForward();
    void AddTower();

    int maxTowerCount() const { return maxTowerCount_; }
    const std::vector<engine::Ref<PlankTower>>& plankTowerList() const { return plankTowerList_; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    float Gap() const;
    PlankTower& Place(const glm::vec3& at, const glm::quat& rotation);

    int maxTowerCount_ = 0;
    std::vector<engine::Ref<PlankTower>> plankTowerList_;
};

// Adds the next tower each time the character reaches a tower it hit, until the finish is placed.
class TowerAdder : public ScriptBase {
public:
    void OnPlayerReachedTargetPlankTower();

protected:
    void OnStart() override;

private:
    engine::Ref<TowerManager> towerManager;
    engine::Ref<PlankPlayer> plankPlayer;
};

}  // namespace game
