#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <map>

namespace engine {

// Which transforms of a character model are its humanoid bones. A character's content declares
// them on the object that carries its animator; Animator::GetBoneTransform reads them.
class HumanoidRig : public Component {
public:
    void SetBone(HumanBone bone, Transform& transform) { bones_[bone] = &transform; }
    // None when the rig doesn't declare that bone or the bone's object is gone.
    Transform* Bone(HumanBone bone) const;

private:
    std::map<HumanBone, Ref<Transform>> bones_;
};

}  // namespace engine
