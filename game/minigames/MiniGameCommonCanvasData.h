#pragma once

#include "engine/core/Ref.h"
#include "game/framework/Payload.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class ChapterCompletedPanel;

// The end panel of an energy game: at the play's first completion it shows the energy earned,
// offers continue (back to the level) and replay, and sends the completion analytics text.
class MiniGameCommonCanvasData : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> continueButton;
    engine::Ref<engine::GameObject> replayButton;
    engine::Ref<ChapterCompletedPanel> chapterCompletedPanel;
    engine::Ref<engine::CanvasGroup> inGamePanel;

    static constexpr float kFadeDelay = 0.1f;
    static constexpr float kFadeDuration = 0.25f;

    void GameCompleted(const Payload& payload);
    void ShowChapterCompletedPanel(int earnedEnergy);
    void ContinueButton();
    void PlayAgainButton();

    bool IsCompleted() const { return isCompleted; }

protected:
    void OnEnable() override;

private:
    bool isCompleted = false;
};

}  // namespace game
