#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace engine {
class CanvasGroup;
class FeedbackSet;
}  // namespace engine

namespace game {

// On its first frame lays a pickup two units past the exit of every crossing of the track.
class DriftEnergyGenerator : public ScriptBase {
public:
    // Scene values
    engine::Prefab driftEnergyTemplate;

    static constexpr float kPastExit = 2.0f;

protected:
    void OnStart() override;
};

// An energy pickup: the car's touch pays it at once.
class DriftEnergy : public engine::Component, public engine::TriggerReceiver {
public:
    // Scene values
    bool hasTrigger = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider&) override {}
};

// The end of the track: the car that reaches it wins, stops, and the next play takes the next
// track.
class DriftFinish : public ScriptBase, public engine::TriggerReceiver {
public:
    // Scene values
    engine::Ref<engine::FeedbackSet> feedbacks;
    bool hasTrigger = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider&) override {}

protected:
    void OnStart() override;
};

// The hold hint: shown from two units before the first corner, and the release hint once the car
// is nearly through it; then it goes for the rest of the play.
class DriftTuto : public ScriptBase {
public:
    // Scene values
    std::vector<engine::Ref<engine::CanvasGroup>> tutorials;  // entries 0 and 2 are used
    bool isShowTapAndHold = false;

    static constexpr float kFade = 0.3f;

protected:
    void OnUpdate() override;

private:
    void Finish();
    bool releaseShown_ = false;
};

}  // namespace game
