/*
 * Counts presses of the button in a saved number keyed by this object's name, and destroys the
 * object on the first press, or at start if a press is already saved. Objects with the same name
 * therefore share one count, and a renamed object starts anew.
 */
#include "game/economy/StatButtonTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"

namespace game {
namespace {

std::string KeyOf(const engine::GameObject& object) {
    return SaveKeys::StatButtonTutorial(object.name());
}

}  // namespace

void StatButtonTutorial::OnStart() {
    if (engine::PrefsStore::GetInt(KeyOf(gameObject()), 0) > 0) engine::Destroy(gameObject());
}

void StatButtonTutorial::OnEnable() {
    if (button) button->onClick.AddListener<&StatButtonTutorial::Click>(this);
}

void StatButtonTutorial::OnDisable() {
    if (button) button->onClick.RemoveListener<&StatButtonTutorial::Click>(this);
}

void StatButtonTutorial::OnUpdate() {
    if (image && button) image->SetEnabled(button->IsInteractable());
}

void StatButtonTutorial::Click() {
    const std::string key = KeyOf(gameObject());
    engine::PrefsStore::SetInt(key, engine::PrefsStore::GetInt(key, 0) + 1);
    engine::Destroy(gameObject());
}

}  // namespace game
