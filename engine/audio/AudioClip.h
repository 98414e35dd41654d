#pragma once

#include <string>

namespace engine {

// A sound among the resources. An unnamed clip is no clip: playing it plays nothing.
struct AudioClip {
    std::string name;
    float length = 1.0f;  // seconds at pitch 1

    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
