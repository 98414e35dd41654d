/*
 * Keeps one shared handler and runs its vignette requests as delayed routines. Each routine waits,
 * stops the tweens of the request before it, then starts one tween for the tint and one for the
 * alpha on the same image. The two handles are shared by all requests, so the one whose delay ends
 * last takes over.
 */
#include "game/shell/VignetteHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/framework/Singleton.h"

namespace game {
VignetteHandler* VignetteHandler::Instance() {
    return InstanceOf<VignetteHandler>().Get();
}

void VignetteHandler::OnCreate() {
    auto& instance = InstanceOf<VignetteHandler>();
    // A later duplicate destroys its own object and leaves the first one registered.
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    _vignette = GetComponent<engine::Image>();
    transform().SetAsFirstSibling();  // drawn behind the rest of its canvas
}

void VignetteHandler::Vignette(float duration, float delay, glm::vec4 color, float alpha,
                               bool isFlickering, float flickeringSpeed) {
    StartRoutine(VignetteAfterDelay(duration, delay, color, alpha, isFlickering, flickeringSpeed));
}

engine::Routine VignetteHandler::VignetteAfterDelay(float duration, float delay, glm::vec4 color,
                                                    float alpha, bool isFlickering,
                                                    float flickeringSpeed) {
    co_await engine::Wait{delay};
    // Killed after the wait, not before it, so the earlier vignette keeps playing through the
    // delay. This also ends a flicker, which loops without end.
    alphaTween.Kill();
    colorTween.Kill();
    if (!_vignette) {
        engine::Log::Error("fillbar is null custom");
        co_return;
    }
    engine::Ref<engine::Image> image = _vignette;
    // The colour tween moves the tint only; the alpha tween decides the alpha.
    colorTween = engine::Tween::To(
        *image, [image] { return glm::vec3(image->color); },
        [image](const glm::vec3& rgb) {
            // Reads the current alpha back on every step, so the two tweens can run together
            // without overwriting each other. The alpha inside the requested color is not used.
            if (image) image->color = glm::vec4(rgb, image->color.a);
        },
        glm::vec3(color), duration);
    engine::Ref<VignetteHandler> self = this;
    alphaTween = engine::Tweens::Fade(*image, alpha, duration)
                     .OnComplete([self, image, alpha, isFlickering, flickeringSpeed] {
                         if (!self || !image || !isFlickering) return;
                         // Stored in alphaTween so that the next request can kill it. The speed
                         // counts in alpha per second: from 0.8 down to 0.4 at speed 0.2 takes 2
                         // seconds a swing.
                         self->alphaTween =
                             engine::Tweens::Fade(*image, alpha * 0.5f, flickeringSpeed)
                                 .SetSpeedBased()
                                 .SetLoops(-1, engine::LoopType::Yoyo);
                     });
}

}  // namespace game
