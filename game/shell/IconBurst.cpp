/*
 * Spawns copies of an icon and drives each through its own chain of tweens: it grows while
 * scattering around the start point, then flies off and is destroyed. The flight is either a plain
 * move to the HUD target or a per-update steering towards a world object. The callbacks capture
 * copies and Refs, so the IconBurst itself need not outlive Play.
 */
#include "game/shell/IconBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/framework/Easings.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kScatterRadius = 50.0f;
constexpr float kScatterTime = 0.2f;
constexpr float kFlyTime = 0.5f;

glm::vec2 RandomInsideCircle(float radius) {
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    // The square root spreads the points evenly over the disc. With radius 50, a Value of 0.25
    // gives r = 25: a quarter of the points fall inside half the radius, which has a quarter of
    // the area.
    const float r = radius * std::sqrt(engine::Random::Value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace

void IconBurst::Play() const {
    // A count of zero or less launches nothing.
    const int icons = std::min(count, kMaxIcons);
    for (int i = 0; i < icons; ++i) Launch(i);
}

void IconBurst::Launch(int index) const {
    engine::GameObject& object = engine::Instantiate(icon, parent);
    object.SetActive(true);
    engine::Transform& t = object.transform();
    t.SetLocalScale(glm::vec3(0.0f));
    if (auto* rect = object.GetComponent<engine::UIRect>()) {
        rect->SetAnchors(viewport, viewport);
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    auto* image = object.GetComponent<engine::Image>();
    if (fillIcons && image) image->SetFillAmount(1.0f);

    // The range of the wait grows with the index: icon 0 leaves at once, icon 10 waits up to 1
    // second.
    const float delay = engine::Random::Range(0.0f, 0.1f * static_cast<float>(index));
    // Read at launch in both modes, so target must be set even when customTarget is used, and its
    // later movement is not followed.
    const glm::vec3 endPosition = target->position();
    const glm::vec3 endScale = target->localScale();
    const glm::vec2 offset = RandomInsideCircle(kScatterRadius);

    engine::Tweens::LocalMove(t, t.localPosition() + glm::vec3(offset, 0.0f), kScatterTime)
        .SetEase(engine::Ease::OutSine);
    engine::Ref<engine::Transform> flying(&t);
    engine::Ref<engine::Image> flyingImage(image);
    engine::Tweens::Scale(t, beginScale, kScatterTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([flying, flyingImage, delay, endPosition, endScale, custom = customTarget,
                     camera = camera] {
            if (!flying) return;
            engine::Transform& moving = *flying;
            // Without a camera the icon falls back to the flight to the HUD target.
            const bool toCustom = custom && camera;
            if (toCustom) {
                if (flyingImage)
                    engine::Tweens::Fade(*flyingImage, 0.0f, kFlyTime)
                        .SetEase(engine::Ease::InExpo);
            } else {
                engine::Tweens::Move(moving, endPosition, kFlyTime)
                    .SetDelay(delay)
                    .SetEase(engine::Ease::InSine);
            }
            // Runs in both modes, and its completion is what destroys the icon.
            auto scale = engine::Tweens::Scale(moving, endScale, kFlyTime)
                             .SetDelay(delay)
                             .SetEase(engine::Ease::InOutSine);
            scale.OnComplete([flying] {
                if (flying) engine::Destroy(flying->gameObject());
            });
            if (!toCustom) return;
            // Taken after the scatter, so the steering starts where the icon is now.
            const glm::vec3 from = moving.position();
            scale.OnUpdate([scale, flying, custom, camera, from] {
                if (!flying || !custom) return;
                // On the overlay canvas a world point of the HUD is a screen point.
                const glm::vec3 to = camera->WorldToScreenPoint(custom->position());
                // Halfway through the flight time k is only about 0.29, so the icon starts slowly.
                // The target point is computed anew on each update and follows a moving object.
                const float k = Easings::EaseInSine(scale.Elapsed() / kFlyTime);
                flying->SetPosition(glm::vec3(glm::mix(glm::vec2(from), glm::vec2(to), k), 0.0f));
            });
        });
}

}  // namespace game
