#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// Turns game happenings into analytics events for the publisher layer's single sink.
class Analytics : public ScriptBase {
public:
    static inline bool isConstructed = false;

protected:
    void OnCreate() override;
};

}  // namespace game
