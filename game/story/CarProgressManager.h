#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"
#include "game/story/CarProgress.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

// On the broken car of the car chapter: stages each repair step (a close-up of the part, then
// meshes, blend shapes and objects change), restores body and glass at once when the chapter
// comes back, and hands the finished car over to its driver.
class CarProgressManager : public ScriptBase {
public:
    // Scene values
    // Blend shape 0 of the body and bodywork meshes goes from 0 (dented) to 100 (repaired).
    engine::Ref<engine::SkinnedMeshRenderer> _carBodyPainted;
    engine::Ref<engine::SkinnedMeshRenderer> _carBodyUnpainted;
    engine::Ref<engine::GameObject> _glassBroken;
    engine::Ref<engine::GameObject> _glassFixedBrokedCar;  // fits the dented body
    engine::Ref<engine::GameObject> _glassFixedFixedCar;   // fits the repaired body
    engine::Ref<engine::GameObject> _carBrokenWheels;
    engine::Ref<engine::GameObject> _carFixedWheels;
    engine::Ref<engine::SkinnedMeshRenderer> _carbodyworkUnpainted;
    engine::Ref<engine::SkinnedMeshRenderer> _carbodyworkPainted;
    engine::Ref<engine::GameObject> _carDriver;
    engine::Ref<engine::GameObject> _carFixToolAnim;
    engine::Ref<engine::ParticleSystem> paintParticle;

    static constexpr float kBodyDelay = 0.4f;
    static constexpr float kGlassDelay = 0.6f;
    static constexpr float kBodyWorkDelay = 0.6f;
    static constexpr float kPaintDelay = 1.1f;
    static constexpr float kWheelsDelay = 0.6f;
    static constexpr float kToolLifetime = 1.6f;
    static constexpr float kBlendSeconds = 1.0f;
    static constexpr float kRepaired = 100.0f;

    bool IsPainted() const { return isPainted; }
    bool IsBroken() const { return isBroken; }
    bool IsGlassFixed() const { return isGlassFixed; }
    bool IsBodyWorkFixed() const { return isBodyWorkFixed; }

    // The meshes shown now: the painted ones once the car is painted.
    engine::SkinnedMeshRenderer* CurrentBody() const;
    engine::SkinnedMeshRenderer* CurrentBodyWork() const;

protected:
    void OnEnable() override;

private:
    void CarProgressBegin(CarProgress step);
    void CarFixNoAnim();
    void CarWindowFixNoAnim();
    void OpenCarDriver();

    void FixBody();
    void FixGlass();
    void Paint();
    void FixWheels();
    // The windows that fit the body as it is now.
    engine::Ref<engine::GameObject> FittingWindows() const;
    void PutWindowsOnRepairedBody();
    engine::Routine Blend(engine::Ref<engine::SkinnedMeshRenderer> mesh);

    bool isPainted = false;
    bool isBroken = true;
    bool isGlassFixed = false;
    bool isBodyWorkFixed = false;
};

// On the finished car with its driver: plays the car animator's triggers the chapter asks for.
class CarDriverManager : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Animator> carAnimator;

protected:
    void OnEnable() override;

private:
    void SetCarAnimatorTrigger(const std::string& trigger);
    void DisableCar();
};

}  // namespace game
