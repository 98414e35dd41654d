#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>

namespace engine {
class Animator;
class Camera;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MetaSceneNPC;

// A usable object of the meta house (television, heater, bed, couch, clothes to fold, shower):
// tapped while the player stands close, it brings the player into place, plays a pose and begins
// a home activity that lasts until the player walks or taps elsewhere. The resident uses it
// through the same steps.
class ClickableObjects : public ScriptBase {
public:
    enum class ClickableObjectTypes {
        Undefined = -1,
        Cat = 0,
        TrashCan = 1,
        FindWallet = 2,
        TV = 3,
        Heater = 4,
        Bed = 5,
        Couch = 6,
        FoldDress = 7,
        Shower = 8,
    };

    // Scene values
    ClickableObjectTypes _clickableObjectType = ClickableObjectTypes::Undefined;
    bool _isCardboardBoxBed = false;
    engine::Ref<engine::Collider> _colliderRaycast;
    engine::Ref<engine::GameObject> _clickMeIndicator;
    float _activationDistance = 2.5f;
    int _layerMask = 1 << 14;

    static constexpr float kRayLength = 250.0f;
    static constexpr float kBlockedAtStart = 2.0f;
    static constexpr float kWalkingSpeed = 0.2f;
    static constexpr float kSettleSpeed = 1.0f;  // units per second
    static constexpr int kIndicatorLayer = 4;
    static constexpr const char* kRangeName = "ClickMeObjectActivationRange";

    ClickableObjectTypes ClickableObjectType() const { return _clickableObjectType; }
    bool IsUsingByPlayer() const;
    bool IsUsingByNPC() const { return static_cast<bool>(_npcUsingThis); }
    bool IsPlayerMoving() const;
    bool IsPlayerInRange() const;
    glm::vec3 LookAtTransform() const;
    glm::vec3 NormDirToTarget() const;
    bool IsRaycastHit(float length);
    std::optional<engine::RaycastHit> GetRaycastHit(float length) const;
    int layerMask() const { return _layerMask; }
    engine::Camera* mainCam() const { return _mainCam.Get(); }

    void OnActionTriggered();
    void OnUsedByNPC(MetaSceneNPC* npc);
    void OnNPCStoppedToUse();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    using Arrival = std::function<void()>;

    engine::Routine Activity();
    engine::Routine Unblock();
    void OnDecidedToUseThisMinigame();
    void ComeCloserBeforeStartingAction(glm::vec3 target, Arrival onComplete);
    engine::Routine ResidentWalk(glm::vec3 target, Arrival onComplete);
    void SettleToMiniGame(glm::vec3 offset, Arrival onComplete, bool isInstant);
    engine::Routine SettleInstantly(Arrival onComplete);
    void Begin();
    // The user turns to look at the object over the given time.
    void FaceObject(float duration);
    void RotateUserTo(const glm::quat& rotation, float duration);
    void CrossFade(std::string_view state, float transition);
    glm::vec3 Horizontal(const glm::vec3& point) const;
    bool IsUser(const engine::Transform* user) const;

    void OnMiniGameStopped(ClickableObjects* activity);
    void OnStatsWindowShown() { _isBlocked = true; }
    void OnStatsWindowHidden() { _isBlocked = false; }

    engine::Ref<engine::Camera> _mainCam;
    bool _isBlocked = true;
    std::optional<engine::RaycastHit> _hit;
    engine::Ref<MetaSceneNPC> _npcUsingThis;
    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<engine::Animator> _playerAnimator;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Animator> _targetAnimator;
};

}  // namespace game
