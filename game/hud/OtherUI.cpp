/*
 * Connects game events to the level HUD. Story events lock buttons and fade the achievements
 * group, energy events open or close the refill panel, and the level end starts a timed reward
 * sequence. The refill panel can be left through an ad, which adds energy and closes it, or
 * through a random minigame, which loads another scene. Panel and HUD fades are paired: opening
 * the panel fades the HUD out and closing it fades the HUD back in.
 */
#include "game/hud/OtherUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/DeferredPart.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/economy/InGameMarket.h"
#include "game/framework/SaveKeys.h"
#include "game/services/Analytics.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/RewardedItem.h"
#include "game/shell/ChapterCompletedPanel.h"
#include "game/shell/Currencies.h"
#include "game/shell/DollarUIAnim.h"
#include "game/shell/LevelFlow.h"
#include "game/shell/MetaHouseFlow.h"
#include "game/shell/PanelFades.h"
#include "game/shell/StoryFlag.h"

#include <cmath>
#include <string>

namespace game {
namespace {

constexpr const char* kPlacement = "Energy";
// The banner and burst times are both counted from the level end.
constexpr float kBannerAfter = 3.5f;
constexpr float kBannerHideDelay = 2.5f;
constexpr float kBurstAfter = 6.0f;
constexpr float kAchievementFade = 0.25f;

// A HUD button takes touches only while no story runs.
void LockButton(engine::Button* button, bool storyOngoing) {
    // The canvas group is preferred when there is one; the button's own flag is the fallback, and
    // the two are not set together.
    if (!button) return;
    if (auto* group = button->GetComponent<engine::CanvasGroup>())
        group->interactable = !storyOngoing;
    else
        button->interactable = !storyOngoing;
}

// The car chapter was completed once.
bool CarChapterCompletedOnce() {
    return engine::PrefsStore::GetInt(SaveKeys::IsStoryCompletedFixCar, 0) == 1;
}

}  // namespace

// Rolls 0 to 5 give Cup Game, Plank and Crossy Road two chances in six each; once the car chapter
// is completed, roll 4 moves one of Crossy Road's chances to Car Game.
const char* OtherUI::EnergyGameFor(int roll) {
    switch (roll) {
        case 0:
        case 1:
            return "Cup Game";
        case 2:
        case 3:
            return "Plank";
        case 4:
            return CarChapterCompletedOnce() ? "Car Game" : "Crossy Road";
        default:
            return "Crossy Road";
    }
}

void OtherUI::OnEnable() {
    AddEvent<&OtherUI::CheckEnergyUI>(EventName::ConfigFetched);
    AddEvent<&OtherUI::CheckEnergyUI>(EventName::CreativeModeChange);
    AddEvent<&OtherUI::ShowOutOfEnergyPanel>(EventName::OutOfEnergy);
    AddEvent<&OtherUI::ShowOutOfEnergyPanel>(EventName::NewBeggingPopUpHidden);
    AddEvent<&OtherUI::HideEnergyPanelWithoutAnalyticsEvent>(EventName::NewBeggingPopUpShown);
    AddEvent<&OtherUI::ShowLevelEnd>(EventName::LevelEnd);
    AddEvent<&OtherUI::CheckStatsButton>(EventName::StoryOngoing);
    AddEvent<&OtherUI::CheckAchievementsButton>(EventName::StoryOngoing);
    // In the meta house the achievements group is not faded by story events, though its button is
    // still locked by them.
    if (!MetaHouseFlow::IsInMetaHouse())
        AddEvent<&OtherUI::CheckAchievementUI>(EventName::StoryOngoing);
    AddEvent<&OtherUI::CheckStatsButton>(EventName::CreativeModeChange);
    AddEvent<&OtherUI::CheckStatsButtonTutorial>(EventName::CoinEarned);
    // Both buttons start locked, until a StoryOngoing event reports that no story runs.
    CheckStatsButton(true);
    CheckAchievementsButton(true);
}

void OtherUI::OnStart() {
    StartRoutine(FirstFrame());
}

engine::Routine OtherUI::FirstFrame() {
    for (const auto& market : inGameMarkets)
        if (market) market->ReadAllItemsAndCreateButtons();
    CheckEnergyUI();
    // Nothing here suspends; co_return is what makes the function a coroutine.
    co_return;
}

void OtherUI::CheckEnergyUI() {
    if (energyUI) energyUI->SetActive(QVRemoteConfig::EnergyEnabled());
}

void OtherUI::CheckStatsButton(bool storyOngoing) {
    LockButton(statsButton.Get(), storyOngoing);
}

void OtherUI::CheckAchievementsButton(bool storyOngoing) {
    LockButton(achievementsButton.Get(), storyOngoing);
}

void OtherUI::CheckAchievementUI(bool storyOngoing) {
    if (!achievementsCanvasGroup) return;
    // A fade still running from the previous story change would compete with this one.
    engine::Tweens::Kill(engine::TweenTarget::Of(*achievementsCanvasGroup));
    engine::Tweens::Fade(*achievementsCanvasGroup, storyOngoing ? 0.0f : 1.0f, kAchievementFade)
        .SetEase(engine::Ease::Linear);
}

void OtherUI::CheckStatsButtonTutorial() {
    // A scene without the hint stops listening after the first coin event.
    if (!statOpenerTutorial) {
        RemoveEvent<&OtherUI::CheckStatsButtonTutorial>(EventName::CoinEarned);
        return;
    }
    // The comparison is strict: 3 diamonds keep the hint hidden, 4 show it.
    statOpenerTutorial->SetActive(!StoryFlag::IsStoryOngoing() &&
                                  Currencies::Diamond() > kTutorialDiamonds);
}

void OtherUI::ShowOutOfEnergyPanel() {
    // This also runs whenever the begging popup closes, so the energy is checked again and the
    // panel opens only at zero or below.
    if (Currencies::Energy() > 0.0f || !outOfEnergyPanel) return;
    if (auto* group = outOfEnergyPanel->GetComponent<engine::CanvasGroup>())
        PanelFades::Show(*group);
    else
        outOfEnergyPanel->SetActive(true);
    PanelFades::FadeHud(inGameCanvasGroup.Get(), false);
    if (auto* offer = outOfEnergyPanel->GetComponentInChildren<RewardedItem>())
        offer->InitializeRewardedItem(kPlacement, "");
    Analytics::LogRewardedOfferShown(kPlacement, "");
}

void OtherUI::HideEnergyPanel(bool sendAnalyticsEvent) {
    if (outOfEnergyPanel)
        if (auto* group = outOfEnergyPanel->GetComponent<engine::CanvasGroup>())
            PanelFades::Hide(*group);
    // The HUD comes back even when no panel is set.
    PanelFades::FadeHud(inGameCanvasGroup.Get(), true);
    // The lost offer is logged only for a close that asks for it and was not preceded by an ad
    // claim.
    if (sendAnalyticsEvent && !isEnergyClaimedWithAd_)
        Analytics::LogRewardedOfferLoseIt(kPlacement, "");
}

void OtherUI::HideEnergyPanelWithoutAnalyticsEvent() {
    HideEnergyPanel(false);
}

void OtherUI::EarnEnergyWithAd() {
    Currencies::AddEnergy(static_cast<float>(QVRemoteConfig::UsableUserEnergy()), true);
    if (!outOfEnergyPanel) return;
    // Must be set before the panel is hidden, or the claimed offer would also be logged as lost.
    isEnergyClaimedWithAd_ = true;
    HideEnergyPanel(true);
}

void OtherUI::EarnEnergyWithGame() {
    const std::string scene = EnergyGameFor(engine::Random::Range(0, 6));
    // Coming from the meta house, the scene change goes through its own exit, which is given the
    // minigame to load.
    if (MetaHouseFlow::WasInMetaHouse())
        MetaHouseFlow::ExitHouse(scene);
    else
        LevelFlow::LoadCustomScene(scene);
}

// The reward is stored at once, so a scene that is left before the burst keeps it; the burst
// only shows it flying into the counter.
void OtherUI::ShowLevelEnd() {
    // Completing level 7 gives 7 * 5 = 35 diamonds.
    const int reward = LevelFlow::Level() * kRewardPerLevel;
    // The banner's pieces may still wait to be built.
    if (levelEndDiamondPanel) engine::DeferredPart::BuildParts(*levelEndDiamondPanel);
    if (diamondText) diamondText->text = std::to_string(reward) + "<sprite=0>";
    Currencies::AddDiamond(reward, false);
    StartRoutine(LevelEndReward());
}

engine::Routine OtherUI::LevelEndReward() {
    co_await engine::Wait(kBannerAfter);
    PanelFades::FadeHud(inGameCanvasGroup.Get(), false);
    if (levelEndDiamondPanel) {
        levelEndDiamondPanel->SetActive(true);
        if (auto* banner = levelEndDiamondPanel->GetComponent<ChapterCompletedPanel>())
            banner->HideAnim(kBannerHideDelay);
    }
    // Waits the remaining 6.0 - 3.5 = 2.5 s, the same length as the banner's hide delay.
    co_await engine::Wait(kBurstAfter - kBannerAfter);
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // The burst's origin, coordinate mode and icon count are shared settings, so they are written
    // before the event that its listeners react to. On a 1080 by 1920 screen the origin is (540,
    // 1478.4).
    DollarUIAnim::BeginWorldPosition() = {std::floor(width / 2.0f), 0.77f * height, 0.0f};
    DollarUIAnim::IsScreenPos() = true;
    DollarUIAnim::InstantiateCount() = kRewardIcons;
    // The balance sent already contains the reward, which was added in ShowLevelEnd.
    InvokeEvent(EventName::CoinEarned, Currencies::Diamond());
}

}  // namespace game
