#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// The small scene components of the meta house that show or remove objects by saved progress or
// remote flags.

// The bed station's canvas shows at once while the bed is still to be bought (or finished);
// otherwise it fades in after its delay.
class MetaSceneBedHandler : public engine::Component {
protected:
    void OnCreate() override;
};

// Fades its canvas group in after a delay, then shows an optional object.
class MetaSceneCanvasGroupDelay : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::GameObject> _openAfterDelay;
    float _initialDelay = 5.0f;

    static constexpr float kFadeTime = 0.5f;

protected:
    void OnStart() override;

private:
    engine::Routine Open();
};

// The house's car, there once the car chapter has been completed.
class MetaSceneCarController : public engine::Component {
protected:
    void OnStart() override;
};

// The kennel, there once the beg level is above 2.
class MetaSceneKennelHandler : public engine::Component {
public:
    static constexpr int kFromBegLevel = 3;

protected:
    void OnStart() override;
};

// The mirror station, there while the body-type choice is switched on.
class MetaSceneMirrorHandler : public ScriptBase {
protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnConfigFetched();
};

// The sparkle around the player when the body type changes.
class MetaScenePlayerHandler : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::ParticleSystem> _surroundingParticles;

protected:
    void OnEnable() override;

private:
    void OnCharacterChanged();
};

}  // namespace game
