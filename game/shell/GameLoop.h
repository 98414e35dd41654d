#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"
#include "game/shell/Currencies.h"
#include "game/shell/LevelFlow.h"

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
// made once per run), the level flow, the currencies, energy and the game clocks. The level flow
// and the currencies are its bases, so their statics keep the design's GameLoop names; code that
// needs only them includes LevelFlow.h or Currencies.h.
//
// Process-wide state lives as long as the engine player, so a new player is a fresh run.
class GameLoop : public ScriptBase, public LevelFlow, public Currencies {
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

    static constexpr bool PassWithoutUI = false;
    static constexpr bool DisableThemeByLevel = false;
    static constexpr int LowEndMemoryLimit = 2050;  // megabytes; devices below it are low-end

    // Run state ---------------------------------------------------------------------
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

    // Settings ----------------------------------------------------------------------
    static bool SoundEnabled();
    // Applies the listener volume, then stores the choice.
    static void SetSoundEnabled(bool enabled);
    static bool HapticEnabled();
    // Switches the haptics, then stores the choice.
    static void SetHapticEnabled(bool enabled);
    static std::string PlayerName();
    static void SetPlayerName(std::string_view name);
    static int HighScore();
    static void SetHighScore(int score);

    // Start-up ----------------------------------------------------------------------
    // Back to the meta house or past the switched-off bedroom level; true when it loads a scene.
    bool CheckCustomLevel();
    // 30 frames per second on a low-end device when remote configuration allows, else 60.
    void SetFPS();
    void CheckEventSystem();
    // The creation's game-time save (once per loop), a live game and a fresh sound table again.
    void ResetStatics();
    // Ends the level from a scene binding, as LevelEnd does.
    void LocalGameEnd() { LevelEnd(); }
    // Themes and the render scale are not used: these do nothing.
    void SetThemeByLevel() {}
    void SetTheme(int /*theme*/) {}
    int GetTheme() const { return 0; }
    void SetRenderScale() {}

    // Energy and clocks -------------------------------------------------------------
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
    // The saved play time and click count, read with the running values as defaults; the click
    // count's setter also reports the count to analytics.
    static float _SavedGameTime();
    static void Set_SavedGameTime(float seconds);
    static int _ClickCount();
    static void Set_ClickCount(int count);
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
