/*
 * Creates a simple bone hierarchy under a model and registers each bone with the rig it adds to
 * that model. Each position is relative to the parent bone, so moving one bone carries everything
 * below it along.
 */
#include "content/story/HumanoidSkeleton.h"

#include "engine/animation/HumanoidRig.h"
#include "engine/core/GameObject.h"

namespace content {

using engine::GameObject;
using engine::HumanBone;
using engine::Transform;

engine::HumanoidRig& AddHumanoidSkeleton(GameObject& model) {
    auto& rig = model.AddComponent<engine::HumanoidRig>();
    // The return type is written out because a deduced one would drop the reference and return a
    // copy of the transform instead of the bone itself.
    auto bone = [&](Transform& parent, const char* name, HumanBone id, glm::vec3 at) -> Transform& {
        Transform& t = GameObject::Create(name, &parent).transform();
        t.SetLocalPosition(at);
        rig.SetBone(id, t);
        return t;
    };
    // The offsets add up along the spine: hips at 0.95, spine 1.10, chest 1.30, neck 1.50 and head
    // 1.60.
    Transform& hips = bone(model.transform(), "Hips", HumanBone::Hips, {0, 0.95f, 0});
    Transform& spine = bone(hips, "Spine", HumanBone::Spine, {0, 0.15f, 0});
    Transform& chest = bone(spine, "Chest", HumanBone::Chest, {0, 0.2f, 0});
    Transform& neck = bone(chest, "Neck", HumanBone::Neck, {0, 0.2f, 0});
    bone(neck, "Head", HumanBone::Head, {0, 0.1f, 0});
    // Side is -1 for left and 1 for right, which mirrors x. Hands end at 1.30 + 0.15 - 0.5 = 0.95,
    // feet at 0.95 - 0.9 = 0.05.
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
    return rig;
}

}  // namespace content
