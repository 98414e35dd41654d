#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

// The animated chapter-completed banner with its diamond reward.
class ChapterCompletedPanel : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Image> bg1;
    engine::Ref<engine::Image> bg2;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasGroup> diamondReward;
    engine::Ref<engine::Image> shine;
    engine::Ref<engine::Text> rewardText;

    void ShowAnim();
    void HideAnim(float delay);

protected:
    void OnEnable() override { ShowAnim(); }
};

}  // namespace game
