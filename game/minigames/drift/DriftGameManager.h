#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"
#include "game/framework/UtilityCorvyn.h"
#include "game/minigames/FeedManager.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game::SmoothLineCreation {
class SmoothLine;
class SmoothLineRoadCreator;
}  // namespace game::SmoothLineCreation

namespace game {

class DriftPlayer;
class DriftPoleManager;

// The drift game's feedback sets, by name.
class DriftGameFeedManager : public FeedManager<DriftGameFeedManager, FinishGameFeedNameType> {
public:
    using FeedNameType = FinishGameFeedNameType;
};

// Plays one of the drift game's feedback sets at a position; nothing when the scene has none.
void PlayDriftFeed(FinishGameFeedNameType feed, const glm::vec3& at);

// The drift scene's manager: on creation it switches on the saved track and hands its path, road
// and poles to the other drift components.
class DriftGameManager : public Singleton<DriftGameManager> {
public:
    // Scene values
    std::vector<engine::Ref<engine::GameObject>> levels;  // each with a path, a road and poles

    engine::Ref<SmoothLineCreation::SmoothLine> smoothLine;
    engine::Ref<SmoothLineCreation::SmoothLineRoadCreator> smoothLineRoadCreator;
    engine::Ref<DriftPoleManager> driftPoleManager;
    engine::Ref<DriftPlayer> driftPlayer;

    // The saved track index, read within the tracks there are.
    int DriftGameLevelIndexPrefs() const;
    void SetDriftGameLevelIndexPrefs(int index) const;
    // The next track, after the last one the first again.
    void IncreaseDirftGameLevel() const;

protected:
    void OnCreate() override;
    void OnStart() override;
};

// A pole the car can hook at a corner.
class DriftPole : public engine::Component {};

// Places a pole at every corner of its track and lets the car hook them in turn: a pole is used
// up once the car has left its corner's crossing.
class DriftPoleManager : public engine::Component {
public:
    // Scene values
    engine::Ref<SmoothLineCreation::SmoothLine> smoothLine;
    engine::Prefab driftHoleTemplate;

    std::vector<engine::Ref<DriftPole>> driftHoleList;

    // The nearest pole still to come (the first of equals); all zero without one.
    PointIndexDistance GetClosestPoleData(const glm::vec3& position) const;

    // The exit distances of the crossings still to come.
    const std::vector<float>& ExitDistances() const {
        return exitIntersectionDistanceTravelledList;
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<float> exitIntersectionDistanceTravelledList;
    engine::Ref<DriftPlayer> driftPlayer;
};

}  // namespace game
