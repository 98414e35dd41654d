/*
 * Plays a banner's entrance and exit as separate delayed tweens rather than one sequence.
 * ShowAnim, run on each enable, brings in the strips, the text and the reward in turn, and
 * HideAnim takes them out in reverse order. A part left unset in the scene is skipped without
 * shifting the others' delays.
 */
#include "game/shell/ChapterCompletedPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr float kStep = 0.25f;
constexpr float kSlide = 900.0f;
constexpr float kDrop = 200.0f;
constexpr auto kEase = engine::Ease::InOutSine;

template <class G>
void SetAlpha(G& graphic, float alpha) {
    graphic.color.a = alpha;
}

void SlideIn(engine::Image& strip, float fromX, float delay) {
    // The start state is applied at once and only the tweens are delayed, so a strip waits unseen
    // at its starting x until its turn.
    SetAlpha(strip, 0.0f);
    engine::Transform& t = strip.transform();
    t.SetLocalPosition({fromX, t.localPosition().y, t.localPosition().z});
    engine::Tweens::Fade(strip, 1.0f, kStep).SetDelay(delay).SetEase(kEase);
    engine::Tweens::LocalMoveX(t, 0.0f, kStep).SetDelay(delay).SetEase(kEase);
}

// Returns the move's handle for a completion callback; the fade shares its delay and length, so
// both end together.
engine::TweenHandle SlideOut(engine::Image& strip, float toX, float delay) {
    engine::Tweens::Fade(strip, 0.0f, kStep).SetDelay(delay).SetEase(kEase);
    return engine::Tweens::LocalMoveX(strip.transform(), toX, kStep).SetDelay(delay).SetEase(kEase);
}

}  // namespace

void ChapterCompletedPanel::ShowAnim() {
    if (shine) {
        engine::Tweens::LocalRotate(shine->transform(), {0, 0, 30}, 1.0f)
            .SetEase(kEase)
            .SetLoops(-1, engine::LoopType::Yoyo);
        SetAlpha(*shine, 0.1f);
        engine::Tweens::Fade(*shine, 0.24f, 0.5f)
            .SetEase(kEase)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // With steps of 0.25 seconds, the first strip runs from 0 to 0.25, the second from 0.3 to
    // 0.55, the text from 0.55 to 0.8 and the reward from 0.8 to 1.05.
    if (bg1) SlideIn(*bg1, -kSlide, 0.0f);
    if (bg2) SlideIn(*bg2, kSlide, 0.3f);
    if (text) {
        SetAlpha(*text, 0.0f);
        text->transform().SetLocalScale(glm::vec3(1.2f));
        engine::Tweens::Scale(text->transform(), 1.0f, kStep).SetDelay(0.55f).SetEase(kEase);
        engine::Tweens::Fade(*text, 1.0f, kStep).SetDelay(0.55f).SetEase(kEase);
    }
    if (diamondReward) {
        engine::Transform& t = diamondReward->transform();
        // Read before the reward is raised, as this is where the drop ends: a y of 100 starts from
        // 300 and lands on 100.
        const float y = t.localPosition().y;
        diamondReward->SetAlpha(0.0f);
        t.SetLocalPosition({t.localPosition().x, y + kDrop, t.localPosition().z});
        engine::Tweens::LocalMoveY(t, y, kStep).SetDelay(0.8f).SetEase(engine::Ease::OutBack);
        engine::Tweens::Fade(*diamondReward, 1.0f, kStep).SetDelay(0.8f).SetEase(kEase);
    }
}

// With a delay of 1, the reward leaves at 1, the text at 1.3, the second strip at 1.55 and the
// first at 1.8, ending at 2.05.
void ChapterCompletedPanel::HideAnim(float delay) {
    if (diamondReward) {
        engine::Transform& t = diamondReward->transform();
        engine::Tweens::LocalMoveY(t, t.localPosition().y + kDrop, kStep)
            .SetDelay(delay)
            .SetEase(engine::Ease::InBack);
        engine::Tweens::Fade(*diamondReward, 0.0f, kStep).SetDelay(delay).SetEase(kEase);
    }
    if (text) {
        engine::Tweens::Scale(text->transform(), 1.2f, kStep).SetDelay(delay + 0.3f).SetEase(kEase);
        engine::Tweens::Fade(*text, 0.0f, kStep).SetDelay(delay + 0.3f).SetEase(kEase);
    }
    if (bg2) SlideOut(*bg2, kSlide, delay + 0.55f);
    if (!bg1) return;
    // The callback holds its own reference instead of the panel and tests it, since the image may
    // be gone by then.
    engine::Ref<engine::Image> glow = shine;
    SlideOut(*bg1, -kSlide, delay + 0.8f).OnComplete([glow] {
        if (!glow) return;
        // The rotation is bound to the transform and the fade to the image, so each loop needs its
        // own kill.
        engine::Tweens::Kill(engine::TweenTarget::Of(glow->transform()));
        engine::Tweens::Kill(engine::TweenTarget::Of(*glow));
    });
}

}  // namespace game
