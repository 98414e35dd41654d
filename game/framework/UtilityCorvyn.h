/*
 * Declares a class of static helpers that needs no instance, plus the small result type of its
 * closest-item search. The templates and one-line vector helpers are defined in place; the rest
 * are only declared. Helpers that take a vector or colour by value return a changed copy, while
 * those that take a transform, rigidbody or material by reference change it directly. Tween
 * helpers hand back a handle that the caller can stop or query through KillMine and IsPlayingMine.
 */
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Transform.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <string_view>

#include <glm/glm.hpp>

#include <cstddef>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace engine {
// Forward declarations are enough because these types appear below only as references. Types that
// are returned by value or used in the inline bodies need their full headers.
class Camera;
class Canvas;
class Material;
class Rigidbody;
class SkinnedMeshRenderer;
class UIRect;
}  // namespace engine

namespace game {

// The result of a closest-item search.
struct PointIndexDistance {
    glm::vec3 point{0.0f};
    // An empty search also reports index 0, so check that the list has items before using it as a
    // subscript.
    int index = 0;
    float distance = 0.0f;
    // Must be spelled out, since the constructor below suppresses the implicit one and
    // GetClosestPoint returns {} for an empty list.
    PointIndexDistance() = default;
    PointIndexDistance(const glm::vec3& p, int i, float d) : point(p), index(i), distance(d) {}
};

// Small stateless helpers for vectors, transforms, colours, bounds and collections.
class UtilityCorvyn {
public:
    // Selects the plane in which FindDegree measures.
    enum class DegreeSpace { xy = 0, xz = 1 };

    // Collections ------------------------------------------------------------
    template <class Items, class Action>
    static void Foreach(Items&& items, Action&& action) {
        // The form of the call is chosen at compile time. An action that accepts an int and an
        // item gets the running count, so three items arrive with 1, 2 and 3. If an action accepts
        // both forms, the counted one wins.
        if constexpr (std::is_invocable_v<Action&, int, decltype(*std::begin(items))>) {
            int count = 0;
            for (auto&& item : items) action(++count, item);  // counts from 1
        } else {
            // Binding with auto&& avoids copying the items, so an action that takes a reference
            // can modify the elements of the container.
            for (auto&& item : items) action(item);
        }
    }

    // Items are components (or anything with a transform()); the first of equal distances wins.
    template <class T>
    static PointIndexDistance GetClosestPoint(const glm::vec3& point,
                                              const std::vector<T*>& items) {
        // Without this return, the lookup after the loop would read element 0 of an empty vector.
        if (items.empty()) return {};
        float best = std::numeric_limits<float>::max();
        int bestIndex = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Each pointer is dereferenced unchecked, so the list must not contain null.
            const glm::vec3 d = items[i]->transform().position() - point;
            // Squared distances sort in the same order as real ones, so one square root at the end
            // is enough: an offset of (3,0,4) compares as 25 and is returned as 5.
            const float squared = glm::dot(d, d);
            if (squared < best) {
                best = squared;
                bestIndex = static_cast<int>(i);
            }
        }
        const glm::vec3 p = items[static_cast<std::size_t>(bestIndex)]->transform().position();
        return {p, bestIndex, std::sqrt(best)};
    }

    // A Fisher-Yates shuffle in place. The generator is taken by reference, so its state moves on
    // and the next shuffle differs; equal seeds repeat the order with the same standard library.
    template <class Rng, class T>
    static void Shuffle(Rng& rng, std::vector<T>& items) {
        // Positions from n upwards are already final. Four items take three rounds, with n = 4, 3
        // and 2. Testing n >= 2 also stops empty and single-item lists before n - 1 could wrap
        // below zero.
        for (std::size_t n = items.size(); n >= 2; --n) {
            // The range includes n - 1 itself, so an item may stay in place; leaving it out would
            // make some orders impossible.
            const std::size_t j = std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
            std::swap(items[n - 1], items[j]);
        }
    }

    // Numbers and vectors ------------------------------------------------------
    static bool Approximately(float a, float b);
    static float RoundTo(float value, float mul);
    // Applies RoundTo to each component with the same step.
    static glm::vec3 ToRound(const glm::vec3& v, float mul);
    static float Sign(float value);
    static int Sign(int value);
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static float InverseLerp(const glm::vec3& a, const glm::vec3& b, const glm::vec3& value);
    static glm::vec3 ClosestPointOnLineSegment(const glm::vec3& p, const glm::vec3& a,
                                               const glm::vec3& b);
    // Returns 1 or -1, never 0, so a point on the line has to fall on one side; SideOfLineXZ puts
    // it on the other.
    static int SideOfLine(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c);
    static int SideOfLineXZ(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    static float FindDegree(const glm::vec3& v, DegreeSpace space);
    // A quarter turn clockwise with x to the right and y up: (1,0,0) becomes (0,-1,0). The z part
    // is dropped.
    static glm::vec3 RotateXYPlane(const glm::vec3& v) { return {v.y, -v.x, 0.0f}; }
    // A quarter turn on the ground that takes +z to +x and +x to -z, so a forward vector becomes
    // its right-hand side. Height is dropped.
    static glm::vec3 RotateXZPlane(const glm::vec3& v) { return {v.z, 0.0f, -v.x}; }
    // Takes +z to +y and +y to -z, and drops x.
    static glm::vec3 RotateYZPlane(const glm::vec3& v) { return {0.0f, v.z, -v.y}; }
    // The z of the input becomes the y of the result. V2ToX0Z reverses this, but the height is
    // lost and comes back as 0.
    static glm::vec2 ToXZ(const glm::vec3& v) { return {v.x, v.z}; }
    static glm::vec3 V2ToX0Z(const glm::vec2& p) { return {p.x, 0.0f, p.y}; }
    static glm::vec3 _X0Z(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
    static glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }
    // Works on its own copy, so the caller's vector is unchanged and the result must be used. The
    // comma operator assigns first and then yields the vector. The overloads that take a Transform
    // write to the object instead.
    static glm::vec3 SetPosX(glm::vec3 v, float value) { return v.x = value, v; }
    static glm::vec3 SetPosY(glm::vec3 v, float value) { return v.y = value, v; }
    static glm::vec3 SetPosZ(glm::vec3 v, float value) { return v.z = value, v; }
    // t runs from 0 at start to 1 at end, and height is the rise above the straight line at t =
    // 0.5.
    static glm::vec3 SampleParabola(const glm::vec3& start, const glm::vec3& end, float height,
                                    float t);

    // Transforms -------------------------------------------------------------
    static void SetPosX(engine::Transform& tra, float value);
    static void SetPosY(engine::Transform& tra, float value);
    static void SetPosZ(engine::Transform& tra, float value);
    static void SetPosLocalX(engine::Transform& tra, float value);
    static void SetPosLocalY(engine::Transform& tra, float value);
    static void SetPosLocalZ(engine::Transform& tra, float value);
    static void SetScaleX(engine::Transform& tra, float value);
    static void SetScaleY(engine::Transform& tra, float value);
    static void SetScaleZ(engine::Transform& tra, float value);
    static void SetEulerX(engine::Transform& tra, float value);
    static void SetEulerY(engine::Transform& tra, float value);
    static void SetEulerZ(engine::Transform& tra, float value);
    // Each of the three local angle setters zeroes the other two angles, so calling them in turn
    // keeps only the last one.
    static void SetLocalEulerX(engine::Transform& tra, float value);
    static void SetLocalEulerY(engine::Transform& tra, float value);
    static void SetLocalEulerZ(engine::Transform& tra, float value);
    static engine::Rigidbody& ResetRb(engine::Rigidbody& rb);

    // Colours ----------------------------------------------------------------
    static void _SetMaterialColorAlpha(engine::Material& mat, float alpha);
    // Changes a copy, exactly as SetAlpha does; only _SetMaterialColorAlpha writes to an existing
    // object.
    static glm::vec4 _SetColorAlpha(glm::vec4 c, float alpha) { return c.a = alpha, c; }
    static glm::vec4 SetAlpha(glm::vec4 c, float alpha) { return c.a = alpha, c; }
    static glm::vec4 RandomColor();
    static bool CompareColorRGB(const glm::vec4& a, const glm::vec4& b);
    static bool CompareColorRGBA(const glm::vec4& a, const glm::vec4& b);
    // Starts from the weight the shape has when the tween reads it and runs to endValue.
    static engine::TweenHandle SetBlendShape(engine::SkinnedMeshRenderer& renderer,
                                             int blendShapeIndex, float endValue, float duration);

    // Raycasts (up to 100 units) -------------------------------------------------
    // From the camera through the pointer (first touch, else the mouse); an empty hit on a miss.
    static engine::RaycastHit RaycastWithCam(const engine::Camera& cam, engine::RaycastHit& hit);
    // The layer mask replaces the default raycast layers used by the shorter overload.
    static engine::RaycastHit RaycastWithCam(const engine::Camera& cam, int layerMask,
                                             engine::RaycastHit& hit);
    static engine::RaycastHit RaycastWithRay(const engine::Ray& ray, const engine::Camera& cam,
                                             engine::RaycastHit& hit);
    static engine::RaycastHit RaycastWithRay(const engine::Ray& ray, const engine::Camera& cam,
                                             int layerMask, engine::RaycastHit& hit);
    // Where the pointer's ray meets the plane; the origin when it misses.
    static glm::vec3 PlaneRaycast(const glm::vec3& inNormal, const glm::vec3& inPoint,
                                  const engine::Camera& cam);
    // The world point as seen by cam, in baseRect's local coordinates; (0, 0) when that fails.
    static glm::vec2 WorldToAnchoredPosition(const engine::UIRect& baseRect,
                                             const engine::Canvas& canvas,
                                             const engine::Camera& cam, const glm::vec3& worldPos);

    // Tweens -----------------------------------------------------------------
    // Swings t's local position about pivot by axis * angle degrees, the angle going 0 to
    // targetAngle.
    static engine::TweenHandle RotateAroundTween(engine::Transform& t, const glm::vec3& pivot,
                                                 const glm::vec3& axis, int loops,
                                                 float targetAngle, float duration);
    // The global time scale from `from` to `to` in unscaled time; always the in-out sine ease.
    static engine::TweenHandle DOTimeScale(float from, float to, float duration, engine::Ease ease);
    // A tween that only measures time.
    static engine::TweenHandle GetEmptyTween(float duration);
    static void KillMine(engine::TweenHandle tween);
    static bool IsPlayingMine(const engine::TweenHandle& tween);
    // Stores a copy of the handle. Nothing here removes finished tweens, so the owner of the list
    // has to clear it.
    static void AddTo(const engine::TweenHandle& tween, std::vector<engine::TweenHandle>& tweens);

    // Files ------------------------------------------------------------------
    // Deletes the file directly in the persistent data folder whose name is key; an empty key is
    // refused, so it never takes whatever file comes first.
    static void DeleteJsonWithKey(std::string_view key);

    // Bounds -----------------------------------------------------------------
    static glm::vec3 GetRandomPointInBounds(const engine::Bounds& bounds, float y);
    static glm::vec3 GetRandomPointInBounds(const engine::Bounds& bounds);
    static glm::vec3 ClampedPointInBounds(const glm::vec3& v, const engine::Bounds& bounds);
    // Gives a fraction from 0 to 1 for each axis, the form that GetPointWitPercentInBounds takes
    // back.
    static glm::vec3 GetPercentOfPointInBounds(const glm::vec3& v, const engine::Bounds& bounds);
    static glm::vec3 GetPointWitPercentInBounds(const glm::vec3& percent,
                                                const engine::Bounds& bounds);
};

}  // namespace game
