/*
 * Runs each fade as a single tween on the image's alpha, next to a black flag that lives outside
 * the object and so does not depend on the instance that set it. Both fades to black raise the
 * flag as they start, FadeIn lowers it once its tween has completed, and OnCreate reads it to
 * decide whether to open with a fade in.
 */
#include "game/shell/UIFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/framework/PerRun.h"

namespace game {
namespace {
struct FadeState {
    bool _IsBlack = false;
};
}  // namespace

bool UIFade::IsBlack() {
    return PerRun<FadeState>()._IsBlack;
}

void UIFade::SetBlack(bool black) {
    PerRun<FadeState>()._IsBlack = black;
}

void UIFade::OnCreate() {
    if (IsBlack()) FadeIn(kSceneOpenFade);
}

void UIFade::OnEnable() {
    AddEvent<&UIFade::FadeInOut>(EventName::UIFade);
}

engine::TweenHandle UIFade::StartFade(float startAlpha, float endAlpha, float s) {
    // One fade at a time: a fade left running would finish over the new one and misreport black.
    engine::Tweens::Kill(*fadeImage);
    fadeImage->gameObject().SetActive(true);
    fadeImage->color.a = startAlpha;
    // s covers two legs, so one leg gets half of it: s = 2 fades for 1 second.
    return engine::Tweens::Fade(*fadeImage, endAlpha, s / 2.0f).SetEase(engine::Ease::InOutSine);
}

void UIFade::FadeIn(float s) {
    if (!fadeImage) return;
    StartFade(1.0f, 0.0f, s).OnComplete([] { SetBlack(false); });
}

void UIFade::FadeOut(float s) {
    // Comes before the image check, so the flag goes up even with no image to fade.
    SetBlack(true);
    if (!fadeImage) return;
    StartFade(0.0f, 1.0f, s);
}

void UIFade::FadeInOut(float s) {
    SetBlack(true);
    if (!fadeImage) return;
    engine::Ref<engine::Image> image = fadeImage;
    // Two yoyo loops play 0 to 1 and then 1 to 0, and the completion runs after both.
    StartFade(0.0f, 1.0f, s).SetLoops(2, engine::LoopType::Yoyo).OnComplete([image] {
        if (!image) return;
        image->color = glm::vec4(0.0f);
        image->gameObject().SetActive(false);
    });
}

}  // namespace game
