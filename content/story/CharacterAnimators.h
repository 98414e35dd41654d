#pragma once

#include "engine/animation/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

// The animator controllers of the story's characters: the parameters and states their code
// names. The main character walks and idles in "Locomation" (a blend of idle and walk by
// "Speed" and "Happiness"); triggers start its gestures from any state, and one-shots go back
// to it when they end, while poses (idles, sitting, lying, swimming) hold until the next request.
std::shared_ptr<const engine::AnimatorController> MainCharacterController();
std::shared_ptr<const engine::AnimatorController> LandladyController();
std::shared_ptr<const engine::AnimatorController> MysteriousManAnimatorController();
// A chapter's non-player character: "Speed", its triggers (held until its code reads them), its
// states, home first, and the floats its code sets.
std::shared_ptr<const engine::AnimatorController> NpcController(
    std::string name, const std::vector<std::string>& triggers,
    const std::vector<std::string>& states, const std::vector<std::string>& floats = {});

}  // namespace content
