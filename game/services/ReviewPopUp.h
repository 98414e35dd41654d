#pragma once

#include "engine/Ref.h"
#include "game/framework/ScriptBase.h"

namespace game {

// Asks for the store's in-app review once, after a remotely set number of card tasks.
class ReviewPopUp : public ScriptBase {
public:
    // The most recently created one.
    static inline engine::Ref<ReviewPopUp> Instance;

protected:
    void OnCreate() override;
};

}  // namespace game
