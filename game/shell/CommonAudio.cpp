/*
 * Plays the game's common sounds through static calls that share one instance, the latest created.
 * The named methods pick a clip and a fixed volume and go through PlaySound, which stays silent
 * when the clip, the instance or its audio source is missing.
 */
#include "game/shell/CommonAudio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/rendering/Camera.h"

namespace game {

void CommonAudio::OnCreate() {
    // The older object is destroyed before the assignment below, which would lose the reference to
    // it.
    if (_Instance() && _Instance().Get() != this) engine::Destroy(_Instance()->gameObject());
    _Instance() = this;
    audioSource = GetComponent<engine::AudioSource>();
}

void CommonAudio::OnStart() {
    engine::Transform* parent = transform().parent();
    engine::Camera* camera = engine::Camera::main();
    if (parent && camera) parent->SetParent(&camera->transform());
}

bool CommonAudio::IsActive() {
    return static_cast<bool>(_Instance());
}

void CommonAudio::PlaySuccess() {
    if (_Instance()) PlaySound(_Instance()->successSound, 0.9f);
}

void CommonAudio::PlayFail() {
    // An empty list must stop here: the random index below needs at least one clip.
    if (!_Instance() || _Instance()->failSound.empty()) return;
    const auto& clips = _Instance()->failSound;
    PlaySound(
        clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))],
        1.0f);
}

void CommonAudio::PlayPositiveSound() {
    if (_Instance()) PlaySound(_Instance()->positiveSound, 0.4f);
}

void CommonAudio::PlayChatBox() {
    if (_Instance()) PlaySound(_Instance()->chatBoxSound, 1.0f);
}

void CommonAudio::PlayChatBubble() {
    if (_Instance()) PlaySound(_Instance()->chatBubbleSound, 1.0f);
}

void CommonAudio::PlayChatClick() {
    if (_Instance()) PlaySound(_Instance()->chatOptionClickSound, 1.0f);
}

void CommonAudio::PlaySound(const engine::AudioClip& clip, float volume) {
    if (!clip || !_Instance() || !_Instance()->audioSource) return;
    _Instance()->audioSource->PlayOneShot(clip, volume);
}

// Plays at a world point and needs no instance, unlike the overload above.
void CommonAudio::PlaySound(const engine::AudioClip& clip, glm::vec3 position) {
    engine::AudioSource::PlayClipAtPoint(clip, position);
}

// Sets the clip on the shared source, so a second call replaces the first one's. The returned
// pointer still belongs to the instance, and is null when there is no source.
engine::AudioSource* CommonAudio::PlayOnAudioSource(const engine::AudioClip& clip) {
    if (!_Instance() || !_Instance()->audioSource) return nullptr;
    engine::AudioSource* source = _Instance()->audioSource.Get();
    source->clip = clip;
    source->Play();
    return source;
}

}  // namespace game
