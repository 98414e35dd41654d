#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Desynchronises a crowd character: it starts a random state at a random time with its bools
// set and its floats at random values; Clap claps after a random moment.
class RandomAnimationStart : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr const char* kClap = "Clap";

    // Scene values
    std::vector<std::string> beginAnims;
    std::vector<std::string> setBools;
    std::vector<std::string> randomFloats;
    bool useAnimation = false;  // drive the clip player instead of the animator

    void Clap();
    bool OnAnimationEvent(std::string_view functionName) override;

protected:
    void OnStart() override;

private:
    engine::Routine ClapLater(float delay);
};

}  // namespace game
