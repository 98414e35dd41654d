/*
 * Offers a stretch of automatic begging for a rewarded ad and counts it down once won. OnStart
 * begins a wait through SetPopUp, and WaitToShow opens the window when the time has passed and an
 * ad is ready. Declining and winning both pass through LoseIt, which closes the window and starts
 * the next wait; a win also fills the per-run time that OnUpdate drains while the character begs.
 * waitingToShow_ blocks a second wait until HidePopUp releases it.
 */
#include "game/economy/AutoBegPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/DeferredPart.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/PerRun.h"
#include "game/services/Ads.h"
#include "game/services/Analytics.h"
#include "game/services/RewardedItem.h"
#include "game/shell/LevelFlow.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/shell/PanelFades.h"
#include "game/shell/StoryFlag.h"

namespace game {
namespace {

constexpr const char* kPlacement = "FastBeg";
constexpr float kFirstWait = 10.0f;
constexpr float kAfterDeclineExtra = 15.0f;
constexpr float kAfterStoryWait = 5.0f;

struct AutoBeg {
    float timeLeft = 0.0f;
};

}  // namespace

float AutoBegPopUp::TimeLeft() {
    return PerRun<AutoBeg>().timeLeft;
}

void AutoBegPopUp::SetTimeLeft(float seconds) {
    PerRun<AutoBeg>().timeLeft = seconds;
}

void AutoBegPopUp::OnEnable() {
    AddEvent<&AutoBegPopUp::SetBegging>(EventName::Begging);
    AddEvent<&AutoBegPopUp::SetNotBegging>(EventName::NotBegging);
    AddEvent<&AutoBegPopUp::ChangeOnStoryMode>(EventName::StoryOngoing);
}

void AutoBegPopUp::OnStart() {
    if (MetaHouseFlow::IsInMetaHouse()) {
        SetEnabled(false);
        return;
    }
    waitTime = kFirstWait;
    SetPopUp(LevelFlow::Level());
}

void AutoBegPopUp::SetPopUp(const Payload& level) {
    if (level.As<int>() <= 0 || waitingToShow_) return;
    waitingToShow_ = true;
    // One timer: a new wait replaces the one under way.
    StopRoutine(waiting_);
    waiting_ = StartRoutine(WaitToShow());
}

engine::Routine AutoBegPopUp::WaitToShow() {
    // Counts unscaled seconds: dividing by the time scale undoes a speed-up, and the check for a
    // scale above 0 avoids dividing by zero in a pause. Story time does not count. waitTime is
    // read again on each pass, so changing it alters a wait already under way.
    float clock = 0.0f;
    while (clock < waitTime) {
        co_await engine::EndOfFrame{};
        const float scale = engine::Time::timeScale();
        if (!StoryFlag::IsStoryOngoing() && scale > 0.0f)
            clock += engine::Time::deltaTime() / scale;
    }
    while (!Ads::IsRewardedAdReady()) co_await engine::EndOfFrame{};
    ShowPopUp();
}

void AutoBegPopUp::ShowPopUp() {
    if (isShown_ || !popUp) return;
    isShown_ = true;
    // The offer's window may still wait to be built; the rewarded button sits inside it, not
    // necessarily on its root.
    engine::DeferredPart::BuildParts(*popUp);
    if (!autoBegRewardedItem_)
        autoBegRewardedItem_ = popUp->GetComponentInChildren<RewardedItem>(true);
    // Set up before it can be tapped.
    if (autoBegRewardedItem_) autoBegRewardedItem_->InitializeRewardedItem(kPlacement, "");
    if (auto* group = popUp->GetComponent<engine::CanvasGroup>())
        PanelFades::Show(*group);
    else
        popUp->SetActive(true);
    Analytics::LogRewardedOfferShown(kPlacement, "");
}

void AutoBegPopUp::HidePopUp() {
    // Cleared before the null check, so a new wait can start even without a window.
    waitingToShow_ = false;
    if (!popUp) {
        engine::Log::Info("popUp is null");
        return;
    }
    isShown_ = false;
    if (auto* group = popUp->GetComponent<engine::CanvasGroup>())
        PanelFades::Hide(*group);
    else
        popUp->SetActive(false);
}

void AutoBegPopUp::LoseIt() {
    LoseIt(true);
}

void AutoBegPopUp::LoseIt(bool sendAnalyticsEvent) {
    if (sendAnalyticsEvent) Analytics::LogRewardedOfferLoseIt(kPlacement, "");
    // Both steps must come before SetPopUp: the new wait reads waitTime, and SetPopUp returns at
    // once until HidePopUp has cleared waitingToShow_. With autoBegTime at 10 the next offer waits
    // 10 + 15 = 25 seconds.
    waitTime = autoBegTime + kAfterDeclineExtra;
    HidePopUp();
    SetPopUp(1);
}

void AutoBegPopUp::OnAdSuccess() {
    StartRoutine(StartAutoBeg());
}

engine::Routine AutoBegPopUp::StartAutoBeg() {
    SetTimeLeft(autoBegTime);
    while (Ads::GamePause()) co_await engine::NextFrame{};
    LoseIt(false);
    InvokeEvent(EventName::AutoBegActivate, autoBegTime);
    ShowAutoBegTimer(true);
}

void AutoBegPopUp::ChangeOnStoryMode(bool storyOngoing) {
    if (!storyOngoing || TimeLeft() > 0.0f) return;
    LoseIt(true);
    // The wait that LoseIt has just started keeps running, but with the shorter limit set below;
    // its clock stands still until the story ends. Clearing the flag lets a later SetPopUp replace
    // that wait.
    waitingToShow_ = false;
    waitTime = kAfterStoryWait;
}

void AutoBegPopUp::OnUpdate() {
    const float scale = engine::Time::timeScale();
    if (scale <= 0.0f || !begging_ || TimeLeft() <= 0.0f) return;
    // Drawn before the story check, so the image keeps its fill while a story holds the countdown.
    // With 4 of 10 seconds left the fill is 0.4.
    if (autoBegFillImg) autoBegFillImg->SetFillAmount(TimeLeft() / autoBegTime);
    if (StoryFlag::IsStoryOngoing()) return;
    SetTimeLeft(TimeLeft() - engine::Time::deltaTime() / scale);
    if (TimeLeft() <= 0.0f) ShowAutoBegTimer(false);
}

void AutoBegPopUp::SetBegging() {
    begging_ = true;
    if (TimeLeft() > 0.0f) ShowAutoBegTimer(true);
}

void AutoBegPopUp::SetNotBegging() {
    begging_ = false;
    ShowAutoBegTimer(false);
}

void AutoBegPopUp::ShowAutoBegTimer(bool val) {
    if (!autoBegFillImg) return;
    if (engine::Transform* parent = autoBegFillImg->transform().parent())
        parent->gameObject().SetActive(val);
}

}  // namespace game
