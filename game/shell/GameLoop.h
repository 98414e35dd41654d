#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// The game loop every scene carries once: the player's saved progress, start-up (the usable
// scenes, the version check, the jump to the saved level's scene, the services and device settings
// made once per run), the level flow, the currencies, energy and the game clocks.
//
// Process-wide state lives as long as the engine player, so a new player is a fresh run.
class GameLoop : public ScriptBase {
public:
    // Scene values
    std::vector<std::string> excludeLevels{"marlow_scene"};  // build scenes that are no levels
    engine::Prefab attributionObject;
    engine::Prefab gaObject;
    engine::Prefab marketingObject;
    engine::Ref<engine::GameObject> eventSystem;
    bool useStages = false;
    // For scenes that are no level scenes: no jump to the level's scene, no level begin.
    bool dontLoadAutoLevel = false;

    static constexpr int CurrentLevelCount = 12;  // levels per stage cycle
    static constexpr bool PassWithoutUI = false;
    static constexpr int LowEndMemoryLimit = 2050;  // megabytes; devices below it are low-end

    // Run state ---------------------------------------------------------------------
    // The build indices of the level scenes in build order; null until a GameLoop was created.
    static const std::vector<int>* UsableScenes();
    // From each creation until the scene's first level end, fail or restart.
    static bool GameActive();
    static bool IsLastStagePlayed();
    static bool isExtrasLoaded();
    static bool lowEndDevice();
    // Nothing in the game sets it; the success screen clears it when a scene starts.
    static bool Rewind();
    static void SetRewind(bool rewind);
    static engine::Camera* MainCamera();
    static GameLoop* Instance();

    // Saved progress ----------------------------------------------------------------
    // A saved level above it is garbage (a level a chapter, far beyond a lifetime of play).
    static constexpr int LevelCeiling = 100000;
    static int Level();
    static void SetLevel(int level);
    static int Stage();
    static void SetStage(int stage);
    static int Diamond();
    static void SetDiamond(int diamonds);
    static int StatPoint();
    static void SetStatPoint(int points);
    // 100 while energy is switched off.
    static float Energy();
    static void SetEnergy(float energy);
    static int Day();
    static void SetDay(int day);
    static bool SoundEnabled();
    // Applies the listener volume, then stores the choice.
    static void SetSoundEnabled(bool enabled);
    static bool HapticEnabled();
    // Switches the haptics, then stores the choice.
    static void SetHapticEnabled(bool enabled);

    // Level flow --------------------------------------------------------------------
    static void LoadLevel();
    static void LoadCustomScene(std::string_view name);
    static void LoadSpecificLevel(int level);
    static void NextLevel();
    // Never below level 1.
    static void PreviousLevel();
    // Back into the meta house when the player left the game there; false otherwise.
    static bool LoadMetaHouse();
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
    void LocalGameEnd() { LevelEnd(); }

    // Back to the meta house or past the switched-off bedroom level; true when it loads a scene.
    bool CheckCustomLevel();
    // 30 frames per second on a low-end device when remote configuration allows, else 60.
    void SetFPS();
    void CheckEventSystem();

    // Currencies, energy and clocks ---------------------------------------------------
    static void AddDiamond(int amount, bool invokeEvent = true);
    static void SpendDiamond(int amount, bool invokeEvent = true);
    // Adds diamonds and starts the icon burst from worldPos (a screen point when isScreenPos).
    static void CollectDiamond(int amount, glm::vec3 worldPos, int numInstantiate,
                               bool isScreenPos = false);
    static void AddStatPoint(int amount, bool invokeEvent = true);
    static void SpendStatPoint(int amount, bool invokeEvent = true);
    static void AddEnergy(float amount, bool invokeEvent = true);
    static void SpendEnergy(float amount, bool invokeEvent = true);
    static void CollectEnergy(float amount, glm::vec3 worldPosition);
    static void NextDay();
    // Time scale 1 <-> 3.
    static void SetSpeed();
    // Stores the total play time and this run's click count.
    static void SaveGameParameters();
    // From the end of this frame, waits for the story to let go, then reports the energy.
    void CheckEnergy();

    // Unscaled seconds played in this run (the clocks stand still while the time scale is 0).
    static float GameTime();
    // Unscaled seconds played over all runs, as of the last save plus this run since then.
    static float TotalGameTime();
    // Begging taps counted in this run.
    static int ClickCount();
    static void SetClickCount(int count);
    static int CoinsCollectedInLevel();
    static bool IsTimeScaleBiggerThanZero();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void BuildUsableScenes() const;
    static void CheckVersion();
    void LoadExtras();
    static void ApplyLowEndResolution();
    void RestoreAndSaveGameTime();
    engine::Routine EnergyCheck();
    engine::Routine EventSystemCheck();

    bool isGameTimeSaved = false;
    // This loop asked for the saved level's scene at creation: the scene is being replaced.
    bool jumpedAtCreation_ = false;
};

}  // namespace game
