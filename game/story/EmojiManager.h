#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"
#include "game/story/WhichCharacter.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace game {

enum class WhichEmoji : std::int32_t {
    EmojiAngry = 0,
    EmojiCool = 1,
    EmojiCry = 2,
    EmojiHappy = 3,
    EmojiQueasy = 4,
    EmojiSad = 5,
    EmojiSmile = 6,
};

// The payload of MakeEmoji.
using MakeEmojiParameters = std::pair<WhichCharacter, WhichEmoji>;

// Shows an emoji effect over a character on request.
class EmojiManager : public ScriptBase {
public:
    static constexpr float kHeight = 1.5f;  // above the character's origin

    // Scene values
    std::vector<engine::Prefab> _particles;  // indexed by WhichEmoji
    engine::Ref<engine::Transform> _mainCharacter;
    engine::Ref<engine::Transform> _restourantBodyGuard;

    void MakeEmoji(const MakeEmojiParameters& emoji);

protected:
    void OnEnable() override;
};

}  // namespace game
