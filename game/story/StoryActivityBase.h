#pragma once

#include "engine/core/Component.h"

namespace game {

// What a completed story card does: announces the card on the bus for whoever carries out its
// change, then raises StoryActivityBegin, which the chapter base counts. ImmediateEffect puts the
// card's end state back without animation when a scene starts with the card already paid.
class StoryActivityBase : public engine::Component {
public:
    virtual void OnEnter(bool isRequired, float delay);
    virtual void OnExit() {}
    virtual void ImmediateEffect() {}
    virtual void SpeedUp(float /*extraSpeed*/) {}
};

}  // namespace game
