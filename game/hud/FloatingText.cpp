/*
 * Plays a pop, hold and drift animation on pooled text labels. Each component start builds a new
 * pool in the shared per-run state and raises its generation number. A float takes a label from
 * the current pool and carries that number through its chained tweens, so a label is pushed back
 * only into the pool it came from. The static functions need a component to have started first, as
 * that is what fills the pool.
 */
#include "game/hud/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/hud/SuccessUI.h"

#include <cmath>

namespace game {
namespace {

constexpr int kPoolSize = 4;

glm::vec2 RandomInsideUnitCircle() {
    // Points are drawn from the square and redrawn when outside the circle, which spreads them
    // evenly over the disk; about 79% pass at the first try.
    for (;;) {
        const glm::vec2 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void FloatingText::OnStart() {
    if (!State().floatingTextTemplate)
        State().floatingTextTemplate = engine::Resources::Load("AchievementFloatingText");
    auto* successUI = engine::FindObjectOfType<SuccessUI>(true);
    engine::Transform* parent =
        successUI ? successUI->transform().Find("ParentOfFloatingTexts") : nullptr;
    State()._pool = ObjectPool<engine::Text>(kPoolSize, parent, State().floatingTextTemplate);
    ++State().poolGeneration;
}

void FloatingText::FloatText_UI(std::optional<std::string> text, const glm::vec3& startPosUI,
                                const glm::vec3& endPosUI, float duration,
                                std::function<void()> onComplete) {
    // Without a text nothing is shown and onComplete is not called.
    if (!text) return;
    const glm::vec2 r = RandomInsideUnitCircle();
    const auto w = static_cast<float>(engine::Screen::width());
    // The start is scattered sideways and upwards only: on a screen 1000 wide, x shifts by up to
    // 150 either way and y by 0 to 150.
    engine::Text* label = State()._pool.Pop(
        glm::vec3(startPosUI.x + 0.15f * w * r.x, startPosUI.y + std::abs(0.15f * w * r.y), 0.0f));
    label->text = *text;
    label->color.a = 1.0f;
    label->transform().SetLocalScale(glm::vec3(0.0f));

    engine::Ref<engine::Text> copy(label);
    const int generation = State().poolGeneration;
    // For a duration of 2 s the pop takes 0 to 0.5, the move and shrink run from 1.0 to 2.0, and
    // the fade from 1.5 to 2.0, so everything ends together.
    engine::Tweens::Scale(label->transform(), 1.0f, 0.25f * duration)
        .SetEase(engine::Ease::OutBack, 2.5f)
        .OnComplete([copy, generation, endPosUI, duration, onComplete = std::move(onComplete)] {
            if (!copy || generation != State().poolGeneration) return;
            engine::Transform& t = copy->transform();
            engine::Tweens::Fade(*copy, 0.0f, 0.25f * duration)
                .SetDelay(0.5f * duration)
                .SetEase(engine::Ease::Linear);
            engine::Tweens::Move(t, glm::vec3(endPosUI.x, endPosUI.y, 0.0f), 0.5f * duration)
                .SetDelay(0.25f * duration)
                .SetEase(engine::Ease::InOutSine);
            engine::Tweens::Scale(t, 0.5f, 0.5f * duration)
                .SetDelay(0.25f * duration)
                .SetEase(engine::Ease::Linear)
                .OnComplete([copy, generation, onComplete] {
                    // The callback runs even if the pool was rebuilt meanwhile; only the push
                    // depends on the generation.
                    if (onComplete) onComplete();
                    if (copy && generation == State().poolGeneration)
                        State()._pool.Push(copy.Get());
                });
        });
}

void FloatingText::FloatText_World(std::optional<std::string> text, const engine::Camera& camera,
                                   const glm::vec3& startPosWorld, const glm::vec3& endPosUI,
                                   float duration, std::function<void()> onComplete) {
    FloatText_UI(std::move(text), camera.WorldToScreenPoint(startPosWorld), endPosUI, duration,
                 std::move(onComplete));
}

}  // namespace game
