#pragma once

#include "game/framework/ScriptBase.h"
#include "game/story/FaceActivity.h"

namespace game {

// While the stats window is open, a burst of taps makes the character pull one random face; once
// the taps stop and their time runs out, the face goes back to the soft begging face.
class RandomExpressionHandler : public ScriptBase {
public:
    static constexpr float _tapTimerStep = 0.25f;
    static constexpr float _maxTimer = 2.0f;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void OnStatsWindowShown() { _isStatWindowActive = true; }
    void OnStatsWindowHidden() { _isStatWindowActive = false; }
    void OnTouchBegin();
    void ChangeFace(FaceActivity face);

    FaceActivity _currentFaceActivity = FaceActivity::SadSoft;
    bool _isStatWindowActive = false;
    float _timer = 0.0f;
    int faceActivityCount_ = 0;  // the members of FaceActivity but Default
};

}  // namespace game
