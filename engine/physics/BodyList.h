#pragma once

#include <vector>

namespace engine {

class Rigidbody;

// The bodies the physics step moves and reports: enabled, on active objects and not being
// destroyed, in the order of the loaded scenes' objects (as FindObjectsOfType gives them). The
// bodies join and leave it as they are enabled and disabled, so the step searches no scene.
class BodyList {
public:
    static void Add(Rigidbody& body);
    static void Remove(Rigidbody& body);
    // Valid until the list is asked again or the frame destroys what was asked for.
    static const std::vector<Rigidbody*>& Live();
};

}  // namespace engine
