#include "game/shell/GameLoop.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/economy/BegController.h"
#include "game/framework/PerRun.h"
#include "game/meta/EnterMetaScene.h"
#include "game/meta/MetaSceneController.h"
#include "game/services/Ads.h"
#include "game/services/Analytics.h"
#include "game/services/Notifications.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/ReviewPopUp.h"
#include "game/shell/DollarUIAnim.h"
#include "game/shell/EnergyUIAnim.h"
#include "game/shell/GameSound.h"
#include "game/story/CardObject.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace game {
namespace {

// The run's state: it lives as long as the engine player.
struct RunState {
    std::optional<std::vector<int>> usableScenes;
    bool gameActive = false;
    bool isLastStagePlayed = false;
    bool isExtrasLoaded = false;
    bool lowEndDevice = false;
    bool totalGameTimeRestored = false;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<GameLoop> instance;
    float gameTime = 0;
    float totalGameTime = 0;
    int clickCount = 0;
    int coinsCollectedInLevel = 0;
};

RunState& Run() {
    return PerRun<RunState>();
}

constexpr std::string_view kLevelKey = "CurrentLevel";
constexpr std::string_view kStageKey = "CurrentStage";
constexpr std::string_view kVersionKey = "LastInstallVersion";
constexpr std::string_view kSoundKey = "SoundEnabled";
constexpr std::string_view kHapticKey = "HapticEnabled";

// A version text as a decimal number with '.' as its separator, whatever the device's locale;
// 0 for a text that is not one number ("1.9.1").
double ParseVersion(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void CapLevel(int from, int to) {
    if (GameLoop::Level() >= from) GameLoop::SetLevel(to);
}

}  // namespace

// Run state ---------------------------------------------------------------------------

const std::vector<int>* GameLoop::UsableScenes() {
    const auto& scenes = Run().usableScenes;
    return scenes ? &*scenes : nullptr;
}
bool GameLoop::GameActive() {
    return Run().gameActive;
}
bool GameLoop::IsLastStagePlayed() {
    return Run().isLastStagePlayed;
}
bool GameLoop::isExtrasLoaded() {
    return Run().isExtrasLoaded;
}
bool GameLoop::lowEndDevice() {
    return Run().lowEndDevice;
}
engine::Camera* GameLoop::MainCamera() {
    return Run().mainCamera.Get();
}
GameLoop* GameLoop::Instance() {
    return Run().instance.Get();
}

// Saved progress ----------------------------------------------------------------------

int GameLoop::Level() {
    return engine::PrefsStore::GetInt(kLevelKey, 1);
}
void GameLoop::SetLevel(int level) {
    engine::PrefsStore::SetInt(kLevelKey, level);
}
int GameLoop::Stage() {
    return engine::PrefsStore::GetInt(kStageKey, 1);
}
void GameLoop::SetStage(int stage) {
    engine::PrefsStore::SetInt(kStageKey, stage);
}

bool GameLoop::SoundEnabled() {
    return engine::PrefsStore::GetInt(kSoundKey, 1) == 1;
}
void GameLoop::SetSoundEnabled(bool enabled) {
    engine::AudioListener::SetVolume(enabled ? 1.0f : 0.0f);
    engine::PrefsStore::SetInt(kSoundKey, enabled ? 1 : 0);
}
bool GameLoop::HapticEnabled() {
    return engine::PrefsStore::GetInt(kHapticKey, 1) == 1;
}
void GameLoop::SetHapticEnabled(bool enabled) {
    engine::Haptics::SetEnabled(enabled);
    engine::PrefsStore::SetInt(kHapticKey, enabled ? 1 : 0);
}

// Level flow --------------------------------------------------------------------------

void GameLoop::LoadLevel() {
    const int index = GetSceneIndex(Level() - 1);
    if (index < 0) return;
    InvokeEvent(EventName::SceneChanged);
    engine::SceneManager::LoadScene(index);
}

void GameLoop::LoadCustomScene(std::string_view name) {
    InvokeEvent(EventName::SceneChanged);
    engine::SceneManager::LoadScene(name);
}

void GameLoop::LoadSpecificLevel(int level) {
    SetLevel(level);
    LoadLevel();
}

void GameLoop::NextLevel() {
    LoadSpecificLevel(Level() + 1);
}

void GameLoop::PreviousLevel() {
    LoadSpecificLevel(std::max(1, Level() - 1));
}

bool GameLoop::LoadMetaHouse() {
    if (MetaSceneController::IsInMetaHouse() || !MetaSceneController::WasInMetaHouse())
        return false;
    EnterMetaScene::EnterHouse();
    return true;
}

int GameLoop::GetSceneIndex(int i) {
    const std::vector<int>* scenes = UsableScenes();
    if (!scenes || scenes->empty()) {
        engine::Log::Error(
            "GameLoop has no usable scene for level index {}: the build needs a level scene and "
            "a GameLoop created before the first level load",
            i);
        return -1;
    }
    const int count = static_cast<int>(scenes->size());
    return (*scenes)[static_cast<std::size_t>(((i % count) + count) % count)];
}

int GameLoop::GetUsableSceneCount() {
    const std::vector<int>* scenes = UsableScenes();
    return scenes ? static_cast<int>(scenes->size()) : 0;
}

int GameLoop::GetBaseLevelForStory() {
    const int count = GetUsableSceneCount();
    if (count == 0) return 0;
    return (((Level() - 1) % count) + count) % count;
}

void GameLoop::LevelBegin(const Payload&) {
    const int level = Level();
    if (Stage() > 1 && level > CurrentLevelCount && (level - 1) % CurrentLevelCount == 0) {
        SetStage(1);
        LoadLevel();
        return;
    }
    SetStage(1);
    Run().coinsCollectedInLevel = 0;
    Run().isLastStagePlayed = false;
    InvokeEvent(EventName::LevelBegin, level);
}

void GameLoop::StageBegin(const Payload&) {
    if (Run().isLastStagePlayed) LevelBegin();
    InvokeEvent(EventName::StageBegin, Stage());
}

void GameLoop::LevelEnd(const Payload& payload) {
    if (!Run().gameActive) return;
    Run().gameActive = false;
    InvokeEvent(EventName::LevelEnd, payload);
    SetLevel(Level() + 1);
    Run().isLastStagePlayed = true;
    CardObject::UnlockedWithRewardedList().clear();
}

void GameLoop::StageEnd(const Payload&) {
    InvokeEvent(EventName::StageSuccess, Stage());
    SetStage(Stage() + 1);
}

void GameLoop::LevelFail(const Payload&) {
    if (!Run().gameActive) return;
    Run().gameActive = false;
    InvokeEvent(EventName::LevelFail, Level());
}

void GameLoop::StageFail(const Payload&) {
    InvokeEvent(EventName::StageFail, Stage());
}

void GameLoop::LevelRestart(const Payload&) {
    if (!Run().gameActive) return;
    Run().gameActive = false;
    InvokeEvent(EventName::LevelRestart, Level());
    LoadLevel();
}

bool GameLoop::CheckCustomLevel() {
    if (dontLoadAutoLevel || !enabled()) return false;
    if (!MetaSceneController::IsInMetaHouse() && MetaSceneController::WasInMetaHouse()) {
        EnterMetaScene::EnterHouse();
        return true;
    }
    if (!QVRemoteConfig::EnableBedroom() && Level() == 6) {
        SetLevel(7);
        LoadLevel();
        return true;
    }
    return false;
}

void GameLoop::SetFPS() {
    engine::Device::SetTargetFrameRate(lowEndDevice() && QVRemoteConfig::EnableLowFPS() ? 30 : 60);
}

void GameLoop::CheckEventSystem() {
    if (eventSystem && !eventSystem->activeSelf()) eventSystem->SetActive(true);
}

// Hooks -------------------------------------------------------------------------------

void GameLoop::OnCreate() {
    if (!Run().usableScenes) BuildUsableScenes();
    CheckVersion();
    if (!dontLoadAutoLevel && enabled() &&
        engine::SceneManager::ActiveScene().buildIndex() != GetSceneIndex(Level() - 1)) {
        jumpedAtCreation_ = true;
        LoadLevel();
    }
    Run().mainCamera = engine::Camera::main();
    engine::Tweens::KillAll();
    Run().instance = this;
    RestoreAndSaveGameTime();
    Run().gameActive = true;
    GameSound::Reset();
}

void GameLoop::OnEnable() {
    AddEvent(EventName::LevelEnd, Handler::Of<&GameLoop::SaveGameParameters>());
    AddEvent<&GameLoop::SetFPS>(EventName::ConfigFetched);
}

void GameLoop::OnStart() {
    if (!Run().isExtrasLoaded) LoadExtras();
    // The scene is on its way out: its level must not begin.
    if (jumpedAtCreation_) return;
    if (CheckCustomLevel()) return;
    if (!dontLoadAutoLevel && enabled()) {
        LevelBegin();
        if (useStages) StageBegin();
    }
    CheckEnergy();
    StartRoutine(EventSystemCheck());
}

void GameLoop::OnLateUpdate() {
    if (!IsTimeScaleBiggerThanZero()) return;
    const float dt = engine::Time::unscaledDeltaTime();
    Run().gameTime += dt;
    Run().totalGameTime += dt;
    InvokeEvent(EventName::LATE_UPDATE);
}

// Start-up ----------------------------------------------------------------------------

void GameLoop::BuildUsableScenes() const {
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
    if (!engine::PrefsStore::HasKey(kVersionKey)) {
        engine::PrefsStore::SetString(kVersionKey, current);
        return;
    }
    const std::string stored = engine::PrefsStore::GetString(kVersionKey);
    engine::PrefsStore::SetString(kVersionKey, current);
    if (stored == current) return;
    const double version = ParseVersion(stored);
    if (version < 1.7)
        CapLevel(13, 12);
    else if (version < 1.8)
        CapLevel(14, 13);
}

void GameLoop::LoadExtras() {
    for (const engine::Prefab* service : {&attributionObject, &gaObject, &marketingObject})
        if (*service) engine::Instantiate(*service);

    engine::GameObject& extensions = engine::GameObject::Create("QV Extensions");
    engine::DontDestroyOnLoad(extensions);
    extensions.AddComponent<QVRemoteConfig>();
    extensions.AddComponent<Ads>();
    extensions.AddComponent<Analytics>();
    extensions.AddComponent<ReviewPopUp>();
    extensions.AddComponent<Notifications>();

    SetSoundEnabled(SoundEnabled());
    SetHapticEnabled(HapticEnabled());
    engine::QualitySettings::SetAntiAliasing(0);
    engine::QualitySettings::SetSkinWeights(1);
    if (engine::Device::systemMemorySize() < LowEndMemoryLimit) {
        Run().lowEndDevice = true;
        ApplyLowEndResolution();
    }
    SetFPS();
    Run().isExtrasLoaded = true;
}

void GameLoop::ApplyLowEndResolution() {
    const engine::Camera* camera = MainCamera();
    const int width = engine::Screen::width();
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

void GameLoop::RestoreAndSaveGameTime() {
    RunState& run = Run();
    if (!run.totalGameTimeRestored) {
        run.totalGameTimeRestored = true;
        run.totalGameTime = engine::PrefsStore::GetFloat("SavedGameTime", run.totalGameTime);
    }
    if (isGameTimeSaved) return;
    isGameTimeSaved = true;
    SaveGameParameters();
}

engine::Routine GameLoop::EventSystemCheck() {
    co_await engine::Wait{0.1f};
    CheckEventSystem();
}

// Currencies, energy and clocks -------------------------------------------------------

int GameLoop::Diamond() {
    return engine::PrefsStore::GetInt("CurrentCoin", 0);
}
void GameLoop::SetDiamond(int diamonds) {
    engine::PrefsStore::SetInt("CurrentCoin", diamonds);
}
int GameLoop::StatPoint() {
    return engine::PrefsStore::GetInt("CurrentStatPoint", 0);
}
void GameLoop::SetStatPoint(int points) {
    engine::PrefsStore::SetInt("CurrentStatPoint", points);
}
int GameLoop::Day() {
    return engine::PrefsStore::GetInt("Day", 1);
}
void GameLoop::SetDay(int day) {
    engine::PrefsStore::SetInt("Day", day);
}

float GameLoop::Energy() {
    if (!QVRemoteConfig::EnergyEnabled()) return 100.0f;
    return engine::PrefsStore::GetFloat(
        "Energy", static_cast<float>(QVRemoteConfig::UsableUserEnergy()) + 0.99f);
}
void GameLoop::SetEnergy(float energy) {
    engine::PrefsStore::SetFloat("Energy", energy);
}

void GameLoop::AddDiamond(int amount, bool invokeEvent) {
    SetDiamond(Diamond() + amount);
    if (invokeEvent) InvokeEvent(EventName::CoinEarned, Diamond());
}

void GameLoop::SpendDiamond(int amount, bool invokeEvent) {
    SetDiamond(std::max(0, Diamond() - amount));
    if (invokeEvent) InvokeEvent(EventName::CoinSpent, Diamond());
}

void GameLoop::CollectDiamond(int amount, glm::vec3 worldPos, int numInstantiate,
                              bool isScreenPos) {
    Run().coinsCollectedInLevel += amount;
    DollarUIAnim::BeginWorldPosition = worldPos;
    DollarUIAnim::IsScreenPos = isScreenPos;
    DollarUIAnim::InstantiateCount = std::clamp(numInstantiate, 1, 30);
    AddDiamond(amount, true);
    InvokeEvent(EventName::CoinCollected, amount);
}

void GameLoop::AddStatPoint(int amount, bool invokeEvent) {
    SetStatPoint(StatPoint() + amount);
    if (invokeEvent) InvokeEvent(EventName::StatPointEarned, amount);
}

void GameLoop::SpendStatPoint(int amount, bool invokeEvent) {
    SetStatPoint(std::max(0, StatPoint() - amount));
    if (invokeEvent) InvokeEvent(EventName::StatPointSpent, amount);
}

// While energy is switched off the tank reads 100 and the saved tank is left as it was, so it is
// still there when energy is switched on again.
void GameLoop::AddEnergy(float amount, bool invokeEvent) {
    if (QVRemoteConfig::EnergyEnabled()) {
        if (amount > 0 && Energy() < 0.0001f) SetEnergy(Energy() + 0.99f);
        SetEnergy(Energy() + amount);
    }
    if (invokeEvent) InvokeEvent(EventName::EnergyEarned, Energy());
}

void GameLoop::SpendEnergy(float amount, bool invokeEvent) {
    const bool energyOn = QVRemoteConfig::EnergyEnabled();
    if (energyOn) SetEnergy(std::max(Energy() - amount, 0.0f));
    if (invokeEvent) InvokeEvent(EventName::EnergySpent, Energy());
    if (energyOn && Energy() == 0.0f) InvokeEvent(EventName::OutOfEnergy);
}

void GameLoop::CollectEnergy(float amount, glm::vec3 worldPosition) {
    EnergyUIAnim::BeginWorldPosition = worldPosition;
    EnergyUIAnim::InstantiateCount = static_cast<int>(amount);
    AddEnergy(amount, true);
    InvokeEvent(EventName::EnergyCollected, amount);
}

void GameLoop::NextDay() {
    SetDay(Day() + 1);
    InvokeEvent(EventName::DayChanged, Day());
}

void GameLoop::SetSpeed() {
    engine::Time::SetTimeScale(engine::Time::timeScale() <= 1.0f ? 3.0f : 1.0f);
}

void GameLoop::SaveGameParameters() {
    engine::PrefsStore::SetFloat("SavedGameTime", Run().totalGameTime);
    engine::PrefsStore::SetInt("ClickCount", Run().clickCount);
    Analytics::LogClickCount(Run().clickCount);
}

void GameLoop::CheckEnergy() {
    StartRoutine(EnergyCheck());
}

engine::Routine GameLoop::EnergyCheck() {
    co_await engine::EndOfFrame{};
    while (BegController::IsStoryOngoing()) co_await engine::EndOfFrame{};
    SpendEnergy(0, true);
}

float GameLoop::GameTime() {
    return Run().gameTime;
}
float GameLoop::TotalGameTime() {
    return Run().totalGameTime;
}
int GameLoop::ClickCount() {
    return Run().clickCount;
}
void GameLoop::SetClickCount(int count) {
    Run().clickCount = count;
}
int GameLoop::CoinsCollectedInLevel() {
    return Run().coinsCollectedInLevel;
}
bool GameLoop::IsTimeScaleBiggerThanZero() {
    return engine::Time::timeScale() > 0.0f;
}

}  // namespace game
