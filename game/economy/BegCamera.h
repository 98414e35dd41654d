#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// The beg cameras' framing: the screen height and field of view the next begging shot uses.
class BegCamera : public ScriptBase {
public:
    static float _CurrentScreenY();
    static void Set_CurrentScreenY(float screenY);
    static float _CurrentFov();
    static void Set_CurrentFov(float fov);
    // The priority the last camera made live took; whoever makes a virtual camera live gives it
    // one more, so the latest activation wins. Starts at 999 and only grows.
    static int CurrentPriority();
    static void SetCurrentPriority(int priority);
};

}  // namespace game
