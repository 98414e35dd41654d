#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// The board's help text: a fixed mesh (its own object's renderer) for English, and its child 0,
// a localized text, for every other language.
class BoardHelpTextSetter : public ScriptBase {
public:
    void SetText();

protected:
    void OnEnable() override;
};

}  // namespace game
