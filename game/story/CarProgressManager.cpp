/*
 * Plays the car's repair steps and keeps the flags that let them combine in different orders.
 * CarProgressBegin aims a shot at the part and starts the visible change after a delay; the NoAnim
 * events put the finished body or glass in place at once. isBroken, isGlassFixed, isBodyWorkFixed
 * and isPainted are shared by both paths and decide which of the alternative meshes and windows a
 * step works on, so every step must update its flag. OpenCarDriver finally swaps this object for
 * the driver's, whose own manager handles animator triggers and switching off.
 */
#include "game/story/CarProgressManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/story/RepairSteps.h"

#include <algorithm>

namespace game {

namespace {

using RepairSteps::SetActive;

constexpr float kEaseOvershoot = 3.0f;
constexpr float kGlassShrink = 0.2f;
constexpr float kGlassGrow = 0.4f;
constexpr float kSettle = 0.3f;

// A null mesh is passed on as a null transform.
engine::Transform* TransformOf(engine::SkinnedMeshRenderer* mesh) {
    return mesh ? &mesh->transform() : nullptr;
}

void SetShown(const engine::Ref<engine::SkinnedMeshRenderer>& mesh, bool shown) {
    if (mesh) mesh->gameObject().SetActive(shown);
}

void SetRepaired(engine::SkinnedMeshRenderer* mesh) {
    if (mesh) mesh->SetBlendShapeWeight(0, CarProgressManager::kRepaired);
}

}  // namespace

// The painted and unpainted bodies are separate meshes, so this answer changes once Paint has run.
engine::SkinnedMeshRenderer* CarProgressManager::CurrentBody() const {
    return (isPainted ? _carBodyPainted : _carBodyUnpainted).Get();
}

engine::SkinnedMeshRenderer* CarProgressManager::CurrentBodyWork() const {
    return (isPainted ? _carbodyworkPainted : _carbodyworkUnpainted).Get();
}

void CarProgressManager::OnEnable() {
    AddEvent<&CarProgressManager::CarProgressBegin>(EventName::CarProgressBegin);
    AddEvent<&CarProgressManager::CarFixNoAnim>(EventName::CarFixNoAnim);
    AddEvent<&CarProgressManager::CarWindowFixNoAnim>(EventName::CarWindowFixNoAnim);
    AddEvent<&CarProgressManager::OpenCarDriver>(EventName::OpenCarDriver);
}

void CarProgressManager::CarProgressBegin(CarProgress step) {
    switch (step) {
        case CarProgress::FixBody:
            RepairSteps::Shot(TransformOf(CurrentBody()), {0.0f, -1.0f, 0.0f}, 55.0f);
            // FixBody runs only after the delay, so it picks the body mesh and reads the glass
            // flag as they are then, not as they were when the step began.
            StartRoutine(RepairSteps::After(kBodyDelay, [this] { FixBody(); }));
            return;
        case CarProgress::FixGlass:
            RepairSteps::Shot(RepairSteps::TransformOf(_glassFixedFixedCar), {0.0f, -1.0f, 0.0f},
                              50.0f);
            StartRoutine(RepairSteps::After(kGlassDelay, [this] { FixGlass(); }));
            return;
        case CarProgress::FixBodyWork:
            RepairSteps::Shot(TransformOf(CurrentBodyWork()), {0.0f, -1.35f, 0.0f}, 55.0f);
            // Set before the delay and the blend, so a Paint that runs meanwhile already shows the
            // painted bodywork repaired.
            isBodyWorkFixed = true;
            StartRoutine(RepairSteps::After(kBodyWorkDelay,
                                            [this] { StartRoutine(Blend(CurrentBodyWork())); }));
            return;
        case CarProgress::PaintCar:
            // Names the painted mesh directly, because isPainted is still false until Paint runs
            // and CurrentBodyWork would return the unpainted one.
            RepairSteps::Shot(TransformOf(_carbodyworkPainted.Get()), {-0.6f, -1.35f, 0.0f}, 55.0f);
            StartRoutine(RepairSteps::After(kPaintDelay, [this] { Paint(); }));
            return;
        case CarProgress::FixWheels:
            RepairSteps::Shot(RepairSteps::TransformOf(_carFixedWheels), {-0.6f, -1.5f, 0.0f},
                              45.0f);
            StartRoutine(RepairSteps::After(kWheelsDelay, [this] { FixWheels(); }));
            return;
    }
}

void CarProgressManager::FixBody() {
    StartRoutine(Blend(CurrentBody()));
    // Glass fitted earlier has the dented body's shape and must be exchanged as the dents go.
    if (isGlassFixed) PutWindowsOnRepairedBody();
    SetActive(_carFixToolAnim, true);
    StartRoutine(RepairSteps::DestroyAfter(_carFixToolAnim, kToolLifetime));
    isBroken = false;
}

// Works before or after the body repair: on a dented car the windows made for it grow in, and
// FixBody or CarFixNoAnim exchanges them later.
void CarProgressManager::FixGlass() {
    RepairSteps::ShrinkAway(_glassBroken, kGlassShrink);
    RepairSteps::GrowIn(FittingWindows(), kGlassGrow)
        .SetEase(engine::Ease::OutBack, kEaseOvershoot);
    isGlassFixed = true;
}

// The painted meshes carry blend weights of their own, so repairs done on the unpainted ones are
// copied over before the new ones show. Fixing the body and then painting sets the painted body to
// kRepaired; painting first leaves its weight for FixBody to blend.
void CarProgressManager::Paint() {
    SetShown(_carBodyUnpainted, false);
    SetShown(_carbodyworkUnpainted, false);
    // A dented body keeps its dents under the new paint.
    if (!isBroken) SetRepaired(_carBodyPainted.Get());
    SetShown(_carBodyPainted, true);
    if (isBodyWorkFixed) SetRepaired(_carbodyworkPainted.Get());
    SetShown(_carbodyworkPainted, true);
    isPainted = true;
    if (paintParticle) paintParticle->Play();
}

void CarProgressManager::FixWheels() {
    SetActive(_carBrokenWheels, false);
    SetActive(_carFixedWheels, true);
}

// Depends on isBroken at the time of the call, so ask again after a body repair.
engine::Ref<engine::GameObject> CarProgressManager::FittingWindows() const {
    return isBroken ? _glassFixedBrokedCar : _glassFixedFixedCar;
}

void CarProgressManager::PutWindowsOnRepairedBody() {
    SetActive(_glassFixedBrokedCar, false);
    SetActive(_glassFixedFixedCar, true);
}

void CarProgressManager::CarFixNoAnim() {
    SetRepaired(CurrentBody());
    isBroken = false;
    // Glass restored before the body sits on the dented body: move it to the repaired one, so
    // the restore ends the same whatever order the cards come back in.
    if (isGlassFixed) PutWindowsOnRepairedBody();
}

// Reads isBroken through FittingWindows: restored before the body, the glass gets the dented car's
// windows, and CarFixNoAnim then exchanges them.
void CarProgressManager::CarWindowFixNoAnim() {
    SetActive(_glassBroken, false);
    SetActive(FittingWindows(), true);
    isGlassFixed = true;
}

void CarProgressManager::OpenCarDriver() {
    // The driver's object goes on before this one goes off.
    SetActive(_carDriver, true);
    gameObject().SetActive(false);
}

// Raises the weight from near 0 to kRepaired over kBlendSeconds, one step a frame, then eases the
// mesh's scale to 1.
engine::Routine CarProgressManager::Blend(engine::Ref<engine::SkinnedMeshRenderer> mesh) {
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / kBlendSeconds;
        // Checked on every pass, because the mesh can be destroyed while the routine waits for the
        // next frame.
        if (!mesh) co_return;
        // The last step usually overshoots: 0.95 plus 0.1 gives 1.05, and the clamp makes it end
        // on exactly kRepaired.
        mesh->SetBlendShapeWeight(0, kRepaired * std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (mesh)
        engine::Tweens::Scale(mesh->transform(), 1.0f, kSettle)
            .SetEase(engine::Ease::OutBack, kEaseOvershoot);
}

// The driver ------------------------------------------------------------------------------------

void CarDriverManager::OnEnable() {
    AddEvent<&CarDriverManager::SetCarAnimatorTrigger>(EventName::SetCarAnimatorTrigger);
    AddEvent<&CarDriverManager::DisableCar>(EventName::DisableCar);
}

void CarDriverManager::SetCarAnimatorTrigger(const std::string& trigger) {
    if (carAnimator) carAnimator->SetTrigger(trigger);
}

void CarDriverManager::DisableCar() {
    gameObject().SetActive(false);
}

}  // namespace game
