/*
 * Shows short texts that drift up from a world position and fade, reusing labels from a pool.
 * Float takes a label from _availableTexts or instantiates one, places it in screen space and
 * starts FloatRoutine, which animates it and puts it back. The first instance is reached through
 * Instance(); a later one destroys its own object.
 */
#include "game/shell/TextFloater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

void TextFloater::OnCreate() {
    if (Instance()) {
        engine::Destroy(gameObject());
        return;
    }
    Instance() = this;
    _mainCam = engine::Camera::main();
}

void TextFloater::Float(const std::string& text, const glm::vec3& worldBeginPos, float duration) {
    // A camera made after this component in the same scene isn't there yet on creation.
    if (!_mainCam) _mainCam = engine::Camera::main();
    if (!_mainCam) {
        engine::Log::Error("TextFloater has no main camera to place \"{}\"", text);
        return;
    }
    // The pool grows only when it is empty, so it holds no more labels than were needed at once.
    if (_availableTexts.empty() && floatingTextPrefab) {
        engine::Transform* parent =
            _parentOfFloatingTexts ? &_parentOfFloatingTexts->transform() : nullptr;
        _availableTexts.emplace_back(engine::Instantiate<engine::Text>(floatingTextPrefab, parent));
    }
    engine::Ref<engine::Text> label = _availableTexts.empty() ? nullptr : _availableTexts.front();
    // Popped even when the reference is null, so a destroyed label is not met again by the next
    // call.
    if (!_availableTexts.empty()) _availableTexts.pop_front();
    if (!label) {
        engine::Log::Warning("floatingText is null.");
        return;
    }

    label->gameObject().SetActive(true);
    // A reused label keeps its last state, so alpha and scale are set to zero for the fade and
    // growth to start from.
    label->color.a = 0.0f;
    label->text = text;
    label->transform().SetLocalScale(glm::vec3(0.0f));
    const glm::vec3 begin = _mainCam->WorldToScreenPoint(worldBeginPos);
    label->transform().SetPosition(begin);

    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const float sideways = engine::Random::Range(-0.05f, 0.05f) * width;
    const float upward = engine::Random::Range(0.05f, 0.1f) * height;
    // Offsets follow the screen size: at 1000 by 2000, up to 50 sideways and 100 to 200 upward.
    // The clamp keeps the target on screen even when the start is outside it.
    const glm::vec3 target(std::clamp(begin.x + sideways, 0.0f, width),
                           std::clamp(begin.y + upward, 0.0f, height), begin.z);
    StartRoutine(FloatRoutine(label, target, duration));
}

engine::Routine TextFloater::FloatRoutine(engine::Ref<engine::Text> label, glm::vec3 target,
                                          float duration) {
    engine::Transform& t = label->transform();
    // With a duration of 2, the move takes 2 s, the fade-in and growth the first 0.5 s, the
    // fade-out runs from 1.5 to 2 s and the shrink from 2 to 2.5 s. The label is thus in use for
    // 1.25 times the duration.
    engine::Tweens::Move(t, target, duration);
    engine::Tweens::Fade(*label, 1.0f, 0.25f * duration);
    engine::Tweens::Scale(t, 1.0f, 0.25f * duration);
    co_await engine::Wait(0.75f * duration);
    if (label) engine::Tweens::Fade(*label, 0.0f, 0.25f * duration);
    co_await engine::Wait(0.25f * duration);
    if (label) engine::Tweens::Scale(label->transform(), 0.0f, 0.25f * duration);
    co_await engine::Wait(0.25f * duration);
    // The label may be destroyed during any of the waits, so it is tested after each one.
    if (!label) co_return;
    label->gameObject().SetActive(false);
    // Returned only after the last wait, so that a new text does not take a label still being
    // animated.
    _availableTexts.push_back(label);
}

}  // namespace game
