#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/Payload.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class RewardedItem;

// The offer of a few seconds of automatic begging for a rewarded advertisement, made after a
// while of play. Its running auto-beg is read by begging, the passers-by and the experience
// counter.
class AutoBegPopUp : public ScriptBase {
public:
    // Scene values
    float autoBegTime = 10.0f;
    float waitTime = 25.0f;
    engine::Ref<engine::GameObject> popUp;  // carries a canvas group and the rewarded button
    engine::Ref<engine::Image> autoBegFillImg;

    // Seconds of auto-beg left in this run; above 0 auto-beg runs.
    static float TimeLeft();
    static void SetTimeLeft(float seconds);

    void SetPopUp(const Payload& level);
    void ShowPopUp();
    void HidePopUp();
    void LoseIt();
    void LoseIt(bool sendAnalyticsEvent);
    void OnAdSuccess();
    void ShowAutoBegTimer(bool val);

    bool isShown() const { return isShown_; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetBegging();
    void SetNotBegging();
    void ChangeOnStoryMode(bool storyOngoing);
    engine::Routine WaitToShow();
    engine::Routine StartAutoBeg();

    engine::Ref<RewardedItem> autoBegRewardedItem_;
    engine::RoutineHandle waiting_;
    bool begging_ = false;
    bool waitingToShow_ = false;
    bool isShown_ = false;
};

}  // namespace game
