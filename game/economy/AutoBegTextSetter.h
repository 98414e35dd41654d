#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Text;
}

namespace game {

// The auto-beg button's caption: "fast" when remote auto-tap is on, "auto" otherwise.
class AutoBegTextSetter : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Text> text;

    void SetText();

protected:
    void OnEnable() override;
};

}  // namespace game
