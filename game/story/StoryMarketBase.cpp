/*
 * Moves and animates a market agent, walking through its NavMeshUtility and posing through its
 * Animator. A patrol is a chain of legs: each arrival starts the next while _isPatrolling holds,
 * so clearing the flag ends the chain. Initialize has to run first, because it works out the far
 * end and finds the NavMeshUtility, without which no leg is walked.
 */
#include "game/story/StoryMarketBase.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/story/NavMeshUtility.h"

namespace game {

namespace {
constexpr float kTransition = 0.05f;
constexpr float kLookAroundTime = 0.25f;
constexpr float kTurnBackAt = 0.7f;
constexpr const char* kLookAround = "LookingAround";
}  // namespace

using Agent = StoryMarketBase::SpecialAgent;

void Agent::Initialize() {
    // Worked out once and along world axes: a post at (2, 0, 5) with the offset (0, 0, -4) gives
    // (2, 0, 1), and moving the post later doesn't shift it.
    _posPatrol = PosIdle() + _patrolOffset;
    if (_anim) _navMeshUtility = _anim->gameObject().GetComponent<game::NavMeshUtility>();
}

engine::Transform& Agent::transform() const {
    // Needs _anim. PatrolLeg can rely on it, since _navMeshUtility is found through the same
    // object.
    return _anim->transform();
}

glm::vec3 Agent::PosIdle() const {
    return _pointIdle ? _pointIdle->position() : glm::vec3(0.0f);
}

void Agent::PlayAnim(AgentAnims anim) {
    _isPatrolling = false;
    if (!_anim) return;
    switch (anim) {
        case AgentAnims::Locomotion:
            _anim->CrossFade("Locomotion", kTransition);
            LookAround(engine::Random::Value() > 0.5f ? 1.0f : 0.0f);
            break;
        case AgentAnims::LookAround:
            _anim->CrossFade("Locomotion", kTransition);
            LookAround(1.0f);
            break;
        case AgentAnims::EscapeCart01:
            _anim->CrossFade("animMarket_Agent_EscapeCart01", kTransition);
            break;
        case AgentAnims::EscapeCart02:
            _anim->CrossFade("animMarket_Agent_EscapeCart02", kTransition);
            break;
        case AgentAnims::SoundReaction:
            _anim->CrossFade("animMarket_Agent_SoundReaction", kTransition);
            break;
        case AgentAnims::Run:
            _anim->CrossFade("Run", kTransition);
            break;
    }
}

void Agent::LookAround(float to) {
    // Two live tweens would both write the same parameter.
    if (_tweenLookAround.IsActive()) _tweenLookAround.Kill();
    engine::Animator* animator = _anim.Get();
    _tweenLookAround = engine::Tween::To(
        engine::TweenTarget(*animator), [animator] { return animator->GetFloat(kLookAround); },
        [animator](const float& v) { animator->SetFloat(kLookAround, v); }, to, kLookAroundTime);
}

void Agent::StartPatrolling() {
    _isPatrolling = true;
    PatrolLeg();
}

// Towards the far end unless the agent already stands at or next to it.
void Agent::PatrolLeg() {
    if (!_navMeshUtility) return;
    const glm::vec3 fromEnd = transform().position() - _posPatrol;
    // Not a plain distance: it is the way from the far end along the patrol line, times the length
    // of that line. With a 4 unit patrol it is 16 at the post and 0 at the far end, and passes 0.7
    // at 0.175 units from the far end.
    const float d = glm::dot(PosIdle() - _posPatrol, fromEnd);
    _navMeshUtility->MoveTo(d > kTurnBackAt ? _posPatrol : PosIdle(), [this] {
        if (_isPatrolling) PatrolLeg();
    });
}

void Agent::StopPatrolling() {
    _isPatrolling = false;
    if (!_navMeshUtility) return;
    _navMeshUtility->Stop();
    _navMeshUtility->SetIsNavMeshEnabled(false);
}

void Agent::WalkBackToIdlePoint(bool patrolOnComplete) {
    _isPatrolling = false;
    if (!_navMeshUtility) return;
    _navMeshUtility->MoveTo(PosIdle(), [this, patrolOnComplete] {
        if (!patrolOnComplete) return;
        // Patrolling stays off during the walk back and resumes only on arrival.
        _isPatrolling = true;
        PatrolLeg();
    });
}

void Agent::RepositionAtMarket() {
    // Switches the nav mesh off before the body is placed at the post, and this method leaves it
    // off.
    StopPatrolling();
    if (_anim && _pointIdle)
        transform().SetPositionAndRotation(_pointIdle->position(), _pointIdle->rotation());
    PlayAnim(AgentAnims::Locomotion);
}

void Agent::CloseAgent() {
    // Comes while the body is still active, and also clears _isPatrolling so no further leg
    // starts.
    PlayAnim(AgentAnims::Locomotion);
    if (_navMeshUtility) _navMeshUtility->SetIsNavMeshEnabled(false);
    if (_anim) _anim->gameObject().SetActive(false);
}

}  // namespace game
