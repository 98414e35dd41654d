#include "engine/core/Time.h"

#include "engine/core/Player.h"

#include <stdexcept>

namespace engine {

float Time::time() {
    return static_cast<float>(Player::Current().time().time);
}
float Time::deltaTime() {
    return Player::Current().time().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(Player::Current().time().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return Player::Current().time().unscaledDeltaTime;
}
float Time::timeScale() {
    return Player::Current().time().timeScale;
}
std::int64_t Time::frameCount() {
    return Player::Current().time().frameCount;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) throw std::invalid_argument("Time scale must be zero or positive");
    Player::Current().time().timeScale = scale;
}

}  // namespace engine
