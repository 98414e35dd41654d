#pragma once

#include "engine/core/GameObject.h"

#include <concepts>

namespace engine {

// A component whose scene values live in a base struct T::SceneValues, and that can be made
// from such values.
template <class T>
concept CopyableSceneValues =
    std::derived_from<T, Component> && std::derived_from<T, typename T::SceneValues> &&
    std::constructible_from<T, const typename T::SceneValues&>;

// Adds to the object a component of the template's kind that starts with a copy of the template's
// scene values (its public fields); its runtime state starts fresh. The template is typically on
// an inactive object, so that only the copy runs. The copy's hooks see the copied values.
template <CopyableSceneValues T>
T& AddComponentCopy(const T& from, GameObject& to) {
    return to.AddComponent<T>(static_cast<const typename T::SceneValues&>(from));
}

}  // namespace engine
