#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/ScriptBase.h"

namespace game {

// The stats window's "N POINTS AVAILABLE" line, the number in green while points are left.
class StatPointUpdater : public ScriptBase {
public:
    void Refresh(const Payload& payload = {});

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace game
