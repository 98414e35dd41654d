#pragma once

#include "engine/tween/PathPlugin.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformPlugins.h"
#include "engine/tween/Tween.h"

#include <concepts>
#include <vector>

namespace engine {

class Transform;

namespace detail {

// UI and camera shortcuts accept any type with the property as a public field or as a
// getter/setter pair (`alpha` or `alpha()`/`SetAlpha`, likewise fillAmount, fieldOfView, color).
template <class T>
concept AlphaField = requires(T& t) {
    requires std::same_as<decltype(t.alpha), float>;
};
template <class T>
concept AlphaMethods = requires(T& t, float v) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(v);
};
template <class T>
concept ColorField = requires(T& t) {
    requires std::same_as<decltype(t.color), glm::vec4>;
};
template <class T>
concept ColorMethods = requires(T& t, glm::vec4 v) {
    { t.color() } -> std::convertible_to<glm::vec4>;
    t.SetColor(v);
};
template <class T>
concept FillField = requires(T& t) {
    requires std::same_as<decltype(t.fillAmount), float>;
};
template <class T>
concept FillMethods = requires(T& t, float v) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(v);
};
template <class T>
concept SizeDeltaMethods = requires(T& t, glm::vec2 v) {
    { t.sizeDelta() } -> std::convertible_to<glm::vec2>;
    t.SetSizeDelta(v);
};
template <class T>
concept FieldOfViewField = requires(T& t) {
    requires std::same_as<decltype(t.fieldOfView), float>;
};
template <class T>
concept FieldOfViewMethods = requires(T& t, float v) {
    { t.fieldOfView() } -> std::convertible_to<float>;
    t.SetFieldOfView(v);
};

// Reads and writes one property of a UI or camera object, field or getter/setter alike.
struct AlphaProperty {
    template <class T>
    static float Get(T& t) {
        if constexpr (AlphaField<T>)
            return t.alpha;
        else
            return static_cast<float>(t.alpha());
    }
    template <class T>
    static void Set(T& t, float v) {
        if constexpr (AlphaField<T>)
            t.alpha = v;
        else
            t.SetAlpha(v);
    }
};
struct ColorProperty {
    template <class T>
    static glm::vec4 Get(T& t) {
        if constexpr (ColorField<T>)
            return t.color;
        else
            return t.color();
    }
    template <class T>
    static void Set(T& t, const glm::vec4& v) {
        if constexpr (ColorField<T>)
            t.color = v;
        else
            t.SetColor(v);
    }
};
// The alpha of a coloured element.
struct ColorAlphaProperty {
    template <class T>
    static float Get(T& t) {
        return ColorProperty::Get(t).a;
    }
    template <class T>
    static void Set(T& t, float v) {
        glm::vec4 c = ColorProperty::Get(t);
        c.a = v;
        ColorProperty::Set(t, c);
    }
};
struct FillProperty {
    template <class T>
    static float Get(T& t) {
        if constexpr (FillField<T>)
            return t.fillAmount;
        else
            return static_cast<float>(t.fillAmount());
    }
    template <class T>
    static void Set(T& t, float v) {
        if constexpr (FillField<T>)
            t.fillAmount = v;
        else
            t.SetFillAmount(v);
    }
};
struct SizeDeltaProperty {
    template <class T>
    static glm::vec2 Get(T& t) {
        return t.sizeDelta();
    }
    template <class T>
    static void Set(T& t, const glm::vec2& v) {
        t.SetSizeDelta(v);
    }
};
struct FieldOfViewProperty {
    template <class T>
    static float Get(T& t) {
        if constexpr (FieldOfViewField<T>)
            return t.fieldOfView;
        else
            return static_cast<float>(t.fieldOfView());
    }
    template <class T>
    static void Set(T& t, float v) {
        if constexpr (FieldOfViewField<T>)
            t.fieldOfView = v;
        else
            t.SetFieldOfView(v);
    }
};

template <class Property, class T, class V>
TweenHandle PropertyTween(T& target, const V& end, float duration) {
    T* t = &target;
    return Tween::To(
        TweenTarget::Of(target), [t] { return Property::Get(*t); },
        [t](const V& v) { Property::Set(*t, v); }, end, duration);
}

}  // namespace detail

// Shortcut tweens. A transform's tweens target the transform: Kill(transform) stops them, and
// they die with its object. Position, rotation and path tweens work in world space, their Local
// forms in the parent's space; punches and shakes work locally and end exactly where they began.
// Punches and shakes default to a linear ease (their swing has its own shape).
namespace Tweens {

TweenHandle Move(Transform& transform, glm::vec3 end, float duration, bool snapping = false);
TweenHandle MoveX(Transform& transform, float end, float duration, bool snapping = false);
TweenHandle MoveY(Transform& transform, float end, float duration, bool snapping = false);
TweenHandle MoveZ(Transform& transform, float end, float duration, bool snapping = false);
TweenHandle LocalMove(Transform& transform, glm::vec3 end, float duration, bool snapping = false);
TweenHandle LocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
TweenHandle LocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
TweenHandle LocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);

// Euler angles in degrees.
TweenHandle Rotate(Transform& transform, glm::vec3 end, float duration,
                   RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& transform, glm::vec3 end, float duration,
                        RotateMode mode = RotateMode::Fast);
TweenHandle RotateQuaternion(Transform& transform, glm::quat end, float duration);
TweenHandle LocalRotateQuaternion(Transform& transform, glm::quat end, float duration);
TweenHandle LookAt(Transform& transform, glm::vec3 worldPoint, float duration,
                   AxisConstraint constraint = AxisConstraint::None,
                   glm::vec3 up = {0.0f, 1.0f, 0.0f});

TweenHandle Scale(Transform& transform, glm::vec3 end, float duration);
TweenHandle Scale(Transform& transform, float end, float duration);
TweenHandle ScaleX(Transform& transform, float end, float duration);
TweenHandle ScaleY(Transform& transform, float end, float duration);
TweenHandle ScaleZ(Transform& transform, float end, float duration);

TweenHandle PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
// Euler degrees.
TweenHandle PunchRotation(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle ShakePosition(Transform& transform, float duration, glm::vec3 strength,
                          int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& transform, float duration, glm::vec3 strength,
                          int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true);

TweenHandle Jump(Transform& transform, glm::vec3 end, float jumpPower, int jumps, float duration);
TweenHandle LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int jumps,
                      float duration);

// From the current position through the points; OnWaypointChange reports each point reached and
// SetLookAt makes it face along the path.
TweenHandle Path(Transform& transform, std::vector<glm::vec3> points, float duration,
                 PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                 int resolution = 10);
TweenHandle LocalPath(Transform& transform, std::vector<glm::vec3> points, float duration,
                      PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                      int resolution = 10);

// The alpha of a canvas group (alpha), or the alpha of a coloured element (color).
template <class T>
requires detail::AlphaField<T> || detail::AlphaMethods<T> || detail::ColorField<T> ||
    detail::ColorMethods<T>
        TweenHandle Fade(T& target, float endAlpha, float duration) {
    if constexpr (detail::AlphaField<T> || detail::AlphaMethods<T>)
        return detail::PropertyTween<detail::AlphaProperty>(target, endAlpha, duration);
    else
        return detail::PropertyTween<detail::ColorAlphaProperty>(target, endAlpha, duration);
}

template <class T>
requires detail::ColorField<T> || detail::ColorMethods<T> TweenHandle Color(T& target,
                                                                            glm::vec4 end,
                                                                            float duration) {
    return detail::PropertyTween<detail::ColorProperty>(target, end, duration);
}

template <class T>
requires detail::FillField<T> || detail::FillMethods<T> TweenHandle FillAmount(T& target, float end,
                                                                               float duration) {
    return detail::PropertyTween<detail::FillProperty>(target, end, duration);
}

// The size of a UI rectangle (a bar that grows by width).
template <class T>
requires detail::SizeDeltaMethods<T> TweenHandle SizeDelta(T& target, glm::vec2 end,
                                                           float duration) {
    return detail::PropertyTween<detail::SizeDeltaProperty>(target, end, duration);
}

template <class T>
requires detail::FieldOfViewField<T> || detail::FieldOfViewMethods<T> TweenHandle
FieldOfView(T& target, float end, float duration) {
    return detail::PropertyTween<detail::FieldOfViewProperty>(target, end, duration);
}

// Kills the target's tweens (those inside sequences too); with complete, top-level ones jump to
// their end first. Returns how many were killed. A target already destroyed is named with
// TweenTarget::Id.
int Kill(const TweenTarget& target, bool complete = false);
int KillAll(bool complete = false);
// Whether the target has a live tween (a playing one, with playingOnly).
bool IsTweening(const TweenTarget& target, bool playingOnly = false);
// Live tweens and sequences, nested ones included.
int ActiveCount();

}  // namespace Tweens

}  // namespace engine
