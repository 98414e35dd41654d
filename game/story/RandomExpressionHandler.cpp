/*
 * Changes the face when the player taps while the stats window is open and returns it to the
 * default once a countdown runs out. Taps add to the countdown, updates drain it, and both go
 * through ChangeFace, which remembers the face and announces it by event.
 */
#include "game/story/RandomExpressionHandler.h"

#include "engine/core/EnumName.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/economy/BegController.h"

#include <algorithm>

namespace game {

void RandomExpressionHandler::OnEnable() {
    // One less than the number of enum values; OnTouchBegin uses it as the upper bound of its
    // draw.
    faceActivityCount_ = static_cast<int>(engine::EnumValues<FaceActivity>().size()) - 1;
    AddEvent<&RandomExpressionHandler::OnStatsWindowShown>(EventName::StatsWindowShown);
    AddEvent<&RandomExpressionHandler::OnStatsWindowHidden>(EventName::StatsWindowHidden);
    AddEvent<&RandomExpressionHandler::OnTouchBegin>(EventName::TouchBegin);
}

void RandomExpressionHandler::OnTouchBegin() {
    if (!_isStatWindowActive) return;
    // One of the confused, angry and happy faces.
    if (_timer <= 0.0f)
        ChangeFace(static_cast<FaceActivity>(engine::Random::Range(
            static_cast<int>(FaceActivity::ConfusedSoft), faceActivityCount_)));
    // Taps during the countdown only prolong the current face. With a step of 1 and a maximum of
    // 3, five quick taps hold it for about 3 seconds.
    _timer = std::min(_timer + _tapTimerStep, _maxTimer);
}

void RandomExpressionHandler::OnUpdate() {
    if (!_isStatWindowActive) return;
    _timer = std::max(_timer - engine::Time::deltaTime(), 0.0f);
    // The comparison keeps the event from being sent again every idle frame.
    if (_timer <= 0.0f && _currentFaceActivity != BegController::DefaultSoftFaceActivity)
        ChangeFace(BegController::DefaultSoftFaceActivity);
}

void RandomExpressionHandler::ChangeFace(FaceActivity face) {
    _currentFaceActivity = face;
    InvokeEvent(EventName::FaceEmoteChange, face);
}

}  // namespace game
