/*
 * Times the running home activity from its start event to its stop event and shows the seconds
 * above the object. Each frame works out the elapsed time from the start time, refreshes and
 * places the text, and reports newly completed steps with the activity they belong to. The text is
 * optional: when the template or the success screen isn't found, timing and reporting go on
 * without it.
 */
#include "game/meta/MiniGameTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/framework/Singleton.h"
#include "game/hud/SuccessUI.h"
#include "game/meta/ClickableObjects.h"
#include "game/shell/SceneCamera.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

MiniGameTimer* MiniGameTimer::Instance() {
    return InstanceOf<MiniGameTimer>().Get();
}

void MiniGameTimer::OnCreate() {
    InstanceOf<MiniGameTimer>() = this;
    const engine::Prefab prefab = engine::Resources::Load(kTemplate);
    auto* hud = engine::FindObjectOfType<SuccessUI>(true);
    if (!prefab || !hud) return;
    engine::GameObject& text = engine::Instantiate(prefab, &hud->transform());
    _timerText = text.GetComponentInChildren<engine::Text>(true);
}

void MiniGameTimer::OnEnable() {
    // Scaled to nothing rather than switched off, so that starting and stopping only have to tween
    // the scale.
    if (_timerText) _timerText->transform().SetLocalScale(glm::vec3(0.0f));
    AddEvent<&MiniGameTimer::StartTimer>(EventName::MiniGameStarted);
    AddEvent<&MiniGameTimer::StopTimer>(EventName::MiniGameStopped);
}

void MiniGameTimer::OnStart() {
    _sceneCamera = SceneCamera::main();
}

void MiniGameTimer::StartTimer(ClickableObjects* activity) {
    // Folding dresses isn't timed, and such a start leaves the timer's state as it was.
    if (!activity ||
        activity->ClickableObjectType() == ClickableObjects::ClickableObjectTypes::FoldDress)
        return;
    _activeMiniGame = activity;
    _targetTransform = &activity->transform();
    _lastStep = 0;
    _isTimerActive = true;
    _timerStartTime = engine::Time::time();
    if (!_timerText) return;
    _timerText->text = "0";
    // Ends a shrink still running from the last activity, which would otherwise work against the
    // growing text.
    engine::Tweens::Kill(_timerText->transform());
    engine::Tweens::Scale(_timerText->transform(), 1.0f, kScaleTime)
        .SetEase(engine::Ease::OutBack, kOvershoot);
}

void MiniGameTimer::StopTimer(ClickableObjects*) {
    // Updates stop here, so the text keeps its last reading while it shrinks, and a step not yet
    // completed isn't reported.
    _isTimerActive = false;
    if (!_timerText) return;
    engine::Tweens::Kill(_timerText->transform());
    engine::Tweens::Scale(_timerText->transform(), 0.0f, kScaleTime)
        .SetEase(engine::Ease::InBack, kOvershoot);
}

void MiniGameTimer::OnUpdate() {
    if (!_isTimerActive) return;
    _cacheTimer = engine::Time::time() - _timerStartTime;
    // A step of zero or less gives step 0, which avoids the division and means nothing is
    // reported.
    _cacheStep = _timerStep > 0.0f ? static_cast<int>(std::floor(_cacheTimer / _timerStep)) : 0;
    if (_timerText) _timerText->text = fmt::format("{:.2f}s", _cacheTimer);
    Place();
    if (_cacheStep <= _lastStep) return;
    // Every step this frame counts: a long frame reports all of its seconds at once.
    const float seconds = static_cast<float>(_cacheStep - _lastStep) * _timerStep;
    // With a step of 1, a frame that goes from 2.9 to 5.2 seconds moves the step from 2 to 5 and
    // reports 3 seconds. The remaining 0.2 isn't lost, as the next step is again counted from the
    // start time.
    _lastStep = _cacheStep;
    InvokeEvent(EventName::MiniGameTimerStepped, PayloadList{seconds, _activeMiniGame.Get()});
}

void MiniGameTimer::Place() {
    if (!_timerText || !_targetTransform || !_sceneCamera) return;
    _targetPos = _sceneCamera->WorldToScreenPoint(_targetTransform->position());
    // The raise grows with the screen: 2 percent of a height of 2000 pixels is 40 pixels.
    _targetPos.y += static_cast<float>(engine::Screen::height()) * kRaise;
    _timerText->transform().SetPosition(_targetPos);
}

glm::vec3 MiniGameTimer::CurrentTextPos() const {
    return _timerText ? _timerText->transform().position() : glm::vec3(0.0f);
}

}  // namespace game
