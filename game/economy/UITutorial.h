#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// A hold hint: its first child, the hand, slides back and forth until the first held touch, and
// the hint stays away for the life of its object.
class UITutorial : public ScriptBase {
public:
    void Hide();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    bool isShown = false;  // dismissed
};

}  // namespace game
