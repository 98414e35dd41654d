#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/FaceActivity.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {
class Animator;
class DeferredPart;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class MarketItem;

// The tap-to-beg loop on the player character: counted taps fill the begging meter, the meter
// drains every frame, and the fuller it is the more often a passer-by is asked to throw a note.
// It drives the begging look, shows the board and the cards while the player begs, and owns the
// story flag that blocks begging and board input while something else has control.
class BegController : public ScriptBase {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    // Scene values
    float maxBuffer = 2.0f;
    float maxSpawnInterval = 2.5f;
    float minSpawnInterval = 4.0f;
    bool autoTapEnabled = false;
    std::array<float, 12> begLevels{0.0f,   0.091f, 0.182f, 0.273f, 0.364f, 0.455f,
                                    0.546f, 0.637f, 0.728f, 0.819f, 0.91f,  1.001f};
    engine::Ref<engine::ParticleSystem> newBegParticle;
    engine::Ref<engine::ParticleSystem> newBegClaimParticle;
    engine::Ref<engine::GameObject> begObject;
    engine::Ref<engine::GameObject> lv2Bandage, lv2Stick, lv2Board;
    engine::Ref<engine::GameObject> lv3Chair, lv3Bandage, lv3Board;
    engine::Ref<engine::GameObject> lv4HeadBand, lv4Board, lv4Dog;
    engine::Ref<engine::GameObject> lv5Drum, lv5Dog;
    Objects drumSticks;
    engine::Ref<engine::GameObject> lv6Balls, lv6BottleStick, lv6Bike, lv6Dog;
    Objects lv7BegItems, lv8BegItems, lv9BegItems, lv10BegItems, lv11BegItems, lv12BegItems;

    static constexpr std::array<int, 7> usableBegLevels{0, 8, 6, 7, 9, 5, 4};
    static constexpr int UsableBegCount = static_cast<int>(usableBegLevels.size());
    static constexpr FaceActivity DefaultSoftFaceActivity = FaceActivity::SadSoft;
    static constexpr FaceActivity DefaultHardFaceActivity = FaceActivity::SadHard;

    // The story flag (StoryFlag).
    static bool IsStoryOngoing();
    static void SetIsStoryOngoing(bool value);
    // Begging intensity: 1 while begging is blocked, otherwise -1 to 0 (fuller meter: lower).
    static float CurrentBegRate();
    // The saved beg level, 0 to 6.
    static int BegLevel();
    static void SaveBegLevel(int level);
    // The beg level the level-up offer grants: the character level's performance, never below a
    // level chosen in the market.
    static int BegLevelGrantedByPopUp();

    bool isAutoBegActive() const;
    static float currentTimeScale();
    float CalculatedMinSpawnInterval() const { return Reduced(minSpawnInterval); }
    float CalculatedMaxSpawnInterval() const { return Reduced(maxSpawnInterval); }
    static int GetUsableBegLevel(int level);
    // Shows the performance of that beg level (clamped to 0..6).
    void SetBegLevel(int level);
    void SetBoard(bool value, bool sendEvent);
    void SetBegging(bool value, bool sendEvent);
    void SpawnMoney(float timeOffset);
    void SelectBegLevelFromMarket(const MarketItem& item);
    // The part that builds the later performances' props: built before one of them is shown.
    void SetLaterProps(engine::DeferredPart& part);

    float timeLeft() const { return timeLeft_; }
    float tapBuffer() const { return tapBuffer_; }
    int tapCount() const { return tapCount_; }
    bool begActive() const { return begActive_; }
    int selectedUsableBegLevel() const { return selectedUsableBegLevel_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    struct PropSet {
        engine::GameObject* tested = nullptr;
        std::vector<engine::GameObject*> objects;
    };

    static float Reduced(float base);
    PropSet PropSetOf(int set) const;
    bool CanTap() const;
    void TouchBegin();
    void TouchEnd();
    void SetBegLevelByPopUp();
    void ShowBegLevelPreviewByCharacterLevel();
    void ShowBegLevelPreviewCurrent();
    void HideBegLevelPreview();
    void CheckBoard(CharacterAnimationSituation situation);
    void SetAutoTapEvents();
    void CheckAutoClick();
    void SetAutoTapParameters();
    void WriteHappiness(float target, float speed);
    void ChangeFace(FaceActivity face);
    void Blocked(float dt);
    engine::Routine PreviewAfter(std::optional<int> level);
    engine::Routine MugInterlude();
    engine::Routine WaitForAutoTap();

    float timeLeft_ = 0.0f;
    float tapBuffer_ = 0.0f;
    float tapTimer_ = 0.0f;
    int tapCount_ = 0;
    float touchBeginTime_ = 0.0f;
    float lastMoneySpawn_ = 0.0f;
    float lastBegTap_ = 0.0f;
    float currentHappiness_ = 0.0f;
    int selectedUsableBegLevel_ = 0;
    bool previewEnabled_ = false;
    bool alternativeAutoTapEnabled_ = false;
    bool rewardedAutoBegActive_ = false;
    bool begActive_ = false;
    bool inputActive_ = true;
    engine::RoutineHandle preview_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::DeferredPart> laterProps_;
};

}  // namespace game
