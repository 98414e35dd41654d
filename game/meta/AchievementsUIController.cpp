/*
 * Pairs achievements with the rows of the quest panel and runs the panel's opening, closing and
 * badge. Initialize collects the rows and has to run before anything is attached; a row is free
 * while no achievement is attached to it. Completed and collected quests lead to a delayed recount
 * of claimable rows, which shows or hides the pulsing badge. Opening and closing the panel also
 * move the tutorial hand between the claim button and the quest button.
 */
#include "game/meta/AchievementsUIController.h"

#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/scene/DeferredPart.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/PerRun.h"
#include "game/meta/Achievement.h"
#include "game/meta/AchievementUI.h"
#include "game/meta/AchievementsTutorial.h"
#include "game/shell/QVLocalization.h"
#include "game/shell/ScreenMessage.h"

#include <string>

namespace game {
namespace {

struct Statics {
    glm::vec3 trophyIconPos{0.0f};
};

// Looks at direct children only and skips those without a row component. The scene order is kept,
// and it decides which free row is used first.
std::vector<AchievementUI*> RowsUnder(engine::Transform* parent) {
    std::vector<AchievementUI*> rows;
    if (!parent) return rows;
    for (engine::Transform* child : parent->children())
        if (auto* row = child->gameObject().GetComponent<AchievementUI>()) rows.push_back(row);
    return rows;
}

}  // namespace

// Stays at zero until OnCreate has found the quest button's first child.
glm::vec3 AchievementsUIController::TrophyIconPos() {
    return PerRun<Statics>().trophyIconPos;
}

void AchievementsUIController::OnCreate() {
    if (_questButton && _questButton->transform().childCount() > 0) {
        _trophyIcon = _questButton->transform().GetChild(0);
        PerRun<Statics>().trophyIconPos = _trophyIcon->position();
    }
    if (_questPanel) {
        // Hidden and fully transparent from the start, so the first opening fades in from zero.
        _questPanel->gameObject().SetActive(false);
        _questPanel->SetAlpha(0.0f);
    }
}

void AchievementsUIController::OnEnable() {
    AddEvent<&AchievementsUIController::OnAchievementAchieved>(EventName::AchievementAchieved);
    AddEvent<&AchievementsUIController::OnPrizeCollected>(EventName::AchievementPrizeCollected);
}

void AchievementsUIController::OnStart() {
    UpdatePointVisibility(0.05f);
    StartRoutine(FirstFrame());
}

engine::Routine AchievementsUIController::FirstFrame() {
    // After two seconds the tutorial learns its icon and whether a prize can already be claimed.
    // Quests completed later reach it through its own AchievementAchieved handler.
    co_await engine::Wait(2.0f);
    if (_achievementsTutorial && _achievementsTutorial->enabled())
        _achievementsTutorial->Initialize(_trophyIcon.Get(), InteractableGetButtonPos() != nullptr);
}

void AchievementsUIController::Initialize() {
    _dailyUI = RowsUnder(_dailyPanelParent.Get());
    _weeklyUI = RowsUnder(_weeklyPanelParent.Get());
}

const std::vector<AchievementUI*>* AchievementsUIController::Rows(AchievementPeriod period,
                                                                  const char* caller) {
    if (period == AchievementPeriod::Daily) return &_dailyUI;
    if (period == AchievementPeriod::Weekly) return &_weeklyUI;
    engine::Log::Warning("Implement new AchievementPeriod ({}) AchievementsUIController.{}()",
                         engine::EnumToString(period), caller);
    return nullptr;
}

// The index plays no part: the first free row of the period will do.
AchievementUI* AchievementsUIController::GetFreeAchievementUI(int, AchievementPeriod period) {
    if (const auto* rows = Rows(period, "GetFreeAchievementUI"))
        for (AchievementUI* row : *rows)
            if (row->IsFree()) return row;
    // For an unknown period Rows has already logged a warning, so this one is kept for a known
    // period with no free row.
    if (period == AchievementPeriod::Daily || period == AchievementPeriod::Weekly)
        engine::Log::Warning(
            "Can't found AchievementUI that is free, "
            "AchievementsUIController.GetFreeAchievementUI()");
    return nullptr;
}

AchievementUI* AchievementsUIController::GetSpecifiedAchievementUI(int achievementIndex,
                                                                   AchievementPeriod period) {
    if (const auto* rows = Rows(period, "GetSpecifiedAchievementUI"))
        for (AchievementUI* row : *rows)
            if (row->AttachedAchievement() &&
                row->AttachedAchievement()->Index() == achievementIndex)
                return row;
    if (period == AchievementPeriod::Daily || period == AchievementPeriod::Weekly)
        engine::Log::Warning(
            "Can't found AchievementUI that attached specified Achievement, "
            "AchievementsUIController.GetSpecifiedAchievementUI()");
    return nullptr;
}

// Compares the achievement itself rather than its index, so a daily and a weekly one with equal
// indexes are not mixed up.
AchievementUI* AchievementsUIController::RowOf(const Achievement& achievement) {
    for (const auto* rows : {&_dailyUI, &_weeklyUI})
        for (AchievementUI* row : *rows)
            if (row->AttachedAchievement() == &achievement) return row;
    return nullptr;
}

// A false answer also logs the lookup's warning, so this is a noisy way to probe.
bool AchievementsUIController::HasKey(int achievementIndex, AchievementPeriod period) {
    return GetSpecifiedAchievementUI(achievementIndex, period) != nullptr;
}

void AchievementsUIController::AttachAchievementAndUI(Achievement* achievement, bool instant) {
    AchievementUI* row = GetFreeAchievementUI(achievement->Index(), achievement->Period);
    if (!row) return;
    achievement->AttachUI(row);
    // Comes before UpdateUIVisual, which finds the row through the achievement attached to it.
    row->OnTaskAssigned(instant, achievement);
    UpdateUIVisual(achievement);
}

void AchievementsUIController::UpdateUIVisual(Achievement* achievement) {
    if (!achievement) return;
    if (AchievementUI* row = RowOf(*achievement)) {
        row->UpdateVisual();
        return;
    }
    // No row for it: the panel's warning, and the achievement counts on without one.
    GetSpecifiedAchievementUI(achievement->Index(), achievement->Period);
}

void AchievementsUIController::CloseEmptyOnes() {
    for (const auto* rows : {&_dailyUI, &_weeklyUI})
        for (AchievementUI* row : *rows)
            if (row->IsFree()) row->InstantClose();
}

// Daily rows are searched before weekly ones and the first claimable row wins; null means nothing
// can be claimed.
engine::Transform* AchievementsUIController::InteractableGetButtonPos() {
    for (const auto* rows : {&_dailyUI, &_weeklyUI})
        for (AchievementUI* row : *rows)
            if (row->IsGetButtonInteractable()) {
                // The row's button may not have been built yet, so the panel's parts are built
                // before the point is asked for.
                BuildPanel();
                return row->DiamondsSpawnPoint();
            }
    return nullptr;
}

// The rows' texts, bars and buttons are built when the panel first opens or in a later frame.
void AchievementsUIController::BuildPanel() {
    if (!_questPanel) return;
    engine::DeferredPart::BuildParts(_questPanel->gameObject());
}

int AchievementsUIController::NumInteractableGetButton() {
    int n = 0;
    for (const auto* rows : {&_dailyUI, &_weeklyUI})
        for (AchievementUI* row : *rows)
            if (row->IsGetButtonInteractable()) ++n;
    return n;
}

void AchievementsUIController::UpdatePointVisibility(float delay) {
    StartRoutine(PointVisibility(delay));
}

engine::Routine AchievementsUIController::PointVisibility(float delay) {
    co_await engine::Wait(delay);  // a frame at least
    // Counted after the wait, so row changes made in the meantime are included.
    const int n = NumInteractableGetButton();
    if (!_pointPanel) co_return;
    _pointPanel->SetActive(n > 0);
    if (_pointText) _pointText->text = std::to_string(n);
    engine::Transform& badge = _pointPanel->transform();
    // The pulse below loops without end, so the old one is ended before another starts; with a
    // count of zero this is also what stops it.
    engine::Tweens::Kill(engine::TweenTarget::Of(badge));
    if (n > 0)
        engine::Tweens::Scale(badge, 1.0f, tweenDuration)
            .SetEase(engine::Ease::InOutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void AchievementsUIController::OnAchievementAchieved() {
    UpdatePointVisibility(0.05f);
    ScreenMessage::ShowScreenMessage(
        QVLocalization::GetLocalizedString("achQuestCompleted", "A QUEST COMPLETED"), 2.0f, true,
        glm::vec4(0.0f), glm::vec4(0.0f));
}

void AchievementsUIController::OnPrizeCollected() {
    UpdatePointVisibility(0.0f);
}

// Also false without a tutorial, which lets the callers use the pointer once this has returned
// true.
bool AchievementsUIController::TutorialRunning() const {
    return _achievementsTutorial && !AchievementsTutorial::IsTutorialFinished();
}

void AchievementsUIController::OnClickedQuestButton() {
    if (_pointPanel) _pointPanel->SetActive(false);
    // Blocks a second opening; OnClickedExitButton makes the button usable again.
    if (_questButton) _questButton->interactable = false;
    if (_questPanel) {
        _questPanel->gameObject().SetActive(true);
        // Ends a closing fade that is still running: its completion would otherwise deactivate the
        // panel that was just reopened.
        engine::Tweens::Kill(engine::TweenTarget::Of(*_questPanel));
        engine::Tweens::Fade(*_questPanel, 1.0f, tweenDuration);
    }
    if (_questPopup) {
        _questPopup->SetLocalScale(glm::vec3(0.5f));
        engine::Tweens::Scale(*_questPopup, 1.0f, tweenDuration).SetEase(engine::Ease::OutBack);
    }
    if (_inGamePanel) engine::Tweens::Fade(*_inGamePanel, 0.0f, tweenDuration);
    // With nothing to claim the target is null, and PointGetButton then leaves the hand as it is.
    if (TutorialRunning()) _achievementsTutorial->PointGetButton(InteractableGetButtonPos());
}

void AchievementsUIController::OnClickedExitButton() {
    // Opening hid the badge, so closing recounts the claimable rows and shows it again if there
    // are some left.
    UpdatePointVisibility(0.0f);
    if (TutorialRunning()) _achievementsTutorial->PointOpenerButton();
    if (_questButton) _questButton->interactable = true;
    if (_questPanel) {
        engine::Ref<engine::GameObject> panel(&_questPanel->gameObject());
        // The panel is deactivated only once it has faded out, and the reference is tested because
        // the panel may be destroyed before then.
        engine::Tweens::Fade(*_questPanel, 0.0f, tweenDuration).OnComplete([panel] {
            if (panel) panel->SetActive(false);
        });
    }
    if (_questPopup)
        engine::Tweens::Scale(*_questPopup, 0.2f, tweenDuration).SetEase(engine::Ease::InBack);
    if (_inGamePanel) engine::Tweens::Fade(*_inGamePanel, 1.0f, tweenDuration);
}

}  // namespace game
