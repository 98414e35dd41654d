/*
 * Picks the door sign's text at start and runs a single timed exit when the player enters the
 * trigger. The exit routine turns the joystick off, starts the fade and the walk, waits, and then
 * leaves through ExitMetaScene.
 */
#include "game/meta/ExitMetaSceneByWalk.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/ExitMetaScene.h"
#include "game/shell/Currencies.h"
#include "game/shell/QVLocalization.h"

namespace game {

void ExitMetaSceneByWalk::OnEnable() {
    engine::PhysicsStep::Require();
}

void ExitMetaSceneByWalk::OnStart() {
    const int day = Currencies::Day();
    std::string_view key = "metaContinueStory";
    // With day 2 saved and day 3 current, 3 is stored and the new day text shown; another start on
    // day 3 shows the continue text.
    if (day != engine::PrefsStore::GetInt(SaveKeys::LastDayThatPlayerEnteredMetaHouse, 1)) {
        engine::PrefsStore::SetInt(SaveKeys::LastDayThatPlayerEnteredMetaHouse, day);
        key = "metaStartNewDay";
    }
    QVLocalization::Localize(key, _continueStoryText.Get());
}

void ExitMetaSceneByWalk::OnTriggerEnter(engine::Collider& other) {
    if (_isTriggered || !other.gameObject().CompareTag("Player")) return;
    _player = &other.transform();
    // Not reset here, so entering again during the wait cannot start a second exit.
    _isTriggered = true;
    StartRoutine(ExitByWalk());
}

engine::Routine ExitMetaSceneByWalk::ExitByWalk() {
    InvokeEvent(EventName::DisableJoystick);
    InvokeEvent(EventName::UIFade, _exitDuration * 2.0f);
    if (_player && _target) {
        const glm::vec3 to = _target->position();
        engine::Tweens::Move(*_player, to, kWalkSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear);
        engine::Tweens::LookAt(*_player, {to.x, _player->position().y, to.z}, kTurnTime);
    }
    co_await engine::Wait(_exitDuration);
    // The walk is timed by speed, not by _exitDuration, so it may still be running: 1.5 seconds
    // cover only 1.5 units.
    if (_player) engine::Tweens::Kill(*_player);
    ExitMetaScene::ExitHouse();
}

}  // namespace game
