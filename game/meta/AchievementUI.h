#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Achievement;

// One row of the quest panel: an achievement's task, progress, prize and claim button. Its texts,
// bar and button may be built after the row: until then the row keeps what they are to show.
class AchievementUI : public engine::Component {
public:
    static constexpr glm::vec4 kCollectedColor{0.7f, 0.7f, 0.7f, 1.0f};

    // Scene values
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Text> _prizeAmountText;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Image> _uiBackground;
    engine::Ref<engine::Button> _claimPrizeButton;

    // The texts, bar and button were just built: they take what the row shows.
    void ShowOnContents();

    bool IsFree() const { return _attachedAchievement == nullptr; }
    bool IsGetButtonInteractable() const;
    engine::Button* GetButton() const { return _claimPrizeButton.Get(); }
    engine::Transform* DiamondsSpawnPoint() const;
    engine::Transform* AchievementTargetPoint() const;
    Achievement* AttachedAchievement() const { return _attachedAchievement; }

    void OnTaskAssigned(bool instant, Achievement* achievement);
    void UpdateVisual();
    void InstantClose();
    // The claim: the prize once, then the collection is announced.
    void OnAchievementPrizeCollected();
    // The row lets its collected achievement go, for the next one the sets take.
    void Release();

private:
    engine::Routine OnTaskComplete();
    void SetStruck(bool struck);
    void SetClaimable(bool claimable);

    Achievement* _attachedAchievement = nullptr;
    // What the texts, bar and button show, kept for contents built later.
    std::string valueShown_;
    std::string descriptionShown_;
    std::string prizeShown_;
    float fillShown_ = 0.0f;
    bool struck_ = false;
    bool claimable_ = false;
};

}  // namespace game
