/*
 * Looks a humanoid bone up in a rig's map, and lets an animator do so through the rig it finds
 * with GetComponent; every miss gives null.
 */
#include "engine/animation/HumanoidRig.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform* HumanoidRig::Bone(HumanBone bone) const {
    auto found = bones_.find(bone);
    return found == bones_.end() ? nullptr : found->second.Get();
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    const HumanoidRig* rig = GetComponent<HumanoidRig>();
    return rig ? rig->Bone(bone) : nullptr;
}

}  // namespace engine
