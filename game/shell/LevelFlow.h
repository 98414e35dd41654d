#pragma once

#include "game/framework/Payload.h"

#include <string_view>
#include <vector>

namespace game {

// The level flow: the saved level and stage, the scene loads and the level events. GameLoop's
// statics of the same names are these.
class LevelFlow {
public:
    static constexpr int CurrentLevelCount = 12;  // levels per stage cycle

    // A saved level above it is garbage (a level a chapter, far beyond a lifetime of play).
    static constexpr int LevelCeiling = 100000;
    static int Level();
    static void SetLevel(int level);
    static int Stage();
    static void SetStage(int stage);

    static void LoadLevel();
    static void LoadCustomScene(std::string_view name);
    static void LoadSpecificLevel(int level);
    static void NextLevel();
    // Never below level 1.
    static void PreviousLevel();
    // Back into the meta house when the player left the game there; false otherwise.
    static bool LoadMetaHouse();

    // The build indices of the level scenes in build order; null until a GameLoop was created.
    static const std::vector<int>* UsableScenes();
    // The build index of the i-th usable scene, wrapping around in both directions; -1 (reported)
    // when there are no usable scenes.
    static int GetSceneIndex(int i);
    static int GetUsableSceneCount();
    // The index of the current level's scene among the usable scenes.
    static int GetBaseLevelForStory();

    static void LevelBegin(const Payload& payload = {});
    static void StageBegin(const Payload& payload = {});
    // Once per scene: the handlers see the completed level, which then grows by one.
    static void LevelEnd(const Payload& payload = {});
    static void StageEnd(const Payload& payload = {});
    static void LevelFail(const Payload& payload = {});
    static void StageFail(const Payload& payload = {});
    static void LevelRestart(const Payload& payload = {});
};

}  // namespace game
