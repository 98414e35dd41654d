#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class NavMeshUtility;

enum class MysteriousAnims : std::int32_t {
    Locomotion = 0,
    FollowMe = 1,
    PushButton = 2,
    SecretTalk = 3,
    ReadMenu = 4,
    ReadNews = 5,
    Crouch = 6,
    SneakGarbage = 7
};

// On the loaded mysterious man: his walking and his animator, which chapters drive.
class MysteriousManController : public engine::Component {
public:
    // Scene values
    engine::Ref<game::NavMeshUtility> NavMeshUtility;
    engine::Ref<engine::Animator> Animator;

    void PlayAnim(MysteriousAnims anim, float normalizedTransitionDuration = 0.05f);
};

// Kept in a chapter's fields: loads the mysterious man from his resource at a reference pose,
// with items in his hands.
struct MysteriousManSpawner {
    static constexpr const char* kResource = "MysteriousMan";

    // One item he holds on a bone.
    struct MystManItem {
        engine::Prefab _holdedItemTemplate;
        engine::HumanBone _holdedBone = engine::HumanBone::RightHand;
        glm::vec3 _itemLocalPos{0.0f};
        glm::vec3 _itemLocalRot{0.0f};  // Euler degrees
        glm::vec3 _itemLocalScale{1.0f};

        // None when the animator lacks the bone.
        engine::GameObject* SpawnItem(engine::Animator& animator) const;
    };

    bool _isNavActive = true;
    float _navBaseOffset = 0.0f;
    float _navSpeed = 3.5f;
    engine::Ref<engine::Transform> _referenceTransform;
    std::vector<MystManItem> _mystManItems;

    // None without a reference pose (or a resource); callers must check.
    MysteriousManController* Spawn() const;
};

}  // namespace game
