#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"
#include "game/story/Character.h"
#include "game/story/CharacterType.h"
#include "game/story/CustomAnimationState.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// What the body's blend animation is asked to do (announced, nothing listens).
enum class BodyBlendAnim : std::int32_t { MugRemove = 0 };

// The card effects on the character: each look change staged (a close-up, a delay, particles)
// when a card is bought, or applied at once when a scene restores it; props and poses for the
// chapters; and the choice of body type with its saved keys.
class CharacterCardMechanics : public ScriptBase {
public:
    // Scene values
    std::vector<Character> _characters;

    static constexpr float kShotDuration = 1.5f;
    static constexpr float kSparkleAfter = 1.0f;  // level time before which looks change quietly

    // The saved "ActiveCharacterType", MainMale when none was chosen.
    static CharacterType ActiveCharacterType();
    static void SetActiveCharacterType(CharacterType type);
    static bool IsBodyTypeSelected();
    static void SetIsBodyTypeSelected(bool selected);

    // The active body's pieces; a saved type without a body here falls back to the default
    // body and is saved again. None when the scene has no bodies.
    Character* ActiveCharacter();
    glm::vec3 HairOffsetForHairParticle() const { return {0.0f, 0.15f, -0.2f}; }
    glm::vec3 BeardOffsetForHairParticle() const { return {0.0f, 0.0f, -0.2f}; }

    void ChangeCharacter(CharacterType type);
    void SetBald();
    void RecoverLastHair();
    void RecoverLastShoes();
    void SuitUpImmediate();
    void WearDefaultClothesImmediate();
    void WearAlienClothesImmediate();
    void WearSwimsuitImmediate();
    void StunEffect(float delay, float duration);
    void ActivateObject(engine::GameObject* object, float duration);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void HairCut(bool immediate);
    void BeardCut(bool immediate);
    void HairChange1(bool immediate);
    void HairRed();
    void TakeShoe1(bool immediate);
    void WearCasualPants(bool immediate);
    void WearCasualShirt(bool immediate);
    void ClearDirt(bool immediate);
    void SuitUp(bool immediate);
    void TakeAccesory(bool immediate);
    void CharacterParentSet(engine::Transform* parent);
    void MoneyObjectSetActive(bool visible);
    void RingSetActive(bool visible);
    void FlowersSetActive(bool visible);
    void CustomAnimatorState(CustomAnimationState state);
    void CharacterChanged(CharacterType type);
    void WearSwimsuit();
    void CloseHair();
    void WearDefaultClothes();
    void WearAlienBody();

    void PlayParticle();
    void Shot(engine::HumanBone bone, float fov, glm::vec3 offset = glm::vec3(0.0f));
    void MessyHair(Character& character);

    void Staged(engine::HumanBone bone, float fov, glm::vec3 offset, float delay,
                std::function<void()> change);
    engine::Routine Later(float delay, std::function<void()> change);
    void WearCasualClothes(Character& character);
    engine::Routine CleanDirt();
    engine::Routine ShowLater(engine::Ref<engine::GameObject> object, float delay, bool visible);
    engine::Routine RingBox();
    engine::Routine Stun(float delay, float duration);
    engine::Routine PopIn(engine::Ref<engine::GameObject> object, float duration);
    engine::Routine SuitShoesAtFrameEnd();
    engine::Routine BaldAtFrameEnd();

    std::map<CharacterType, Character*> _dictChars;
    engine::RoutineHandle ringRoutine_;
};

}  // namespace game
