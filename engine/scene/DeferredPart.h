#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <utility>

namespace engine {

class GameObject;

// A part of an object that is built after the object: in a later frame (one part a frame, at the
// frame's end, in the order they were added), or at once when the object is first activated if
// that comes first, so a scene's start does not pay for what it does not show yet. The builder
// runs inside an object batch (its objects run their hooks once it has returned), and before the
// creation hooks of the components added to the object after this one.
class DeferredPart final : public Component {
public:
    static DeferredPart& Add(GameObject& object, std::function<void()> build);
    explicit DeferredPart(std::function<void()> build) : build_(std::move(build)) {}

    bool built() const { return !build_; }
    // Builds the part now if it has not been built yet.
    void Build();

protected:
    void OnCreate() override { Build(); }

private:
    std::function<void()> build_;
};

}  // namespace engine
