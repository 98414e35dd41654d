/*
 * Changes the look, props and body type of the character in answer to bus events. OnCreate builds
 * a map from body type to the entries of _characters, and OnEnable binds the event handlers. A
 * typical handler asks ActiveCharacter for the body named by the saved type, then either applies
 * the change in the same call or passes it to Staged, which moves the camera and runs the change
 * after a delay. The longer effects are coroutines that wait between steps. ChangeCharacter
 * switches bodies by saving the new type, dressing its body and undressing the others.
 */
#include "game/story/CharacterCardMechanics.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/DeferredPart.h"
#include "engine/tween/Tweens.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/TweenExtensions.h"
#include "game/shell/CustomCamera.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/StoryBase.h"

namespace game {

using engine::HumanBone;

// Saved keys -------------------------------------------------------------------------------

CharacterType CharacterCardMechanics::ActiveCharacterType() {
    // The enum is stored as a number, so renumbering CharacterType would change what existing
    // saves mean. The cast checks nothing; ActiveCharacter deals with a value that has no body
    // here.
    return static_cast<CharacterType>(engine::PrefsStore::GetInt(SaveKeys::ActiveCharacterType, 0));
}

void CharacterCardMechanics::SetActiveCharacterType(CharacterType type) {
    engine::PrefsStore::SetInt(SaveKeys::ActiveCharacterType, static_cast<int>(type));
}

bool CharacterCardMechanics::IsBodyTypeSelected() {
    // Only a stored 1 counts as selected; a missing key reads as 0.
    return engine::PrefsStore::GetInt(SaveKeys::IsBodyTypeSelected, 0) == 1;
}

void CharacterCardMechanics::SetIsBodyTypeSelected(bool selected) {
    engine::PrefsStore::SetInt(SaveKeys::IsBodyTypeSelected, selected ? 1 : 0);
}

// Reads the saved type on every call, so a change of body takes effect at the next call. With no
// bodies the saved type is left untouched. With an unmatched type MainMale is saved, and if that
// body is absent too, the first map entry is returned, which is the one with the lowest enum
// value.
Character* CharacterCardMechanics::ActiveCharacter() {
    const CharacterType type = ActiveCharacterType();
    if (auto it = _dictChars.find(type); it != _dictChars.end()) return it->second;
    if (_dictChars.empty()) return nullptr;
    engine::Log::Warning("No character of type {}; the default body is used",
                         engine::EnumName(type));
    SetActiveCharacterType(CharacterType::MainMale);
    auto fallback = _dictChars.find(CharacterType::MainMale);
    return fallback != _dictChars.end() ? fallback->second : _dictChars.begin()->second;
}

// Life ------------------------------------------------------------------------------------------

void CharacterCardMechanics::OnCreate() {
    // The map holds pointers into _characters, so the vector must not grow, shrink or be reordered
    // after this loop. The first body of a type wins; a later one of the same type gets no map
    // entry.
    for (Character& character : _characters) {
        if (_dictChars.contains(character._characterType)) {
            const std::string text = fmt::format("Character dictionary already contains {}!!",
                                                 engine::EnumName(character._characterType));
            engine::Log::Info("{}", text);
            engine::Log::Warning("{}", text);
            continue;
        }
        _dictChars[character._characterType] = &character;
    }
    // Comes after the loop because ChangeCharacter checks the type against the finished map. A
    // saved MainMale skips this step and gets its defaults in OnStart.
    if (ActiveCharacterType() != CharacterType::MainMale) ChangeCharacter(ActiveCharacterType());
}

void CharacterCardMechanics::OnStart() {
    if (Character* active = ActiveCharacter()) active->WearDefaults(true);
}

void CharacterCardMechanics::OnEnable() {
    AddEvent<&CharacterCardMechanics::HairCut>(EventName::HairCut);
    AddEvent<&CharacterCardMechanics::BeardCut>(EventName::BeardCut);
    AddEvent<&CharacterCardMechanics::HairChange1>(EventName::HairChange1);
    AddEvent<&CharacterCardMechanics::HairRed>(EventName::HairRed);
    AddEvent<&CharacterCardMechanics::TakeShoe1>(EventName::TakeShoe1);
    AddEvent<&CharacterCardMechanics::WearCasualPants>(EventName::WearCasualPants);
    AddEvent<&CharacterCardMechanics::WearCasualShirt>(EventName::WearCasualShirt);
    AddEvent<&CharacterCardMechanics::ClearDirt>(EventName::ClearDirt);
    AddEvent<&CharacterCardMechanics::SuitUp>(EventName::SuitUp);
    AddEvent<&CharacterCardMechanics::TakeAccesory>(EventName::TakeAccesory);
    AddEvent<&CharacterCardMechanics::CharacterParentSet>(EventName::CharacterParentSet);
    AddEvent<&CharacterCardMechanics::MoneyObjectSetActive>(EventName::MoneyObjectSetActive);
    AddEvent<&CharacterCardMechanics::RingSetActive>(EventName::RingSetActive);
    AddEvent<&CharacterCardMechanics::FlowersSetActive>(EventName::FlowersSetActive);
    AddEvent<&CharacterCardMechanics::CustomAnimatorState>(EventName::CustomAnimatorState);
    AddEvent<&CharacterCardMechanics::CharacterChanged>(EventName::CharacterChanged);
    AddEvent<&CharacterCardMechanics::WearSwimsuit>(EventName::WearSwimsuit);
    AddEvent<&CharacterCardMechanics::CloseHair>(EventName::CloseHair);
    AddEvent<&CharacterCardMechanics::WearDefaultClothes>(EventName::WearDefaultClothes);
    AddEvent<&CharacterCardMechanics::WearAlienBody>(EventName::WearAlienBody);
}

// Staging -------------------------------------------------------------------------------------

void CharacterCardMechanics::Shot(HumanBone bone, float fov, glm::vec3 offset) {
    CustomCamera::SetCamera(bone, offset, fov, kShotDuration);
}

// The comparison is strict: at a level time of exactly 1.0 nothing plays, at 1.1 the effect does.
// Looks restored as a level opens therefore change without sparkle.
void CharacterCardMechanics::PlayParticle() {
    Character* active = ActiveCharacter();
    if (active && active->_particleSurrounding && StoryBase::LevelTime() > kSparkleAfter)
        active->_particleSurrounding->Play();
}

// The function is taken by value so that the coroutine frame owns it during the wait; a reference
// to the caller's temporary would dangle by the time it is called.
engine::Routine CharacterCardMechanics::Later(float delay, std::function<void()> change) {
    co_await engine::Wait(delay);
    change();
}

// The camera move starts at once and the change follows after delay seconds. The lambdas passed in
// capture the Character pointer, so the change lands on the body that was active when the handler
// ran, even if another is chosen during the wait.
void CharacterCardMechanics::Staged(HumanBone bone, float fov, glm::vec3 offset, float delay,
                                    std::function<void()> change) {
    Shot(bone, fov, offset);
    StartRoutine(Later(delay, std::move(change)));
}

// Only MessyWithExtras and Undefined hair become Messy. A later style is kept, so a hair cut that
// arrives when the character already has Stylish hair does not undo it.
void CharacterCardMechanics::MessyHair(Character& character) {
    if (character.CurrentHairType != CharacterHairType::MessyWithExtras &&
        character.CurrentHairType != CharacterHairType::Undefined)
        return;
    character.WearHair(CharacterHairType::Messy, false);
}

// Looks ---------------------------------------------------------------------------------------

void CharacterCardMechanics::HairCut(bool immediate) {
    Character* c = ActiveCharacter();
    if (!c) return;
    if (immediate) return MessyHair(*c);
    Staged(HumanBone::Spine, 35.0f, {}, 0.6f, [this, c] {
        c->PlayParticleHair(HairOffsetForHairParticle());
        MessyHair(*c);
        PlayParticle();
    });
}

void CharacterCardMechanics::BeardCut(bool immediate) {
    Character* c = ActiveCharacter();
    if (!c) return;
    if (immediate) return c->WearBeard(CharacterBeardType::CloseShaved);
    Staged(HumanBone::Spine, 45.0f, {}, 0.5f, [this, c] {
        c->WearBeard(CharacterBeardType::CloseShaved);
        c->PlayParticleHair(BeardOffsetForHairParticle());
        PlayParticle();
    });
}

void CharacterCardMechanics::HairChange1(bool immediate) {
    Character* c = ActiveCharacter();
    if (!c) return;
    if (immediate) return c->WearHair(CharacterHairType::Stylish, false);
    Staged(HumanBone::Spine, 45.0f, {}, 0.5f, [this, c] {
        c->WearHair(CharacterHairType::Stylish, false);
        c->PlayParticleHair(HairOffsetForHairParticle());
        PlayParticle();
    });
}

// Takes no immediate flag: the hair changes within the call, and the close-up starts after it
// instead of leading up to it.
void CharacterCardMechanics::HairRed() {
    Character* c = ActiveCharacter();
    if (!c) return;
    c->WearHair(CharacterHairType::StylishRed, false);
    PlayParticle();
    Shot(HumanBone::Spine, 45.0f);
}

void CharacterCardMechanics::TakeShoe1(bool immediate) {
    Character* c = ActiveCharacter();
    if (!c) return;
    // Tested before the immediate flag, so that with a swimsuit on neither path puts casual shoes
    // on the feet.
    if (c->CurrentClothType == CharacterClothType::Swimsuit)
        return c->WearShoes(CharacterShoeType::Undefined, true);
    if (immediate) return c->WearShoes(CharacterShoeType::CasualShoes, false);
    engine::GameObject* shoes = c->GetCasualShoes();
    // The shot follows the shoe object instead of a bone, which is why this handler calls
    // SetCamera and Later itself and does not use Staged. Without a shoe object the target is null
    // and the shoes are still put on after 0.75 seconds.
    CustomCamera::SetCamera(shoes ? &shoes->transform() : nullptr, {0.0f, -0.15f, 0.0f}, 35.0f,
                            kShotDuration);
    StartRoutine(Later(0.75f, [c] { c->WearShoes(CharacterShoeType::CasualShoes, false); }));
}

void CharacterCardMechanics::WearCasualPants(bool immediate) {
    Character* c = ActiveCharacter();
    if (!c) return;
    if (immediate) return c->WearPants(CharacterPantsType::Casual);
    Staged(HumanBone::Hips, 45.0f, {0.0f, -0.5f, 0.0f}, 0.5f, [this, c] {
        c->WearPants(CharacterPantsType::Casual);
        PlayParticle();
    });
}

// The shirt brings the casual trousers with it. When staged, both parts start their own routine
// with the same 0.5 second delay, and the Spine shot is requested after the Hips shot.
void CharacterCardMechanics::WearCasualShirt(bool immediate) {
    WearCasualPants(immediate);
    Character* c = ActiveCharacter();
    if (!c) return;
    if (immediate)
        return Character::SetSlot(c->_clothes, CharacterClothType::CasualClothes),
               void(c->CurrentClothType = CharacterClothType::CasualClothes);
    Staged(HumanBone::Spine, 45.0f, {}, 0.5f, [this, c] {
        WearCasualClothes(*c);
        PlayParticle();
    });
}

// The shirt leaves the trousers as they are.
void CharacterCardMechanics::WearCasualClothes(Character& character) {
    Character::SetSlot(character._clothes, CharacterClothType::CasualClothes);
    // SetSlot is static and sees only the slot list, so the current type has to be recorded by
    // hand. TakeShoe1 reads this field; a stale Swimsuit value would keep the shoes off.
    character.CurrentClothType = CharacterClothType::CasualClothes;
}

void CharacterCardMechanics::ClearDirt(bool immediate) {
    Character* c = ActiveCharacter();
    if (!c) return;
    if (!immediate) {
        StartRoutine(CleanDirt());
        return;
    }
    if (c->_dirtBody) c->_dirtBody->SetActive(false);
}

// Counted from the start, dust and sponge appear at 0.25 seconds, the dirt mesh starts to fade at
// 1.5, the dirt body is hidden at 2.5 and the sponge at 4.5. The body found at the start is used
// throughout, so the pieces switched on and off belong to the same character.
engine::Routine CharacterCardMechanics::CleanDirt() {
    Character* c = ActiveCharacter();
    engine::SkinnedMeshRenderer* dirt =
        c && c->_dirtBody ? c->_dirtBody->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)
                          : nullptr;
    Shot(HumanBone::Spine, 45.0f);
    InvokeEvent(EventName::BodyBlendAnimations, BodyBlendAnim::MugRemove);
    co_await engine::Wait(0.25f);
    if (c && c->_particleDust) c->_particleDust->SetActive(true);
    if (c && c->_sponge) c->_sponge->SetActive(true);
    co_await engine::Wait(1.25f);
    // The one-second blend matches the wait after it, so the dirt body is switched off only when
    // the blend shape has had time to reach 100.
    if (dirt) TweenExtensions::DOBlendShape(*dirt, 0, 100.0f, 1.0f, engine::Ease::Linear);
    co_await engine::Wait(1.0f);
    if (c && c->_dirtBody) c->_dirtBody->SetActive(false);
    co_await engine::Wait(2.0f);
    if (c && c->_sponge) c->_sponge->SetActive(false);
}

void CharacterCardMechanics::SuitUp(bool immediate) {
    Character* c = ActiveCharacter();
    if (!c) return;
    if (immediate) return SuitUpImmediate();
    Staged(HumanBone::Spine, 45.0f, {}, 0.75f, [c] {
        c->WearClothes(CharacterClothType::Suit);
        c->WearShoes(CharacterShoeType::SuitShoes, false);
    });
}

void CharacterCardMechanics::SuitUpImmediate() {
    Character* c = ActiveCharacter();
    if (!c) return;
    c->WearClothes(CharacterClothType::Suit);
    // The shoes wait for the end of the frame so that the suit pair replaces any shoes other
    // handlers put on earlier in the same frame, such as the casual pair from TakeShoe1.
    StartRoutine(SuitShoesAtFrameEnd());
}

engine::Routine CharacterCardMechanics::SuitShoesAtFrameEnd() {
    co_await engine::EndOfFrame();
    // Looked up again after the wait, so the shoes go to whichever body is active at the end of
    // the frame.
    if (Character* c = ActiveCharacter()) c->WearShoes(CharacterShoeType::SuitShoes, false);
}

void CharacterCardMechanics::TakeAccesory(bool immediate) {
    Character* c = ActiveCharacter();
    if (!c) return;
    if (immediate) {
        for (auto* piece : {c->_sunGlasses.Get(), c->_goldenWatch.Get()}) {
            if (!piece) continue;
            // ActivateObject starts its pieces from scale zero, so the instant path sets full size
            // itself instead of relying on a tween having finished.
            piece->transform().SetLocalScale(glm::vec3(1.0f));
            piece->SetActive(true);
        }
        return;
    }
    Staged(HumanBone::Spine, 45.0f, {}, 0.75f, [this, c] {
        ActivateObject(c->_sunGlasses.Get(), 0.2f);
        ActivateObject(c->_goldenWatch.Get(), 0.2f);
    });
}

// The scale is set to zero before the object is activated; the other way round it could show at
// full size before growing. The tween ends at scale 1, whatever scale the object had before.
void CharacterCardMechanics::ActivateObject(engine::GameObject* object, float duration) {
    if (!object) return;
    object->transform().SetLocalScale(glm::vec3(0.0f));
    object->SetActive(true);
    engine::Tweens::Scale(object->transform(), 1.0f, duration);
}

// Props and poses -------------------------------------------------------------------------------

void CharacterCardMechanics::CharacterParentSet(engine::Transform* parent) {
    // The agent is switched off before the parent changes, because an enabled agent goes on
    // steering the transform and would work against the new parent.
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    transform().SetParent(parent, true);
    // The rotation is local, so after one second the character stands at 90 degrees about y
    // relative to the new parent, not to the world.
    engine::Tweens::LocalRotate(transform(), {0.0f, 90.0f, 0.0f}, 1.0f);
}

// The reference is tested after the delay, so an empty prop slot is harmless. Requests do not
// cancel each other, but equal delays keep their order: shown at 0 and hidden at 0.3, a prop
// appears at 0.6 and goes at 0.9.
engine::Routine CharacterCardMechanics::ShowLater(engine::Ref<engine::GameObject> object,
                                                  float delay, bool visible) {
    co_await engine::Wait(delay);
    if (object) object->SetActive(visible);
}

void CharacterCardMechanics::MoneyObjectSetActive(bool visible) {
    if (Character* c = ActiveCharacter()) StartRoutine(ShowLater(c->_moneyBanknote, 0.6f, visible));
}

void CharacterCardMechanics::FlowersSetActive(bool visible) {
    if (Character* c = ActiveCharacter()) StartRoutine(ShowLater(c->_flowers, 0.6f, visible));
}

void CharacterCardMechanics::RingSetActive(bool visible) {
    Character* c = ActiveCharacter();
    if (!c) return;
    // Switching the ring off also cancels a pending switch on.
    if (ringRoutine_) StopRoutine(ringRoutine_);
    // Cleared before a new start, so the handle never refers to the routine just stopped.
    ringRoutine_ = {};
    if (visible) {
        ringRoutine_ = StartRoutine(RingBox());
        return;
    }
    if (c->_ringBoxClosed) c->_ringBoxClosed->SetActive(false);
    if (c->_ringBoxOpen) c->_ringBoxOpen->SetActive(false);
}

// The closed box appears after 0.6 seconds and gives way to the open one at 3.35. The active body
// is looked up after each wait.
engine::Routine CharacterCardMechanics::RingBox() {
    co_await engine::Wait(0.6f);
    if (Character* c = ActiveCharacter(); c && c->_ringBoxClosed)
        c->_ringBoxClosed->SetActive(true);
    co_await engine::Wait(2.75f);
    if (Character* c = ActiveCharacter()) {
        // The open box is shown before the closed one is hidden, with no wait between them, so the
        // hand is not empty for a frame.
        if (c->_ringBoxOpen) c->_ringBoxOpen->SetActive(true);
        if (c->_ringBoxClosed) c->_ringBoxClosed->SetActive(false);
    }
    // Marks the sequence as finished, so that the next RingSetActive does not try to stop a
    // routine that has already ended.
    ringRoutine_ = {};
}

void CharacterCardMechanics::CustomAnimatorState(CustomAnimationState state) {
    // The enumerator's name is used as the animator state's name, so renaming one without the
    // other breaks the transition.
    if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
        animator->CrossFade(engine::EnumName(state), 0.1f, 0);
    else
        engine::Log::Warning("No character animator for {}", engine::EnumName(state));
    // Runs with or without an animator: the stun particles start at 0.25 seconds and the loop is
    // told to stop at 1.75.
    if (state == CustomAnimationState::GetHit) StunEffect(0.25f, 1.5f);
}

void CharacterCardMechanics::StunEffect(float delay, float duration) {
    StartRoutine(Stun(delay, duration));
}

engine::Routine CharacterCardMechanics::Stun(float delay, float duration) {
    co_await engine::Wait(delay);
    Character* c = ActiveCharacter();
    if (!c) co_return;
    if (c->_particleStunLoop) c->_particleStunLoop->Play();
    if (c->_particleStunExplosion) c->_particleStunExplosion->Play();
    co_await engine::Wait(duration);
    // StopEmitting ends the supply of new particles and lets those already in the air live out
    // their time.
    if (Character* now = ActiveCharacter(); now && now->_particleStunLoop)
        now->_particleStunLoop->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

// Body type -----------------------------------------------------------------------------------

void CharacterCardMechanics::CharacterChanged(CharacterType type) {
    // Set here and not in ChangeCharacter, because OnCreate also calls that method to restore a
    // saved body, which is not a fresh choice.
    SetIsBodyTypeSelected(true);
    ChangeCharacter(type);
}

void CharacterCardMechanics::ChangeCharacter(CharacterType type) {
    // A body still waiting to be built is built before it is shown or undressed.
    engine::DeferredPart::BuildParts(gameObject());
    // The replacement happens before the type is saved, so a type without a body is not written to
    // the prefs. With an empty map the check is skipped and the type is saved as given.
    if (!_dictChars.empty() && !_dictChars.contains(type)) {
        engine::Log::Warning("No character of type {}; the default body is used",
                             engine::EnumName(type));
        type = CharacterType::MainMale;
    }
    SetActiveCharacterType(type);
    for (Character& character : _characters) {
        if (character._characterType == type) {
            character.WearDefaults(true);
            continue;
        }
        // The bodies not chosen lose their defaults first and then have hair, shoes, beard and
        // clothes each set to Undefined, which also removes pieces put on by cards since.
        if (character._goldenWatch) character._goldenWatch->SetActive(false);
        character.WearDefaults(false);
        character.WearHair(CharacterHairType::Undefined, false);
        character.WearShoes(CharacterShoeType::Undefined, false);
        character.WearBeard(CharacterBeardType::Undefined);
        character.WearClothes(CharacterClothType::Undefined);
    }
}

// Outfits for chapters --------------------------------------------------------------------------

void CharacterCardMechanics::WearSwimsuit() {
    WearSwimsuitImmediate();
}

void CharacterCardMechanics::WearSwimsuitImmediate() {
    Character* c = ActiveCharacter();
    if (!c) return;
    // A swimsuit goes with bare feet; TakeShoe1 keeps to the same rule for as long as
    // CurrentClothType is Swimsuit.
    c->WearShoes(CharacterShoeType::Undefined, false);
    c->WearClothes(CharacterClothType::Swimsuit);
}

void CharacterCardMechanics::CloseHair() {
    if (Character* c = ActiveCharacter()) c->WearHair(CharacterHairType::Undefined, true);
}

void CharacterCardMechanics::WearDefaultClothes() {
    WearDefaultClothesImmediate();
}

void CharacterCardMechanics::WearDefaultClothesImmediate() {
    if (Character* c = ActiveCharacter()) c->WearDefaults(true);
}

void CharacterCardMechanics::WearAlienBody() {
    WearAlienClothesImmediate();
}

void CharacterCardMechanics::WearAlienClothesImmediate() {
    Character* c = ActiveCharacter();
    if (!c) return;
    c->WearClothes(CharacterClothType::Alien);
    c->WearShoes(CharacterShoeType::Undefined, true);
    c->WearHair(CharacterHairType::Undefined, true);
}

// Waits for the end of the frame so that hair put on by other calls during the same frame is
// removed as well.
void CharacterCardMechanics::SetBald() {
    StartRoutine(BaldAtFrameEnd());
}

engine::Routine CharacterCardMechanics::BaldAtFrameEnd() {
    co_await engine::EndOfFrame();
    if (Character* c = ActiveCharacter()) c->WearHair(CharacterHairType::Undefined, true);
}

// Shows the hair recorded in CurrentHairType without altering the record, so it depends on
// whatever hid the hair having left that field alone.
void CharacterCardMechanics::RecoverLastHair() {
    if (Character* c = ActiveCharacter()) Character::SetSlot(c->_hairs, c->CurrentHairType);
}

// Puts on the casual pair, whatever was worn before.
void CharacterCardMechanics::RecoverLastShoes() {
    if (Character* c = ActiveCharacter()) c->WearShoes(CharacterShoeType::CasualShoes, false);
}

}  // namespace game
