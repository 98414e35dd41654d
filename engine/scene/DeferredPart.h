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
//
// A part that waits for its frame even past its object's activation (an object switched on and
// off again while its scene starts) is built only in its frame or when its user asks with Build().
class DeferredPart final : public Component {
public:
    enum class OnActivation { Build, Wait };
    static DeferredPart& Add(GameObject& object, std::function<void()> build,
                             OnActivation activation = OnActivation::Build);
    DeferredPart(std::function<void()> build, OnActivation activation)
        : build_(std::move(build)), activation_(activation) {}

    bool built() const { return !build_; }
    // Builds the part now if it has not been built yet.
    void Build();
    // Builds the parts of object still waiting, for a user that needs them now.
    static void BuildParts(GameObject& object);

protected:
    void OnCreate() override {
        if (activation_ == OnActivation::Build) Build();
    }

private:
    std::function<void()> build_;
    OnActivation activation_;
};

}  // namespace engine
