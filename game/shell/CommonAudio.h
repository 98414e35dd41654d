#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

// The one shared source for dialogue and result sounds; it follows the main camera. The newest
// CommonAudio replaces an earlier one.
class CommonAudio : public engine::Component {
public:
    // Scene values
    engine::AudioClip successSound;
    std::vector<engine::AudioClip> failSound;
    engine::AudioClip chatBoxSound;
    engine::AudioClip chatBubbleSound;
    engine::AudioClip chatOptionClickSound;
    engine::AudioClip positiveSound;

    static bool IsActive();
    static void PlaySuccess();
    // A random clip of failSound.
    static void PlayFail();
    static void PlayPositiveSound();
    static void PlayChatBox();
    static void PlayChatBubble();
    static void PlayChatClick();
    // Once on the shared source; nothing for a missing clip.
    static void PlaySound(const engine::AudioClip& clip, float volume);
    // Once at a point.
    static void PlaySound(const engine::AudioClip& clip, glm::vec3 position);
    // Makes clip the shared source's clip and plays it; null without a CommonAudio.
    static engine::AudioSource* PlayOnAudioSource(const engine::AudioClip& clip);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static engine::Ref<CommonAudio>& _Instance() { return InstanceOf<CommonAudio>(); }
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
