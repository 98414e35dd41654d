#include "content/story/MainCharacter.h"

#include "content/story/CharacterAnimators.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/story/CharacterBlendAnimationManager.h"

#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::HumanBone;
using engine::Transform;

constexpr const char* kMainCharacter = "MainCharacter";
constexpr int kFaceExpressions = 11;

GameObject& Child(const char* name, Transform& parent, bool active = true) {
    GameObject& object = GameObject::Create(name, &parent);
    object.SetActive(active);
    return object;
}

engine::SkinnedMeshRenderer& Mesh(const char* name, Transform& parent, int blendShapes,
                                  bool active = true) {
    auto& mesh = Child(name, parent, active).AddComponent<engine::SkinnedMeshRenderer>();
    mesh.sharedMesh = name;
    mesh.blendShapeWeights.assign(static_cast<std::size_t>(blendShapes), 0.0f);
    return mesh;
}

// A humanoid skeleton standing 1.75 high; the rig declares its bones by id.
void AddSkeleton(GameObject& model) {
    auto& rig = model.AddComponent<engine::HumanoidRig>();
    auto bone = [&](Transform& parent, const char* name, HumanBone id, glm::vec3 at) -> Transform& {
        Transform& t = GameObject::Create(name, &parent).transform();
        t.SetLocalPosition(at);
        rig.SetBone(id, t);
        return t;
    };
    Transform& hips = bone(model.transform(), "Hips", HumanBone::Hips, {0, 0.95f, 0});
    Transform& spine = bone(hips, "Spine", HumanBone::Spine, {0, 0.15f, 0});
    Transform& chest = bone(spine, "Chest", HumanBone::Chest, {0, 0.2f, 0});
    Transform& neck = bone(chest, "Neck", HumanBone::Neck, {0, 0.2f, 0});
    bone(neck, "Head", HumanBone::Head, {0, 0.1f, 0});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        Transform& upper = bone(chest, left ? "LeftUpperArm" : "RightUpperArm",
                                left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm,
                                {0.2f * side, 0.15f, 0});
        Transform& hand = bone(upper, left ? "LeftHand" : "RightHand",
                               left ? HumanBone::LeftHand : HumanBone::RightHand, {0, -0.5f, 0});
        if (!left) bone(hand, "RightIndexDistal", HumanBone::RightIndexDistal, {0, -0.1f, 0.02f});
        Transform& leg =
            bone(hips, left ? "LeftUpperLeg" : "RightUpperLeg",
                 left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg, {0.1f * side, 0, 0});
        bone(leg, left ? "LeftFoot" : "RightFoot",
             left ? HumanBone::LeftFoot : HumanBone::RightFoot, {0, -0.9f, 0.05f});
    }
}

GameObject& BuildMainCharacter(Transform* parent) {
    GameObject& root = GameObject::Create("Player", parent);
    root.tag = "Player";
    GameObject& mesh = Child("mesh", root.transform());
    GameObject& model = Child("charMain", mesh.transform());
    auto& animator = model.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = MainCharacterController();
    animator.avatar = "CharacterAvatar";
    AddSkeleton(model);

    auto& animation = root.AddComponent<game::CharacterBlendAnimationManager>();
    animation.Face = &Mesh("Face", model.transform(), kFaceExpressions);
    animation.BlendShapeCount = kFaceExpressions;
    animation._sweatHandler._skinnedMeshRenderers = {&Mesh("Sweat1", model.transform(), 1, false),
                                                     &Mesh("Sweat2", model.transform(), 1, false)};
    return root;
}

}  // namespace

engine::Prefab MainCharacterPrefab() {
    return engine::Prefab(kMainCharacter, &BuildMainCharacter);
}

void RegisterCharacterResources() {
    engine::Resources::Register(kMainCharacter, &BuildMainCharacter);
}

}  // namespace content
