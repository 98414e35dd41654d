#pragma once

#include "game/framework/ScriptBase.h"
#include "game/framework/TouchType.h"

#include <string>
#include <vector>

namespace game {

// The developers' hidden multi-finger shortcuts: a four-finger hold toggles triple speed and arms
// two swipe codes (next and previous level) and the five-finger taps that, during a story, show
// the signature, put the best allowed note on the board and count a hundred begging taps. Needs a
// MultiTouchHandler on its object, which it switches on when armed.
class Drell : public ScriptBase {
public:
    // The hold time (summed over the held fingers) that toggles the speed.
    static constexpr float kHoldThreshold = 4.0f;
    static constexpr int kBegTaps = 100;

    void SetEventData();
    const std::string& EventData() const { return eventData; }
    bool LevelChangeInputActive() const { return levelChangeInputActive; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void ResetTouchTime();
    void AddTouchTime();
    void Arm();
    void CheckNextLevel(TouchType input);
    void CheckPrevLevel(TouchType input);
    // Follows one four-step swipe code; true when its last step was entered.
    static bool FollowCode(std::vector<TouchType>& entered, const TouchType (&code)[4],
                           TouchType input);
    int VorpFingers() const { return static_cast<int>(vorpLimit) + 2; }
    void Reward();

    float threeFingerTouchTime = 0.0f;
    bool levelChangeInputActive = false;
    std::vector<TouchType> nextLevelList;
    std::vector<TouchType> prevLevelList;
    std::vector<int> multiTouchFingers;
    int vorpCount = 0;
    float lastVorpTouch = 0.0f;
    float vorpLimit = 3.1415927f;
    std::string eventData;
};

}  // namespace game
