/*
 * Turns taps into begging: TouchEnd fills timeLeft_, and OnUpdate drains it, derives the beg rate
 * from it, and from that drives money, face, happiness and props. Walking, a story or empty energy
 * sends OnUpdate to Blocked, which resets all tap state, and a running rewarded auto-beg takes the
 * place of the tap logic. SetBoard shows or hides the props of the selected level and raises
 * Begging or NotBegging when that changes. Level previews use the same SetBegLevel path without
 * saving.
 */
#include "game/economy/BegController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Haptics.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/DeferredPart.h"
#include "game/economy/AutoBegPopUp.h"
#include "game/economy/BegCamera.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/GridManager.h"
#include "game/economy/ItemUnlocker.h"
#include "game/economy/MarketItem.h"
#include "game/economy/ShowGridParameters.h"
#include "game/economy/Stats.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "game/shell/GameSound.h"
#include "game/shell/StoryFlag.h"
#include "game/story/CardSpawner.h"
#include "game/story/CharacterBlendAnimationManager.h"

#include <algorithm>

namespace game {
namespace {

struct BegRun {
    // 1 means not begging; while begging is possible the rate runs from 0 down to -1 at full
    // strength.
    float currentBegRate = 1.0f;
};

BegRun& Run() {
    return PerRun<BegRun>();
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

bool IsBegState(const std::string& state) {
    return state == "animBeach_Char_SwimBack" || state == "AnimSpace_Char_WallIdle" ||
           state == "Locomation";
}

void ShowGrid(const char* reason, bool show) {
    Events::InvokeEvent(EventName::ShowGrid, ShowGridParameters{reason, show, 0.0f});
}

void ShowCards(bool show) {
    Events::InvokeEvent(EventName::ShowCards, show);
}

}  // namespace

bool BegController::IsStoryOngoing() {
    return StoryFlag::IsStoryOngoing();
}

void BegController::SetIsStoryOngoing(bool value) {
    StoryFlag::SetIsStoryOngoing(value);
}

float BegController::CurrentBegRate() {
    return Run().currentBegRate;
}

int BegController::BegLevel() {
    return engine::PrefsStore::GetIntIn(SaveKeys::BegLevel, 0, 0, UsableBegCount - 1);
}

void BegController::SaveBegLevel(int level) {
    engine::PrefsStore::SetInt(SaveKeys::BegLevel, level);
}

bool BegController::isAutoBegActive() const {
    return AutoBegPopUp::TimeLeft() > 0.0f;
}

float BegController::currentTimeScale() {
    // At least 1, so it can be a divisor or a multiplier even when time is slowed or stopped.
    return std::max(engine::Time::timeScale(), 1.0f);
}

float BegController::Reduced(float base) {
    // The crowd level takes 1% each off the base, and each beg level strengthens that by 40%.
    // Crowd level 10 with beg level 5 gives 10 * (1 + 2) = 30% off, so a base of 1 becomes 0.7.
    // The result does not fall below half the base.
    const float reduced = base + base * static_cast<float>(Stats::CrowdLevel()) *
                                     (1.0f + 0.4f * static_cast<float>(BegLevel())) * -0.01f;
    return reduced > base * 0.5f ? reduced : base * 0.5f;
}

int BegController::GetUsableBegLevel(int level) {
    return usableBegLevels[static_cast<std::size_t>(std::clamp(level, 0, UsableBegCount - 1))];
}

void BegController::OnCreate() {
    // The game starts as if in a story, so taps and begging stay blocked until the flag is
    // cleared.
    SetIsStoryOngoing(true);
}

void BegController::OnEnable() {
    AddEvent<&BegController::TouchBegin>(EventName::TouchBegin);
    AddEvent<&BegController::TouchEnd>(EventName::TouchEnd);
    AddEvent<&BegController::SetBegLevelByPopUp>(EventName::BegLevelUp);
    AddEvent<&BegController::ShowBegLevelPreviewByCharacterLevel>(EventName::NewBeggingPopUpShown);
    AddEvent<&BegController::HideBegLevelPreview>(EventName::NewBeggingPopUpHidden);
    AddEvent<&BegController::ShowBegLevelPreviewCurrent>(EventName::StatsWindowShown);
    AddEvent<&BegController::HideBegLevelPreview>(EventName::StatsWindowHidden);
    AddEvent<&BegController::CheckBoard>(EventName::CharacterAnimationStart);
    AddEvent<&BegController::SetAutoTapEvents>(EventName::SpawnMoney);
}

void BegController::OnStart() {
    animator_ = CharacterBlendAnimationManager::CharacterAnimator();
    Run().currentBegRate = 1.0f;
    // SetBegLevel first puts away the props of the selected level, so a valid selection must exist
    // before the call.
    selectedUsableBegLevel_ = GetUsableBegLevel(0);
    SetBegLevel(BegLevel());
}

// Gives the objects of a set and the one whose active state stands for the whole set. Sets share
// objects, such as lv2Bandage in sets 1 to 3, so the old set must be hidden before another is
// shown. An empty scene list gives a null tested object, and SetBoard then does nothing.
BegController::PropSet BegController::PropSetOf(int set) const {
    auto all = [](std::initializer_list<engine::GameObject*> objects) {
        return std::vector<engine::GameObject*>(objects);
    };
    auto array = [](const Objects& objects) {
        PropSet props;
        for (const auto& o : objects) props.objects.push_back(o.Get());
        props.tested = objects.empty() ? nullptr : objects.front().Get();
        return props;
    };
    switch (set) {
        case 0:
            return {begObject.Get(), all({begObject.Get()})};
        case 1:
            return {lv2Board.Get(), all({lv2Bandage.Get(), lv2Stick.Get(), lv2Board.Get()})};
        case 2:
            return {lv3Board.Get(),
                    all({lv3Chair.Get(), lv2Bandage.Get(), lv3Bandage.Get(), lv3Board.Get()})};
        case 3:
            return {lv4Board.Get(), all({lv3Chair.Get(), lv2Bandage.Get(), lv3Bandage.Get(),
                                         lv4HeadBand.Get(), lv4Board.Get(), lv4Dog.Get()})};
        case 4: {
            PropSet props{lv5Dog.Get(), all({lv5Dog.Get(), lv5Drum.Get()})};
            for (const auto& stick : drumSticks) props.objects.push_back(stick.Get());
            return props;
        }
        case 5:
            return {lv6Balls.Get(),
                    all({lv6Balls.Get(), lv6Bike.Get(), lv6BottleStick.Get(), lv6Dog.Get()})};
        case 6:
            return array(lv7BegItems);
        case 7:
            return array(lv8BegItems);
        case 8:
            return array(lv9BegItems);
        case 9:
            return array(lv10BegItems);
        case 10:
            return array(lv11BegItems);
        default:
            return array(lv12BegItems);
    }
}

void BegController::SetBegLevel(int level) {
    // Must run before the selection changes: SetBoard finds the props from the current selection,
    // and would otherwise leave the old set showing.
    SetBoard(false, true);
    selectedUsableBegLevel_ = GetUsableBegLevel(level);
    if (animator_)
        animator_->SetFloat("BegLevel",
                            begLevels[static_cast<std::size_t>(selectedUsableBegLevel_)]);
}

void BegController::SetLaterProps(engine::DeferredPart& part) {
    laterProps_ = &part;
}

void BegController::SetBoard(bool value, bool sendEvent) {
    // The set whose level the performance's animator value falls below.
    const float shown = begLevels[static_cast<std::size_t>(selectedUsableBegLevel_)];
    int set = 11;
    for (int k = 1; k < static_cast<int>(begLevels.size()); ++k) {
        // In an ascending table, a value equal to begLevels[3] first falls below begLevels[4],
        // which gives set 3. The 0.01 margin absorbs float error, and a value below no later entry
        // keeps set 11.
        if (shown < begLevels[static_cast<std::size_t>(k)] - 0.01f) {
            set = k - 1;
            break;
        }
    }
    // Built before PropSetOf reads the pointers, since the later props may still be waiting to be
    // built.
    if (set != 0 && laterProps_) laterProps_->Build();
    const PropSet props = PropSetOf(set);
    if (set == 5 && value) {
        // The bike set needs a wider framing.
        BegCamera::Set_CurrentScreenY(0.56f);
        BegCamera::Set_CurrentFov(90.0f);
    }
    // OnUpdate calls this every frame; stopping when nothing changes means the events are raised
    // on a change only.
    if (!props.tested || props.tested->activeSelf() == value) return;
    for (engine::GameObject* object : props.objects)
        if (object) object->SetActive(value);
    SetBegging(value, sendEvent);
}

void BegController::SetBegging(bool value, bool sendEvent) {
    // A preview shows props without announcing begging, so cameras and other listeners stay still.
    // Hiding them still raises NotBegging.
    if ((previewEnabled_ && value) || !sendEvent) return;
    begActive_ = value;
    // Cards give way to begging. The exception is auto-tap idling at or below a quarter of the
    // buffer, where they are left as they are.
    if (GridManager::IsGridShown() && !(autoTapEnabled && value && timeLeft_ <= maxBuffer * 0.25f))
        ShowCards(!value);
    InvokeEvent(value ? EventName::Begging : EventName::NotBegging);
}

void BegController::SpawnMoney(float timeOffset) {
    const float now = engine::Time::time();
    // Callers run every frame, and this turns their calls into a steady pace: with an offset of
    // 0.5 and a last spawn at 10.0, calls before 10.5 do nothing.
    if (now < lastMoneySpawn_ + timeOffset) return;
    InvokeEvent(EventName::SendBegHelperGirl, transform().position());
    lastMoneySpawn_ = now;
}

void BegController::SelectBegLevelFromMarket(const MarketItem& item) {
    SaveBegLevel(item.index);
    SetBegLevel(BegLevel());
    if (newBegParticle) newBegParticle->Play();
}

void BegController::TouchBegin() {
    touchBeginTime_ = engine::Time::time();
}

bool BegController::CanTap() const {
    const bool begState = animator_ && IsBegState(animator_->GetCurrentStateName(0));
    const bool walking = animator_ && animator_->GetFloat("Speed") > 0.2f;
    return begState && !walking && !IsStoryOngoing() && GameLoop::Energy() > 0.0f;
}

void BegController::TouchEnd() {
    if (!GameLoop::IsTimeScaleBiggerThanZero() || !inputActive_) return;
    // Game time runs faster at a higher scale, so limits grow with it: at scale 2, 0.4 game
    // seconds are still 0.2 seconds for the player's finger.
    const float scale = currentTimeScale();
    if (engine::Time::time() - touchBeginTime_ > 0.2f * scale) return;  // a hold
    if (!CanTap()) {
        tapBuffer_ = 0.0f;
        return;
    }
    // The first tap from an empty buffer adds the most and later ones less: 0.5, 0.3, then 0.2
    // each. Three quick taps give about 1.0 before drain, and maxBuffer caps the sum.
    tapCount_ = timeLeft_ > 0.0f ? tapCount_ + 1 : 0;
    tapBuffer_ += 0.25f * scale;
    const float step = tapCount_ == 0 ? 0.5f : tapCount_ == 1 ? 0.3f : 0.2f;
    timeLeft_ = std::min(maxBuffer, timeLeft_ + step);
    tapTimer_ = 0.5f * scale;
    engine::Haptics::Play(CurrentBegRate() < -0.5f ? engine::HapticPattern::RigidImpact
                                                   : engine::HapticPattern::LightImpact);
    // During a rewarded auto-beg a tap still fills the buffer and vibrates, but OnUpdate sends the
    // BegTap events itself, so the tap is neither announced nor counted.
    if (AutoBegPopUp::TimeLeft() > 0.0f) return;
    InvokeEvent(EventName::BegTap, animator_.Get());
    GameLoop::SetClickCount(GameLoop::ClickCount() + 1);
    GameSound::Play(SoundName::TapForMoney);
}

void BegController::WriteHappiness(float target, float speed) {
    // Moves a share of the remaining distance each frame. Lerp limits the share to 1, so a long
    // frame (0.2 seconds at speed 8 gives 1.6) lands on the target and does not pass it.
    currentHappiness_ = Lerp(currentHappiness_, target, engine::Time::deltaTime() * speed);
    if (animator_) animator_->SetFloat("Happiness", currentHappiness_);
}

void BegController::ChangeFace(FaceActivity face) {
    // OnUpdate asks for a face every frame; the check keeps an unchanged one from raising the
    // event again.
    if (CharacterBlendAnimationManager::CurrentFaceActivity() != face)
        InvokeEvent(EventName::FaceEmoteChange, face);
}

void BegController::Blocked(float dt) {
    // Dropping all tap state means begging starts from nothing once the block ends, with no
    // leftover time or tap streak.
    tapBuffer_ = 0.0f;
    Run().currentBegRate = 1.0f;
    timeLeft_ = 0.0f;
    tapTimer_ = 0.0f;
    tapCount_ = 0;
    // A preview holds the full begging pose. Otherwise only a negative happiness is eased back to
    // 0, and a positive one is left alone.
    if (previewEnabled_) {
        WriteHappiness(-1.0f, 16.0f);
    } else if (animator_ && animator_->GetFloat("Happiness") < 0.0f) {
        currentHappiness_ = Lerp(currentHappiness_, 0.0f, dt * 8.0f);
        animator_->SetFloat("Happiness", currentHappiness_);
    }
    // Shows the props for a preview and hides them in any other block.
    SetBoard(previewEnabled_, true);
    if (GridManager::IsGridShown()) ShowGrid("begcontroller update return", false);
    ShowCards(false);
}

void BegController::OnUpdate() {
    if (!GameLoop::IsTimeScaleBiggerThanZero() || !inputActive_) return;
    const float dt = engine::Time::deltaTime();
    const float now = engine::Time::time();
    // A reference into the per-run state, so each write below is at once what CurrentBegRate
    // returns.
    float& rate = Run().currentBegRate;
    if ((animator_ && animator_->GetFloat("Speed") > 0.2f) || IsStoryOngoing() ||
        GameLoop::Energy() <= 0.0f) {
        Blocked(dt);
        return;
    }
    if (!GridManager::IsGridShown()) {
        ShowGrid("update continue", true);
        ShowCards(true);
    }
    if (isAutoBegActive()) {
        // Auto-beg ignores the tap buffer: it pulls the rate towards -1, spawns at 0.9 of the
        // interval used for strong tapping, and sends BegTap more than 0.15 seconds apart to stand
        // in for taps.
        SpawnMoney(CalculatedMaxSpawnInterval() * 0.9f);
        if (!CardSpawner::CardsAvailable()) ShowCards(true);
        WriteHappiness(-1.0f, 8.0f);
        rate = Lerp(rate, -1.0f, dt * 4.0f);
        if (now - lastBegTap_ > 0.15f) {
            InvokeEvent(EventName::BegTap, animator_.Get());
            lastBegTap_ = now;
        }
        SetBoard(true, true);
        rewardedAutoBegActive_ = true;
        return;
    }
    // Runs once after auto-beg ends, to put the props away before the tap logic decides again.
    if (rewardedAutoBegActive_) {
        SetBoard(false, true);
        rewardedAutoBegActive_ = false;
    }
    if (tapTimer_ > 0.0f) {
        tapTimer_ = std::max(tapTimer_ - dt, 0.0f);
        // The timer reaches 0 once after the last tap, since the outer check then fails, and the
        // cards come back at that moment. While taps keep it running, cards hide if more than 1.5
        // seconds are buffered.
        if (tapTimer_ == 0.0f)
            ShowCards(true);
        else if (CardSpawner::CardsAvailable() && timeLeft_ > 1.5f)
            ShowCards(false);
    }
    // After a block the rate is 1. Cutting it to 0 lets the easing below start from rest, not from
    // the blocked value.
    rate = std::min(rate, 0.0f);
    tapBuffer_ = std::max(tapBuffer_ - dt, 0.0f);
    // Recent taps slow the drain to 0.5 per second; once tapBuffer_ is empty it is 4. At time
    // scale 1, 2 buffered seconds then last half a second, against 4 seconds while tapping goes
    // on.
    const float drain = tapBuffer_ == 0.0f ? 4.0f : 0.5f;
    timeLeft_ = std::max(timeLeft_ - dt * drain / currentTimeScale(), 0.0f);

    const float r = timeLeft_ / maxBuffer;
    if (r > 0.75f) {
        rate = Lerp(rate, -r, dt * 4.0f);
        SpawnMoney(CalculatedMaxSpawnInterval());
        ChangeFace(FaceActivity::ConfusedHard);
        SetBoard(true, true);
    } else if (r > 0.15f) {
        rate = Lerp(rate, -r, dt * 16.0f);
        // Weak begging, at or below 0.35 of the buffer, spawns money 2.5 times more slowly.
        SpawnMoney(r > 0.35f ? CalculatedMinSpawnInterval() : CalculatedMinSpawnInterval() * 2.5f);
        if (r < 0.7f) ChangeFace(DefaultSoftFaceActivity);
        SetBoard(true, true);
    } else {
        // Props come out above 0.15 but go away below 0.12, and the gap stops them flickering at
        // the edge. Once the face is already the hard default, this step is skipped.
        if (r < 0.12f &&
            CharacterBlendAnimationManager::CurrentFaceActivity() != DefaultHardFaceActivity) {
            InvokeEvent(EventName::FaceEmoteChange, DefaultHardFaceActivity);
            SetBoard(false, true);
        }
        rate = Lerp(rate, -r, dt * 8.0f);
        // With the alternative auto-tap on, money keeps coming at the slow pace even without taps.
        if (alternativeAutoTapEnabled_) SpawnMoney(CalculatedMinSpawnInterval() * 2.5f);
    }
    rate = std::clamp(rate, -1.0f, 0.0f);
    // The middle band holds one steady pose at -0.5, so small swings of the buffer do not show in
    // the animation. Outside it happiness follows the rate.
    if (r > 0.15f && r < 0.5f)
        WriteHappiness(-0.5f, 16.0f);
    else
        WriteHappiness(rate, 8.0f);
    if (autoTapEnabled)
        timeLeft_ = Lerp(timeLeft_, std::max(timeLeft_, maxBuffer * 0.25f),
                         dt * 44.0f * currentTimeScale());
}

int BegController::BegLevelGrantedByPopUp() {
    // Character level 4 grants beg level 3, since beg levels count from 0. A saved level of 5
    // would stay 5: the grant never lowers it.
    return std::max(BegLevel(), std::min(UsableBegCount - 1,
                                         CharacterLevelManager::CurrentCharacterLevel() - 1));
}

void BegController::SetBegLevelByPopUp() {
    // The beg level and the market item it unlocks are one write.
    engine::PrefsStore::Batch claim;
    SaveBegLevel(BegLevelGrantedByPopUp());
    SetBegLevel(BegLevel());
    if (newBegClaimParticle) newBegClaimParticle->Play();
    if (auto* unlocker = GetComponent<ItemUnlocker>())
        unlocker->ManualUnlockItemByIndex(BegLevel(), true);
}

void BegController::ShowBegLevelPreviewByCharacterLevel() {
    // Set at once, so props shown during the half-second delay do not count as begging. The
    // previewed level is applied later and is not saved.
    previewEnabled_ = true;
    preview_ = StartRoutine(PreviewAfter(CharacterLevelManager::CurrentCharacterLevel() - 1));
}

void BegController::ShowBegLevelPreviewCurrent() {
    previewEnabled_ = true;
    // No level is passed, so the routine ends after its wait and the current level stays on show.
    preview_ = StartRoutine(PreviewAfter(std::nullopt));
}

engine::Routine BegController::PreviewAfter(std::optional<int> level) {
    co_await engine::Wait(0.5f);
    if (!level) co_return;
    SetBegLevel(*level);
    if (newBegParticle) newBegParticle->Play();
}

void BegController::HideBegLevelPreview() {
    // Stopped first, or a preview still waiting would apply its level after the saved one is
    // restored.
    StopRoutine(preview_);
    SetBegLevel(BegLevel());
    previewEnabled_ = false;
}

void BegController::CheckBoard(CharacterAnimationSituation situation) {
    if (situation != CharacterAnimationSituation::MugClear) return;
    // The props go away before the story flag is raised; the flag then blocks begging for the 1.5
    // seconds of MugInterlude.
    SetBoard(false, true);
    SetIsStoryOngoing(true);
    StartRoutine(MugInterlude());
}

engine::Routine BegController::MugInterlude() {
    co_await engine::Wait(1.5f);
    SetIsStoryOngoing(false);
}

void BegController::SetAutoTapEvents() {
    // Runs for the first money spawn only, then hands over to later configuration fetches. The
    // flag is also checked right away, in case the configuration has already arrived.
    RemoveEvent<&BegController::SetAutoTapEvents>(EventName::SpawnMoney);
    AddEvent<&BegController::CheckAutoClick>(EventName::ConfigFetched);
    if (QVRemoteConfig::EnableAutoTap()) SetAutoTapParameters();
}

void BegController::CheckAutoClick() {
    if (QVRemoteConfig::EnableAutoTap()) SetAutoTapParameters();
}

void BegController::SetAutoTapParameters() {
    StartRoutine(WaitForAutoTap());
}

engine::Routine BegController::WaitForAutoTap() {
    // Holds auto-tap back until the character stands still and no story runs. An animator that is
    // still missing keeps the loop waiting.
    for (;;) {
        co_await engine::EndOfFrame();
        if (animator_ && animator_->GetFloat("Speed") <= 0.2f && !IsStoryOngoing()) break;
    }
    alternativeAutoTapEnabled_ = true;
}

}  // namespace game
