/*
 * Brings a scene's loop up in two steps. OnCreate prepares the scene list and the version cap,
 * then may jump to the saved level's scene; OnStart creates the services, then begins the level
 * unless a jump or redirect is replacing the scene. What must survive scene changes lives in
 * Run(), so the scene list and the services are made once per run, while jumpedAtCreation_ belongs
 * to one loop. Settings are read from the preferences store on each call.
 */
#include "game/shell/GameLoop.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Singleton.h"
#include "game/services/Ads.h"
#include "game/services/Analytics.h"
#include "game/services/Notifications.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/ReviewPopUp.h"
#include "game/shell/GameLoopRunState.h"
#include "game/shell/GameSound.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/shell/StoryFlag.h"

#include <algorithm>
#include <charconv>

// GameLoop's run state, settings, hooks and start-up; its clocks are in GameLoopClocks.cpp, and its
// bases' statics in LevelFlow.cpp and Currencies.cpp.

namespace game {
namespace {
using gameloop::Run;

// A version text as a decimal number with '.' as its separator, whatever the device's locale;
// 0 for a text that is not one number ("1.9.1").
double ParseVersion(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "1.9.1" leaves end short of the
    // text and gives 0 instead of 1.9.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// Moves a saved level at or beyond from down to to and leaves lower ones alone: CapLevel(13, 12)
// turns 15 into 12 and keeps 11.
void CapLevel(int from, int to) {
    if (GameLoop::Level() >= from) GameLoop::SetLevel(to);
}

}  // namespace

// Run state ---------------------------------------------------------------------------

bool GameLoop::GameActive() {
    return Run().gameActive;
}
bool GameLoop::IsLastStagePlayed() {
    return Run().isLastStagePlayed;
}
bool GameLoop::isExtrasLoaded() {
    return Run().isExtrasLoaded;
}
bool GameLoop::Rewind() {
    return Run().rewind;
}
void GameLoop::SetRewind(bool rewind) {
    Run().rewind = rewind;
}
bool GameLoop::lowEndDevice() {
    return Run().lowEndDevice;
}
engine::Camera* GameLoop::MainCamera() {
    return Run().mainCamera.Get();
}
GameLoop* GameLoop::Instance() {
    return InstanceOf<GameLoop>().Get();
}

// Settings ----------------------------------------------------------------------------

bool GameLoop::SoundEnabled() {
    return engine::PrefsStore::GetInt(SaveKeys::SoundEnabled, 1) == 1;
}
void GameLoop::SetSoundEnabled(bool enabled) {
    engine::AudioListener::SetVolume(enabled ? 1.0f : 0.0f);
    engine::PrefsStore::SetInt(SaveKeys::SoundEnabled, enabled ? 1 : 0);
}
bool GameLoop::HapticEnabled() {
    return engine::PrefsStore::GetInt(SaveKeys::HapticEnabled, 1) == 1;
}
void GameLoop::SetHapticEnabled(bool enabled) {
    engine::Haptics::SetEnabled(enabled);
    engine::PrefsStore::SetInt(SaveKeys::HapticEnabled, enabled ? 1 : 0);
}
std::string GameLoop::PlayerName() {
    return engine::PrefsStore::GetString(SaveKeys::PlayerName, "Mia");
}
void GameLoop::SetPlayerName(std::string_view name) {
    engine::PrefsStore::SetString(SaveKeys::PlayerName, name);
}
int GameLoop::HighScore() {
    return engine::PrefsStore::GetInt(SaveKeys::HighScore, 0);
}
void GameLoop::SetHighScore(int score) {
    engine::PrefsStore::SetInt(SaveKeys::HighScore, score);
}

// Hooks -------------------------------------------------------------------------------

void GameLoop::OnCreate() {
    // The list must exist before the level check below, which looks scenes up in it. It outlives
    // scene loads, so later loops reuse the one built with the first loop's excludeLevels.
    if (!Run().usableScenes) BuildUsableScenes();
    // Runs before Level() is read for the jump, so a capped level decides which scene loads.
    CheckVersion();
    if (!dontLoadAutoLevel && enabled() &&
        engine::SceneManager::ActiveScene().buildIndex() != GetSceneIndex(Level() - 1)) {
        jumpedAtCreation_ = true;
        LoadLevel();
    }
    Run().mainCamera = engine::Camera::main();
    engine::Tweens::KillAll();
    InstanceOf<GameLoop>() = this;
    ResetStatics();
}

// Runs at each creation. Without it, a level that ended in the previous scene would leave
// gameActive false, and LevelEnd, LevelFail and LevelRestart would return at once.
void GameLoop::ResetStatics() {
    RestoreAndSaveGameTime();
    Run().gameActive = true;
    GameSound::Reset();
}

void GameLoop::OnEnable() {
    AddEvent(EventName::LevelEnd, Handler::Of<&GameLoop::SaveGameParameters>());
    // The frame rate depends on remote configuration, so the rate set at start-up is chosen again
    // once the configuration is fetched.
    AddEvent<&GameLoop::SetFPS>(EventName::ConfigFetched);
}

void GameLoop::OnStart() {
    // Comes before the jump check, so the services exist even when this scene is already being
    // replaced.
    if (!Run().isExtrasLoaded) LoadExtras();
    // The scene is on its way out: its level must not begin.
    if (jumpedAtCreation_) return;
    // On true another scene has been asked for, so neither the level nor the energy check may
    // start here.
    if (CheckCustomLevel()) return;
    if (!dontLoadAutoLevel && enabled()) {
        LevelBegin();
        if (useStages) StageBegin();
    }
    CheckEnergy();
    StartRoutine(EventSystemCheck());
}

// Start-up ----------------------------------------------------------------------------

void GameLoop::BuildUsableScenes() const {
    // Keeps build indices in build order, so levels follow the order of the scenes not excluded by
    // name. With build scenes 0 to 3 and scene 0 excluded, the list is {1, 2, 3} and level 1 opens
    // build scene 1.
    std::vector<int> scenes;
    for (int i = 0; i < engine::SceneManager::BuildCount(); ++i) {
        const std::string name =
            engine::SceneNameFromPath(engine::SceneManager::BuildEntry(i).path);
        if (std::find(excludeLevels.begin(), excludeLevels.end(), name) == excludeLevels.end())
            scenes.push_back(i);
    }
    Run().usableScenes = std::move(scenes);
}

// Caps the level of a player updating from before 1.7 at 12, and from before 1.8 at 13. Only a
// real update counts: the version stored by this very version never caps anything.
void GameLoop::CheckVersion() {
    const std::string& current = engine::Device::applicationVersion();
    // A first install has no stored version: record the current one and cap nothing.
    if (!engine::PrefsStore::HasKey(SaveKeys::LastInstallVersion)) {
        engine::PrefsStore::SetString(SaveKeys::LastInstallVersion, current);
        return;
    }
    const std::string stored = engine::PrefsStore::GetString(SaveKeys::LastInstallVersion);
    engine::PrefsStore::SetString(SaveKeys::LastInstallVersion, current);
    if (stored == current) return;
    const double version = ParseVersion(stored);
    // A stored 1.75 fails the first test and passes the second, so a saved level 20 becomes 13
    // while 13 itself stays.
    if (version < 1.7)
        CapLevel(13, 12);
    else if (version < 1.8)
        CapLevel(14, 13);
}

void GameLoop::LoadExtras() {
    for (const engine::Prefab* service : {&attributionObject, &gaObject, &marketingObject})
        if (*service) engine::Instantiate(*service);

    engine::GameObject& extensions = engine::GameObject::Create("QV Extensions");
    // The services must outlive this scene, because isExtrasLoaded keeps later loops from creating
    // them again.
    engine::DontDestroyOnLoad(extensions);
    extensions.AddComponent<QVRemoteConfig>();
    extensions.AddComponent<Ads>();
    extensions.AddComponent<Analytics>();
    extensions.AddComponent<ReviewPopUp>();
    extensions.AddComponent<Notifications>();

    // Writing each stored setting back to itself applies it to the audio listener and the haptics;
    // the stored choice stays the same.
    SetSoundEnabled(SoundEnabled());
    SetHapticEnabled(HapticEnabled());
    engine::QualitySettings::SetAntiAliasing(0);
    engine::QualitySettings::SetSkinWeights(1);
    if (engine::Device::systemMemorySize() < LowEndMemoryLimit) {
        // Must be set before SetFPS below, which reads it to choose between 30 and 60.
        Run().lowEndDevice = true;
        ApplyLowEndResolution();
    }
    SetFPS();
    Run().isExtrasLoaded = true;
}

void GameLoop::ApplyLowEndResolution() {
    const engine::Camera* camera = MainCamera();
    const int width = engine::Screen::width();
    // Without a main camera the screen's own ratio stands in; the casts keep its fraction, as
    // integer 1920 / 1080 would give 1.
    const float aspect =
        camera ? camera->aspect()
               : static_cast<float>(width) / static_cast<float>(engine::Screen::height());
    int height = 0;
    if (aspect > 1.58f)
        height = width > 1280 ? 1280 : 640;
    else if (aspect > 1.49f)
        height = width > 960 ? 960 : 480;
    else
        height = width > 1024 ? 1024 : 512;
    engine::Screen::SetResolution(static_cast<int>(aspect * static_cast<float>(height)), height);
}

void GameLoop::SetFPS() {
    engine::Device::SetTargetFrameRate(lowEndDevice() && QVRemoteConfig::EnableLowFPS() ? 30 : 60);
}

void GameLoop::CheckEventSystem() {
    if (eventSystem && !eventSystem->activeSelf()) eventSystem->SetActive(true);
}

engine::Routine GameLoop::EventSystemCheck() {
    co_await engine::Wait{0.1f};
    CheckEventSystem();
}

bool GameLoop::CheckCustomLevel() {
    if (dontLoadAutoLevel || !enabled()) return false;
    if (!MetaHouseFlow::IsInMetaHouse() && MetaHouseFlow::WasInMetaHouse()) {
        MetaHouseFlow::EnterHouse();
        return true;
    }
    // The new level must be stored before LoadLevel, which reads it back: 6 becomes 7, and the
    // scene of level 7 loads.
    if (!QVRemoteConfig::EnableBedroom() && Level() == 6) {
        SetLevel(7);
        LoadLevel();
        return true;
    }
    return false;
}

void GameLoop::CheckEnergy() {
    StartRoutine(EnergyCheck());
}

engine::Routine GameLoop::EnergyCheck() {
    co_await engine::EndOfFrame{};
    while (StoryFlag::IsStoryOngoing()) co_await engine::EndOfFrame{};
    SpendEnergy(0, true);
}

}  // namespace game
