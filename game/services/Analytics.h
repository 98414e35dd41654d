#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// Turns game happenings into analytics events for the publisher layer's single sink.
class Analytics : public ScriptBase {
public:
    static inline bool isConstructed = false;

    // Sends "InGame:ClickCountToSpeedUp" with the count as value.
    static void LogClickCount(int count);

protected:
    void OnCreate() override;
};

}  // namespace game
