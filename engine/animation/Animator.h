#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBone.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// Plays an AnimatorController: parameters, one playing state per layer, cross-fades and
// transitions, animation events, state behaviours and the IK pass. Headless no pose is computed;
// every frame after the updates and routines the layers advance on scaled time times `speed`,
// fire the events they pass, take the transitions whose conditions hold (consuming their
// triggers) and then ask the object's IK receivers for their goals.
//
// Without a controller the animator only keeps its parameters and the state names it is told to
// play. With one, names the controller does not declare are logged and change nothing.
class Animator : public Component {
public:
    // Scene values
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    std::string entryState;  // the state layer 0 starts in; empty: the layer's default state
    std::string avatar;      // the skeleton mapping the model is animated through
    float speed = 1.0f;

    // Parameters ------------------------------------------------------------------------------
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // States ----------------------------------------------------------------------------------
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // layer -1: the first layer that has the state. normalizedTime kKeepTime starts it at 0.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::int32_t stateHash, int layer, float normalizedTime);
    // Blends over normalizedTransitionDuration of the current state's length into the state,
    // which starts at normalizedTimeOffset.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // During a transition, the state it blends into; otherwise an empty info.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    const std::string& GetCurrentStateName(int layer = 0) const;
    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    // The behaviour of type T on the current state of any layer, or none.
    template <class T>
    T* GetBehaviour() const;

    // Bones and IK ----------------------------------------------------------------------------
    // The transform of a humanoid bone, from the HumanoidRig on the same object; none when the
    // object has no rig or the rig lacks the bone.
    Transform* GetBoneTransform(HumanBone bone) const;

    void SetLookAtPosition(const glm::vec3& position) { lookAtPosition_ = position; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    glm::vec3 lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeights_[0]; }
    float lookAtHeadWeight() const { return lookAtWeights_[2]; }
    void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    glm::vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    glm::quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

    // Advances every layer by dt seconds (before `speed`); the frame loop calls it.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct IKGoal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;  // seconds into the state
        bool fresh = true;  // not advanced yet: events at its start time are still due
    };
    struct Layer {
        Playing current;
        Playing next;                    // state -1: not in a transition
        float transitionElapsed = 0.0f;  // seconds
        float transitionLength = 0.0f;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;
    };
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    void Bind();
    bool Declares(std::string_view name, AnimatorParameterType type) const;
    const AnimatorStateDescription& Description(int layer, int state) const;
    AnimatorStateInfo Info(int layer, const Playing& playing) const;
    int ResolveLayer(std::string_view state, int layer) const;
    void Enter(int layer, int state, float time);
    void StartTransition(int layer, int state, float seconds, float offset);
    void FinishTransition(int layer);
    void Exit(int layer, const Playing& playing);
    void AdvanceLayer(int layer, float dt);
    // A condition's parameter and where its value is kept (none for a trigger), found once per
    // bound controller.
    struct ResolvedCondition {
        const AnimatorParameter* parameter = nullptr;
        const void* value = nullptr;
    };
    const ResolvedCondition& Resolve(const AnimatorCondition& condition) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Take(int layer, const AnimatorTransition& transition);
    bool TryTransitions(int layer, const std::vector<AnimatorTransition>& transitions,
                        float fromNormalized, float toNormalized);
    void FireEvents(int layer, const Playing& playing, float from, float to);
    void RunIKPass();
    IKGoal& Goal(AvatarIKGoal goal) { return ikGoals_[static_cast<std::size_t>(goal)]; }
    const IKGoal& Goal(AvatarIKGoal goal) const { return ikGoals_[static_cast<std::size_t>(goal)]; }

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<Layer> layers_;
    std::map<int, std::string> freeStates_;  // what each layer plays without a controller
    Table<float> floats_;
    Table<int> integers_;
    Table<bool> bools_;
    std::set<std::string, std::less<>> triggers_;
    // The declared values stay in their tables until the next bind, which forgets these.
    mutable std::unordered_map<const AnimatorCondition*, ResolvedCondition> resolved_;
    glm::vec3 lookAtPosition_{0.0f};
    std::array<float, 5> lookAtWeights_{};
    std::array<IKGoal, 4> ikGoals_{};
    bool registered_ = false;
};

template <class T>
T* Animator::GetBehaviour() const {
    for (const Layer& layer : layers_) {
        if (layer.current.state < 0) continue;
        for (const auto& behaviour :
             layer.behaviours[static_cast<std::size_t>(layer.current.state)])
            if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
    }
    return nullptr;
}

}  // namespace engine
