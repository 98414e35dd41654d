#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

// A simple clip player for objects animated without an animator: one default clip that plays
// on scaled time, looping or once.
class Animation : public Component {
public:
    // Scene values
    std::string clip;     // the default clip's name
    float length = 1.0f;  // the clip's length in seconds
    bool loop = true;
    bool playAutomatically = false;

    // Plays the default clip from where its time stands.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // 0 at the clip's start, 1 at its end; a looping clip's time wraps into [0, 1).
    float normalizedTime() const;
    void SetNormalizedTime(float normalizedTime);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    float ClipLength() const { return length > 0.0f ? length : 1.0f; }

    float time_ = 0.0f;  // seconds into the clip
    bool playing_ = false;
};

}  // namespace engine
