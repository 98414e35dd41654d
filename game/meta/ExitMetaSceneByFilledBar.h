#pragma once

#include "game/meta/CustomFilledBar.h"

namespace game {

// The exit bar: standing in it until it is full leaves the house.
class ExitMetaSceneByFilledBar : public CustomFilledBar {
protected:
    void OnCreate() override;
};

}  // namespace game
