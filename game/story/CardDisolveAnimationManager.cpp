/*
 * Answers the dissolve event by flying a copy of the card's spawn prefab from the card to its end
 * point. The start is worked out through the board and scene cameras; the end is a bone of the
 * character or a spot from the map that OnStart fills. Both are resolved before anything is
 * spawned, so a missing camera, bone or spot leaves only a warning. The copy then lives on its
 * tweens alone, and the last one destroys it.
 */
#include "game/story/CardDisolveAnimationManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/economy/GridCamera.h"
#include "game/shell/SceneCamera.h"
#include "game/story/CardObject.h"
#include "game/story/CharacterBlendAnimationManager.h"

namespace game {

namespace {

constexpr float kDepthBehindBoard = 8.5f;
constexpr float kLift = 0.2f;
constexpr float kGrowScale = 0.5f;
constexpr float kGrowTime = 0.2f;
constexpr float kFlyDelay = 0.3f;
constexpr float kFlyTime = 0.5f;
constexpr float kArrivedScale = 0.15f;
constexpr float kRemoveDelay = 0.1f;

// Empty when there is no character animator or it has no such bone, which makes OnCardDissolve
// give up instead of flying to a wrong place.
std::optional<glm::vec3> BonePosition(engine::HumanBone bone) {
    engine::Animator* animator = CardDisolveAnimationManager::playerAnimator();
    engine::Transform* t = animator ? animator->GetBoneTransform(bone) : nullptr;
    if (!t) return std::nullopt;
    return t->position();
}

}  // namespace

engine::Animator* CardDisolveAnimationManager::playerAnimator() {
    return CharacterBlendAnimationManager::CharacterAnimator();
}

void CardDisolveAnimationManager::OnEnable() {
    AddEvent<&CardDisolveAnimationManager::OnCardDissolve>(EventName::SpawnObjectOnCardDissolve);
}

void CardDisolveAnimationManager::OnStart() {
    // When two entries share a name, the later one wins.
    for (const EndPoint& point : endPoints)
        endPointDictionary[point.endPointName] = point.endPointTransform;
    endPoints.clear();
}

std::optional<glm::vec3> CardDisolveAnimationManager::EndPointOf(EndPoints point) const {
    using engine::HumanBone;
    switch (point) {
        case EndPoints::OnShoe: {
            const auto right = BonePosition(HumanBone::RightFoot);
            const auto left = BonePosition(HumanBone::LeftFoot);
            if (!right || !left) return std::nullopt;
            // The midpoint between the feet: x of -0.1 and 0.3 gives 0.1.
            return (*right + *left) * 0.5f;
        }
        case EndPoints::OnHair: {
            engine::Animator* animator = playerAnimator();
            engine::Transform* head =
                animator ? animator->GetBoneTransform(HumanBone::Head) : nullptr;
            engine::Transform* target = head ? head->Find("HairTarget") : nullptr;
            if (!target) return std::nullopt;
            return target->position();
        }
        case EndPoints::OnBody:
            return BonePosition(HumanBone::Spine);
        case EndPoints::OnCharacterHand:
            return BonePosition(HumanBone::RightIndexDistal);
        case EndPoints::OnBeardPos:
            return BonePosition(HumanBone::Head);
        // Every other value must have been marked in the scene; an entry whose transform is null
        // counts as missing.
        default: {
            const auto found = endPointDictionary.find(point);
            if (found == endPointDictionary.end() || !found->second) return std::nullopt;
            return found->second->position();
        }
    }
}

// The card's place on the board, seen through the scene camera well behind the board.
std::optional<glm::vec3> CardDisolveAnimationManager::Origin(const CardObject& card) const {
    engine::Camera* board = GridCamera::main();
    engine::Camera* scene = SceneCamera::main();
    if (!board || !scene) return std::nullopt;
    glm::vec3 viewport = board->WorldToViewportPoint(card.transform().position());
    // Viewport x and y keep the card's place on the screen while z is the distance from the
    // camera: a card 10 units away is placed at 1.5.
    viewport.z -= kDepthBehindBoard;
    return scene->ViewportToWorldPoint(viewport) + glm::vec3(0.0f, kLift, 0.0f);
}

void CardDisolveAnimationManager::OnCardDissolve(CardObject* card) {
    if (!card || !card->CardSpawnObject) return;
    const auto origin = Origin(*card);
    const auto end = EndPointOf(card->endPoints);
    if (!origin || !end) {
        engine::Log::Warning("Card {} has nowhere to fly its object to ({})", card->taskName,
                             engine::EnumToString(card->endPoints));
        return;
    }
    engine::GameObject& flying =
        engine::Instantiate(card->CardSpawnObject, *origin, glm::quat(1, 0, 0, 0));
    engine::Transform& t = flying.transform();
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(t, kGrowScale, kGrowTime);
    // The end is a fixed position, so the object doesn't follow a character who moves meanwhile.
    // Growing ends at 0.2 s, the flight runs from 0.3 to 0.8 s, and removal comes at about 0.9 s.
    engine::Tweens::Move(t, *end, kFlyTime).SetDelay(kFlyDelay);
    engine::Tweens::Scale(t, kArrivedScale, kFlyTime).SetDelay(kFlyDelay).OnComplete([&t] {
        // Kill comes before the new sequence, which has the same target and would otherwise be
        // killed too.
        engine::Tweens::Kill(t);
        engine::Sequence::Create()
            .AppendInterval(kRemoveDelay)
            .AppendCallback([&t] { engine::Destroy(t.gameObject()); })
            .SetTarget(t);
    });
}

}  // namespace game
