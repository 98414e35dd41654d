#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/story/StoryBase.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class NavMeshUtility;

// The base of the market-style chapters (limousine, bedroom, market): a chapter base whose scenes
// keep patrolling security agents.
class StoryMarketBase : public StoryBase {
public:
    enum class AgentAnims {
        Locomotion = 0,
        LookAround = 1,
        EscapeCart01 = 2,
        EscapeCart02 = 3,
        SoundReaction = 4,
        Run = 5,
    };

    // A security agent walking back and forth between its post and the far end of its patrol.
    class SpecialAgent {
    public:
        // Scene values
        engine::Ref<engine::Animator> _anim;  // its object is the agent's body
        engine::Ref<engine::Transform> _pointIdle;
        glm::vec3 _patrolOffset{0.0f, 0.0f, -4.0f};

        engine::Ref<game::NavMeshUtility> _navMeshUtility;
        engine::TweenHandle _tweenLookAround;
        bool _isPatrolling = false;
        glm::vec3 _posPatrol{0.0f};

        void Initialize();
        // Stops patrolling (a leg being walked is finished) and plays the animation.
        void PlayAnim(AgentAnims anim);
        void StartPatrolling();
        void StopPatrolling();
        void WalkBackToIdlePoint(bool patrolOnComplete);
        void RepositionAtMarket();
        void CloseAgent();

        engine::Transform& transform() const;
        glm::vec3 PosIdle() const;
        game::NavMeshUtility* NavMeshUtility() const { return _navMeshUtility.Get(); }

    private:
        void PatrolLeg();
        void LookAround(float to);
    };
};

}  // namespace game
