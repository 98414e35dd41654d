/*
 * Turns the completion event of an energy game into its end panel and one analytics event. The
 * first event fills in the reward, chooses the buttons and fades out the in-game panel before the
 * end panel appears; later ones are ignored. The two button handlers then leave for the level or
 * reload the scene.
 */
#include "game/minigames/MiniGameCommonCanvasData.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/ChapterCompletedPanel.h"
#include "game/shell/Currencies.h"
#include "game/shell/GameClock.h"
#include "game/shell/LevelFlow.h"

#include <fmt/format.h>

#include <string>

namespace game {

void MiniGameCommonCanvasData::OnEnable() {
    AddEvent<&MiniGameCommonCanvasData::GameCompleted>(EventName::EnergyGameCompleted);
}

void MiniGameCommonCanvasData::GameCompleted(const Payload& payload) {
    // A second completion event would show the panel and send the analytics again.
    if (isCompleted) return;
    const auto& result = payload.As<EnergyGameResult>();
    ShowChapterCompletedPanel(result.Item1);
    InvokeEvent(
        EventName::CustomAnalyticEventWithFloat,
        PayloadList{fmt::format("InGame:EnergyGames:Completed:{}:{}", result.Item2, result.Item1),
                    GameClock::TotalGameTime()});
    isCompleted = true;
}

// Replay is offered while energy is below the usable limit. With a limit of 5, for example, a
// player at 5 who earned 0 gets only continue, one at 4 who earned 0 gets only replay, and one at
// 4 who earned 2 gets both.
void MiniGameCommonCanvasData::ShowChapterCompletedPanel(int earnedEnergy) {
    const bool replay =
        Currencies::Energy() < static_cast<float>(QVRemoteConfig::UsableUserEnergy());
    // With nothing earned and a full tank the panel would have no button at all: continue then.
    const bool showContinue = earnedEnergy > 0 || !replay;
    if (continueButton) continueButton->SetActive(showContinue);
    if (replayButton) replayButton->SetActive(replay);
    if (chapterCompletedPanel && chapterCompletedPanel->rewardText)
        chapterCompletedPanel->rewardText->text = std::to_string(earnedEnergy) + "<sprite=0>";
    if (!inGamePanel) {
        if (chapterCompletedPanel) chapterCompletedPanel->gameObject().SetActive(true);
        return;
    }
    // The fade's callback captures these references instead of this component and tests them when
    // it runs, as either object may be gone by then.
    engine::Ref<engine::CanvasGroup> panel = inGamePanel;
    engine::Ref<ChapterCompletedPanel> completed = chapterCompletedPanel;
    engine::Tweens::Fade(*inGamePanel, 0.0f, kFadeDuration)
        .SetDelay(kFadeDelay)
        .OnStart([panel, completed] {
            if (panel) panel->blocksRaycasts = false;
            if (completed) completed->gameObject().SetActive(true);
        });
}

void MiniGameCommonCanvasData::ContinueButton() {
    LevelFlow::LoadLevel();
}

void MiniGameCommonCanvasData::PlayAgainButton() {
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveScene().buildIndex());
}

}  // namespace game
