/*
 * Chooses which character object is shown and hands animation, position and cameras from the old
 * one to the new. The choice lives in one per-run Selection that both classes reach through Run.
 * CharSelector records its first child there in OnCreate, which must happen before
 * CharacterSetter's OnStart copies it into slot 0 and shows the starting character.
 */
#include "game/story/CharacterSetter.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Singleton.h"

namespace game {
namespace {

struct Selection {
    engine::Ref<engine::GameObject> beginCharacter;
    engine::Ref<engine::GameObject> currentChar;
    bool characterOptionClicked = false;
};

Selection& Run() {
    return PerRun<Selection>();
}

}  // namespace

engine::GameObject* CharSelector::BeginCharacter() {
    return Run().beginCharacter.Get();
}

void CharSelector::SetSelectedCharacter(int index) {
    engine::PrefsStore::SetInt(SaveKeys::LastSelectedCharacter, index);
}

int CharSelector::GetSelectedCharacter() {
    return engine::PrefsStore::GetInt(SaveKeys::LastSelectedCharacter, 0);
}

void CharSelector::OnCreate() {
    // Without children nothing is recorded, and an earlier beginCharacter stays in place.
    if (transform().childCount() == 0) return;
    engine::GameObject& first = transform().GetChild(0)->gameObject();
    Run().beginCharacter = &first;
    first.SetActive(true);
}

CharacterSetter* CharacterSetter::Instance() {
    return InstanceOf<CharacterSetter>().Get();
}

engine::GameObject* CharacterSetter::CurrentChar() {
    return Run().currentChar.Get();
}

bool CharacterSetter::CharacterOptionClicked() {
    return Run().characterOptionClicked;
}

void CharacterSetter::OnCreate() {
    // The newest setter wins: an older one is destroyed before this one takes its place.
    if (CharacterSetter* other = Instance(); other && other != this) engine::Destroy(*other);
    InstanceOf<CharacterSetter>() = this;
}

void CharacterSetter::OnStart() {
    if (!characters.empty()) characters[0] = CharSelector::BeginCharacter();
    // Cleared so that the first SetCharacter has no predecessor to hide or to copy a pose from.
    Run().currentChar = nullptr;
    SetCharacter(beginWith);
}

// Gives null for an index out of range as well as for an empty slot; SetCharacter then leaves
// everything as it was.
engine::GameObject* CharacterSetter::GetCharacter(int index) const {
    if (index < 0 || index >= static_cast<int>(characters.size())) return nullptr;
    return characters[static_cast<std::size_t>(index)].Get();
}

void CharacterSetter::SetCharacter(int index) {
    engine::GameObject* next = GetCharacter(index);
    if (!next) return;
    Run().characterOptionClicked = true;
    next->SetActive(true);
    auto* animator = next->GetComponent<engine::Animator>();
    engine::GameObject* shown = CurrentChar();
    if (shown && shown != next) {
        if (auto* old = shown->GetComponent<engine::Animator>(); old && animator) {
            const engine::AnimatorStateInfo playing = old->GetCurrentAnimatorStateInfo(0);
            // The new animator joins the same state at the same point, for example 0.4 of the way
            // through, so both animators need to share their states.
            animator->Play(playing.fullPathHash, 0, playing.normalizedTime);
            next->transform().SetPositionAndRotation(shown->transform().position(),
                                                     shown->transform().rotation());
        }
        shown->SetActive(false);
    }
    Run().currentChar = next;
    // Without an animator the character is still shown, but the cameras keep their targets.
    if (!animator) return;
    for (auto* cam : {vcam.Get(), vcamSelection.Get(), vcamEnd.Get()})
        if (cam) cam->follow = &next->transform();
    if (vcamSkate && vcamEnd) vcamSkate->follow = vcamEnd->follow;
}

}  // namespace game
