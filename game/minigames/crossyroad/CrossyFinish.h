#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Collider;
class FeedbackSet;
}  // namespace engine

namespace game {

// The end of the strip: when the character reaches its trigger the play is won, the character
// stops hopping and dances.
class CrossyFinish : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::FeedbackSet> feedback;

    bool Reached() const { return reached_; }

protected:
    void OnLateUpdate() override;

private:
    bool reached_ = false;
};

// The road-crossing tap hint: shown until the first release of the first play.
class CrossyTutoTapToPlay : public ScriptBase {
public:
    int Key() const;
    void SetKey(int value) const;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

// Shuffles the scenery on its first frame: pairs of children swap places and take a random depth.
class EnviromentMixer : public ScriptBase {
public:
    // Scene values
    float maxZ = 0.5f;

protected:
    void OnStart() override;
};

}  // namespace game
