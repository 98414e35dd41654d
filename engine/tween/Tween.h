#pragma once

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPlugin.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <type_traits>
#include <utility>

namespace engine {

template <class T>
concept TweenableValue = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

// Generic tweens of a value read with a getter and written with a setter (float, 2D/3D vectors,
// colours as glm::vec4, rotations as glm::quat). The tween starts from the getter's value when
// it starts, after its delay.
//
//   engine::Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.5f)
//       .SetEase(engine::Ease::OutBack, 2.0f)
//       .OnComplete([] { ... });
namespace Tween {

template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter&>>>
requires TweenableValue<T> && std::is_invocable_v<Setter&, const T&> TweenHandle
To(const TweenTarget& target, Getter getter, Setter setter, const std::type_identity_t<T>& end,
   float duration) {
    return TweenPlayer::Instance().Create<ValuePlugin<T, Getter, Setter>>(
        target, duration, std::move(getter), std::move(setter), end);
}

template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter&>>>
requires TweenableValue<T> && std::is_invocable_v<Setter&, const T&> TweenHandle
To(Getter getter, Setter setter, const std::type_identity_t<T>& end, float duration) {
    return To(TweenTarget{}, std::move(getter), std::move(setter), end, duration);
}

}  // namespace Tween

}  // namespace engine
