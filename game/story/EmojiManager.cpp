/*
 * Answers each MakeEmoji event by creating the effect prefab at the emoji's index, above the
 * requested character's anchor and parented to it, so the effect follows the character as it
 * moves.
 */
#include "game/story/EmojiManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void EmojiManager::OnEnable() {
    AddEvent<&EmojiManager::MakeEmoji>(EventName::MakeEmoji);
}

void EmojiManager::MakeEmoji(const MakeEmojiParameters& emoji) {
    const auto [character, which] = emoji;
    engine::Transform* anchor = nullptr;
    if (character == WhichCharacter::MainCharacter) anchor = _mainCharacter.Get();
    if (character == WhichCharacter::RestourantBodyGuard) anchor = _restourantBodyGuard.Get();
    const int index = static_cast<int>(which);
    // A value outside the enum is dropped silently, while an emoji without a prefab logs a
    // warning.
    if (index < 0 || index > static_cast<int>(WhichEmoji::EmojiSmile)) return;
    if (index >= static_cast<int>(_particles.size()) || !_particles[index]) {
        engine::Log::Warning("{} has no effect for emoji {}", gameObject().name(), index);
        return;
    }
    // Without an anchor the effect still appears, at the zero position and with no parent.
    const glm::vec3 position =
        anchor ? anchor->position() + glm::vec3(0.0f, kHeight, 0.0f) : glm::vec3(0.0f);
    engine::GameObject& effect =
        engine::Instantiate(_particles[index], position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (anchor) effect.transform().SetParent(anchor, true);
}

}  // namespace game
