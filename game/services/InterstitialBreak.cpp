/*
 * Counts what the player does, keeps one line of praise for each kind of deed and shows the newest
 * lines in a panel before an interstitial. Game events reach a ShowWith handler, which raises its
 * count, stores the line through AddLine and, except for cards, tries to open the panel. Opening
 * starts a countdown, and its end or the close button leads to the same hide method, which
 * requests the advertisement. Counts, play time and lines belong to the run, while the shown state
 * and the countdown belong to each panel.
 */
#include "game/services/InterstitialBreak.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/PerRun.h"
#include "game/services/Ads.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameClock.h"
#include "game/shell/QVLocalization.h"

#include <algorithm>

namespace game {
namespace {

using Type = InterstitialBreak::InterstitialBreakAchievementType;

constexpr float kPanelFadeSeconds = 0.25f;
constexpr float kLineSeconds = 0.33f;
constexpr float kLineStartScale = 2.0f;
constexpr float kMinutesLineSeconds = 60.0f;
constexpr int kCountdownFrom = 4;
constexpr float kLastCountdownWait = 0.1f;

struct BreakRun {
    int _TotalTap = 0;
    int _TotalMerge = 0;
    int _TotalCardCompleted = 0;
    int _TotalAchievementCompleted = 0;
    float _TotalPlayTime = 0.0f;
    float _TotalPlayTimeCheckPoint = 0.0f;
    std::vector<InterstitialBreak::Line> _TextList;
};

BreakRun& Run() {
    return PerRun<BreakRun>();
}

// The localized format with its "{0}" filled in.
std::string Filled(std::string_view key, std::string_view defaultText, int value) {
    std::string text = QVLocalization::GetLocalizedString(key, defaultText);
    // Only the first "{0}" is replaced, and a translation without one comes back unchanged. With
    // the value 3, "{0} MERGES DONE!" becomes "3 MERGES DONE!".
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace

int& InterstitialBreak::_TotalTap() {
    return Run()._TotalTap;
}
int& InterstitialBreak::_TotalMerge() {
    return Run()._TotalMerge;
}
int& InterstitialBreak::_TotalCardCompleted() {
    return Run()._TotalCardCompleted;
}
int& InterstitialBreak::_TotalAchievementCompleted() {
    return Run()._TotalAchievementCompleted;
}
float& InterstitialBreak::_TotalPlayTime() {
    return Run()._TotalPlayTime;
}
float& InterstitialBreak::_TotalPlayTimeCheckPoint() {
    return Run()._TotalPlayTimeCheckPoint;
}
std::vector<InterstitialBreak::Line>& InterstitialBreak::_TextList() {
    return Run()._TextList;
}

void InterstitialBreak::OnEnable() {
    AddEvent<&InterstitialBreak::CheckIfActive>(EventName::ConfigFetched);
    Initialize();
}

void InterstitialBreak::CheckIfActive() {
    Initialize();
}

void InterstitialBreak::Initialize() {
    // Decided once, at the first enable: a flag switched on later leaves this panel inert.
    if (initialized) return;
    initialized = true;
    if (!QVRemoteConfig::EnableAdPanel()) return;
    if (closeButton) {
        closeButton->onClick.AddListener<&InterstitialBreak::HideIntersitialBreakPanel>(this);
        closeText = closeButton->gameObject().GetComponentInChildren<engine::Text>(true);
    }
    AddEvent<&InterstitialBreak::ShowWithCardActivate>(EventName::CardTaskActivated);
    AddEvent<&InterstitialBreak::ShowWithMerge>(EventName::MoneyMerged);
    AddEvent<&InterstitialBreak::ShowWithBegTap>(EventName::BegTap);
    AddEvent<&InterstitialBreak::ShowWithAchievement>(EventName::AchievementAchieved);
}

void InterstitialBreak::OnUpdate() {
    Run()._TotalPlayTime += engine::Time::unscaledDeltaTime();
}

// Only stores the line, which waits in the list until a merge, a tap or an achievement opens the
// panel.
void InterstitialBreak::ShowWithCardActivate() {
    AddLine(Type::WithCard, "interBreakCards", "{0} CARDS COMPLETED!", ++Run()._TotalCardCompleted);
}

void InterstitialBreak::ShowWithMerge() {
    AddLine(Type::WithMerge, "interBreakMerge", "{0} MERGES DONE!", ++Run()._TotalMerge);
    ShowInterstitialBreakPanel();
}

void InterstitialBreak::ShowWithBegTap() {
    AddLine(Type::WithTap, "interBreakTap", "TAPPED {0} TIMES!", ++Run()._TotalTap);
    ShowInterstitialBreakPanel();
}

void InterstitialBreak::ShowWithAchievement() {
    AddLine(Type::WithAchievement, "interBreakAchievement", "{0} ACHIEVEMENTS COMPLETED!",
            ++Run()._TotalAchievementCompleted);
    ShowInterstitialBreakPanel();
}

// Removes the old line of this type and appends the new one, so a repeated deed moves to the
// newest place.
void InterstitialBreak::AddLine(Type type, std::string_view key, std::string_view defaultText,
                                int value) {
    BreakRun& run = Run();
    auto& lines = run._TextList;
    if (const auto same = std::find_if(lines.begin(), lines.end(),
                                       [type](const Line& line) { return line.first == type; });
        same != lines.end())
        lines.erase(same);
    if (run._TotalPlayTime - run._TotalPlayTimeCheckPoint >= kMinutesLineSeconds) {
        // The checkpoint moves before the nested call, which therefore finds a difference of 0 and
        // goes no deeper. At 130 seconds with the checkpoint at 0 the line says 2 minutes, and the
        // next one is due from 190 seconds.
        run._TotalPlayTimeCheckPoint = run._TotalPlayTime;
        AddLine(Type::WithTime, "interBreakTime", "PLAYED FOR {0} MINUTES!",
                static_cast<int>(run._TotalPlayTime / kMinutesLineSeconds));
    }
    // Appended after the minutes line, so the event that caused the call stays the newest and
    // takes the first slot.
    lines.emplace_back(type, Filled(key, defaultText, value));
}

void InterstitialBreak::ShowInterstitialBreakPanel() {
    if (isShown || !interBreakPanel) return;
    // With an interval of 90 and the last interstitial at 100, the panel can open from 190 on, if
    // an advertisement is ready. After a refusal the stored line stays in the list for a later
    // opening.
    if (GameClock::GameTime() - Ads::InterstitialLastShown() <
            static_cast<float>(QVRemoteConfig::AdInterval()) ||
        !Ads::IsInterstitialAdReady())
        return;
    isShown = true;
    interBreakPanel->SetActive(true);
    if (auto* group = interBreakPanel->GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::Kill(*group);
        engine::Tweens::Fade(*group, 1.0f, kPanelFadeSeconds);
    }
    ShowLines();
    // Closing by the button leaves the old countdown running. It has to be stopped here, or it
    // would close the newly opened panel too early.
    if (autoHide_) StopRoutine(autoHide_);
    autoHide_ = StartRoutine(AutoHide());
}

void InterstitialBreak::ShowLines() {
    const auto& lines = Run()._TextList;
    const std::size_t shown = std::min(lines.size(), achievementTextList.size());
    for (std::size_t i = 0; i < shown; ++i) {
        engine::Text* slot = achievementTextList[i].Get();
        if (!slot) continue;
        slot->text = lines[lines.size() - 1 - i].second;
        engine::Transform* holder = slot->transform().parent();
        auto* group = holder ? holder->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
        if (!group) continue;
        const float delay = static_cast<float>(i) * kLineSeconds;
        engine::Tweens::Scale(*holder, 1.0f, kLineSeconds)
            .From(glm::vec3(kLineStartScale))
            .SetEase(engine::Ease::InBack)
            .SetDelay(delay);
        // The holder is switched on only when its delayed fade starts. The lambda keeps a Ref
        // because the object may be destroyed during the delay.
        engine::Ref<engine::GameObject> holderObject(&holder->gameObject());
        engine::Tweens::Fade(*group, 1.0f, kLineSeconds)
            .From(0.0f)
            .SetEase(engine::Ease::InSine)
            .SetDelay(delay)
            .OnStart([holderObject] {
                if (holderObject) holderObject->SetActive(true);
            });
    }
}

engine::Routine InterstitialBreak::AutoHide() {
    for (int left = kCountdownFrom; left >= 0; --left) {
        if (closeText) closeText->text = Filled("interBreakContinue", "CONTINUE ({0})", left);
        // Waits 1 for each of 4, 3, 2 and 1, then 0.1 for the 0, which makes 4.1 in all.
        co_await engine::Wait{left > 0 ? 1.0f : kLastCountdownWait};
    }
    autoHide_ = {};
    HideIntersitialBreakPanel();
}

std::string InterstitialBreak::GetContinueText() {
    return QVLocalization::GetLocalizedString("interBreakContinue", "CONTINUE ({0})");
}

void InterstitialBreak::HideIntersitialBreakPanel() {
    // The countdown and the button can both get here for the same break. The first clears isShown
    // and the second returns, so one break requests one interstitial.
    if (!isShown) return;
    isShown = false;
    if (engine::GameObject* panel = interBreakPanel.Get()) {
        if (auto* group = panel->GetComponent<engine::CanvasGroup>()) {
            engine::Tweens::Kill(*group);
            engine::Tweens::Fade(*group, 0.0f, kPanelFadeSeconds)
                .OnComplete([shown = interBreakPanel] {
                    if (shown) shown->SetActive(false);
                });
        } else {
            panel->SetActive(false);
        }
    }
    Ads::ShowInterstitialAd("BreakWithUI");
    // The holders are switched off at once so that the next opening can bring them in one by one.
    for (const auto& slot : achievementTextList)
        if (slot && slot->transform().parent())
            slot->transform().parent()->gameObject().SetActive(false);
}

}  // namespace game
