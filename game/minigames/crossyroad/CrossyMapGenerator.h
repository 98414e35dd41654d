#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The road-crossing strip: on creation it draws its lanes from the lane table (a lane's template
// with its relative chance), places the finish one step behind the last lane, keeps a pickup on
// at most ten road lanes, and then steps the saved difficulty for the plays to come.
class CrossyMapGenerator : public ScriptBase {
public:
    struct CrossyMapData {
        engine::Prefab lineTemplate;
        float chance = 0.2f;  // a relative weight
    };

    // Scene values
    std::vector<CrossyMapData> crossyMapDatas;
    std::vector<engine::Prefab> carTemplates;
    glm::vec3 space{0.0f, 0.0f, 1.0f};
    glm::vec3 offset{0.0f};
    int lineCount = 20;
    int maxDifficultyLevel = 4;
    engine::Ref<engine::GameObject> finish;

    static constexpr int kMinRoads = 10;
    // Lanes drawn equal to the two before before the draw takes another entry.
    static constexpr int kMaxRedraws = 8;
    // The strip never grows beyond this many lanes looking for road lanes.
    static constexpr int kMaxLineCount = 200;

    static int IncreaseDiffucultyStep();
    static int MiniGameCrossyRoadDifficultyLevel();
    static int MaxCarTemplateArrayLength();

    void GenerateMap();
    // Adds 1 to the saved difficulty level, without the cap.
    void IncCrossyRoadMiniGameDifficultyLevel();

    // The lanes drawn, as indices into the sorted lane table, in strip order.
    const std::vector<int>& Lines() const { return lines_; }
    int Roads() const { return roads_; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    int Draw(float total) const;
    void RemoveExcessEnergy();
    void StepDifficulty() const;

    std::vector<int> lines_;
    int roads_ = 0;
};

}  // namespace game
