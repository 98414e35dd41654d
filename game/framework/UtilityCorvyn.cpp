/*
 * Supplies the arithmetic, ray casts, transform edits, tweens, file deletion and bounds maths
 * behind a set of static helpers. No call leaves state here for a later one; lasting effects land
 * on the objects passed in, the engine's time scale or the disk. The camera and ray overloads all
 * end in Cast, and the world and local setters for position and scale, like the world angle
 * setters, go through SetAxis. The tween builders return at once and leave the work to lambdas,
 * which therefore capture copies, pointers or shared values instead of references to locals.
 */
#include "game/framework/UtilityCorvyn.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace game {
namespace {

constexpr float kPi = 3.1415927f;
// Limits the four raycast overloads through Cast; PlaneRaycast does not use it.
constexpr float kRaycastDistance = 100.0f;

// The out parameter is overwritten on a miss too, with a default-constructed hit, so a result from
// an earlier call never lingers. The return value is a copy of the same hit.
engine::RaycastHit Cast(const engine::Ray& ray, int layerMask, engine::RaycastHit& hit) {
    hit = engine::Physics::Raycast(ray, kRaycastDistance, layerMask).value_or(engine::RaycastHit{});
    return hit;
}

engine::Ray PointerRay(const engine::Camera& cam) {
    return cam.ScreenPointToRay(engine::Input::mousePosition());
}

float RandomBetween(float a, float b) {
    return engine::Random::Range(a, b);
}

// Replaces one axis of a transform's vector property.
template <class Get, class Set>
void SetAxis(engine::Transform& t, Get get, Set set, int axis, float value) {
    // The accessors come in as member function pointers, so one body serves position, scale and
    // angles. The whole vector is read and written back, which keeps the other two components;
    // axis must be 0, 1 or 2 for x, y or z.
    glm::vec3 v = (t.*get)();
    v[axis] = value;
    (t.*set)(v);
}

}  // namespace

// The tolerance is a millionth of the larger magnitude: near 1000 it is about 0.001, so 1000 and
// 1000.0005 match, while 0 and 0.00001 do not. The comparison is strict, so the tiny floor is what
// lets 0 equal 0.
bool UtilityCorvyn::Approximately(float a, float b) {
    return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                                      8.0f * std::numeric_limits<float>::denorm_min());
}

// With mul 5, 7 becomes 1.4 steps, then 1, then 5. In the default rounding mode ties go to the
// even step, so 2.5 with mul 1 gives 2 and 3.5 gives 4. mul must not be 0, or the result is NaN.
float UtilityCorvyn::RoundTo(float value, float mul) {
    return std::nearbyint(value / mul) * mul;
}

glm::vec3 UtilityCorvyn::ToRound(const glm::vec3& v, float mul) {
    return {RoundTo(v.x, mul), RoundTo(v.y, mul), RoundTo(v.z, mul)};
}

// Zero has a sign of its own here, 0, so multiplying by the result can cancel a value.
float UtilityCorvyn::Sign(float value) {
    return value < 0.0f ? -1.0f : value > 0.0f ? 1.0f : 0.0f;
}

int UtilityCorvyn::Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// The result isn't clamped: 15 from 0..10 to 0..100 gives 150. Either range may run backwards, so
// 2 from 0..10 to 1..0 gives 0.8.
float UtilityCorvyn::Remap(float value, float from1, float to1, float from2, float to2) {
    if (to1 == from1) return from2;  // an empty range maps everything to the start
    return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
}

// Projects value onto the line from a to b and returns how far along it falls. For a = (0,0,0), b
// = (10,0,0) and value = (4,3,0) that is 40 / 100 = 0.4; the sideways 3 has no effect. Coinciding
// ends give 0 instead of dividing by zero.
float UtilityCorvyn::InverseLerp(const glm::vec3& a, const glm::vec3& b, const glm::vec3& value) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return 0.0f;
    return std::clamp(glm::dot(value - a, ab) / lengthSquared, 0.0f, 1.0f);
}

// Uses the same projection as InverseLerp but returns the point itself. The clamp keeps it between
// the ends, so a point beyond b yields b.
glm::vec3 UtilityCorvyn::ClosestPointOnLineSegment(const glm::vec3& p, const glm::vec3& a,
                                                   const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

// Takes the sign of the 2D cross product of b - a and c - a. With a = (0,0), b = (1,0) and c =
// (0,1) it is 1, so the left side is 1 when y points up. A point on the line also counts as 1.
int UtilityCorvyn::SideOfLine(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0.0f ? 1 : -1;
}

// Ignores height, and its signs are the reverse of SideOfLine: going from a along +z, a point
// towards +x gives 1. A point on the line gives -1.
int UtilityCorvyn::SideOfLineXZ(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x) >= 0.0f ? -1 : 1;
}

// In xy the angle starts at +x and grows towards +y; in xz it starts at +z and grows towards +x,
// so (1,0,0) is 90. Negative results of atan2 are moved up a full turn: (0,-1,0) in xy goes from
// -90 to 270.
float UtilityCorvyn::FindDegree(const glm::vec3& v, DegreeSpace space) {
    const float radians = space == DegreeSpace::xy ? std::atan2(v.y, v.x) : std::atan2(v.x, v.z);
    const float degrees = radians * (180.0f / kPi);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

glm::vec3 UtilityCorvyn::SampleParabola(const glm::vec3& start, const glm::vec3& end, float height,
                                        float t) {
    const glm::vec3 travel = end - start;
    // Maps t from 0..1 to -1..1 so that the lift is zero at both ends and equals height in the
    // middle. At t = 0.25 this is -0.5 and the lift is 0.75 * height. t isn't clamped, and outside
    // 0..1 the lift turns against height.
    const float parabolicT = t * 2.0f - 1.0f;
    const float lift = (1.0f - parabolicT * parabolicT) * height;
    // On nearly level ground travel and its flattened copy are almost parallel, so their cross
    // product is too small to give a direction; world up is used instead.
    if (std::abs(start.y - end.y) < 0.1f) return start + travel * t + glm::vec3(0.0f, lift, 0.0f);
    const glm::vec3 level(travel.x, 0.0f, travel.z);
    // On a slope the arc bulges at right angles to the path. The first cross product gives a
    // horizontal side vector and the second a perpendicular in the vertical plane of travel.
    const glm::vec3 right = glm::cross(travel, level);
    glm::vec3 up = glm::cross(right, travel);
    // That perpendicular points down when climbing: travel (1,1,0) gives (1,-1,0), which is
    // flipped to (-1,1,0).
    if (end.y > start.y) up = -up;
    const float length = glm::length(up);
    // A purely vertical path has no horizontal part, which leaves up at zero length. The arc then
    // gets no lift and stays on the straight line, and the division by zero is avoided.
    const glm::vec3 direction = length > 0.00001f ? up / length : glm::vec3(0.0f);
    return start + travel * t + direction * lift;
}

void UtilityCorvyn::SetPosX(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::position, &engine::Transform::SetPosition, 0, v);
}
void UtilityCorvyn::SetPosY(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::position, &engine::Transform::SetPosition, 1, v);
}
void UtilityCorvyn::SetPosZ(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::position, &engine::Transform::SetPosition, 2, v);
}
void UtilityCorvyn::SetPosLocalX(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition, 0, v);
}
void UtilityCorvyn::SetPosLocalY(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition, 1, v);
}
void UtilityCorvyn::SetPosLocalZ(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition, 2, v);
}
void UtilityCorvyn::SetScaleX(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::localScale, &engine::Transform::SetLocalScale, 0, v);
}
void UtilityCorvyn::SetScaleY(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::localScale, &engine::Transform::SetLocalScale, 1, v);
}
void UtilityCorvyn::SetScaleZ(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::localScale, &engine::Transform::SetLocalScale, 2, v);
}
// The two angles that are kept are those eulerAngles() reports for the current rotation.
void UtilityCorvyn::SetEulerX(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::eulerAngles, &engine::Transform::SetEulerAngles, 0, v);
}
void UtilityCorvyn::SetEulerY(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::eulerAngles, &engine::Transform::SetEulerAngles, 1, v);
}
void UtilityCorvyn::SetEulerZ(engine::Transform& t, float v) {
    SetAxis(t, &engine::Transform::eulerAngles, &engine::Transform::SetEulerAngles, 2, v);
}
// Unlike the world versions, the local angle setters replace all three angles: (10,20,30) set to x
// = 5 becomes (5,0,0).
void UtilityCorvyn::SetLocalEulerX(engine::Transform& t, float v) {
    t.SetLocalEulerAngles({v, 0.0f, 0.0f});
}
void UtilityCorvyn::SetLocalEulerY(engine::Transform& t, float v) {
    t.SetLocalEulerAngles({0.0f, v, 0.0f});
}
void UtilityCorvyn::SetLocalEulerZ(engine::Transform& t, float v) {
    t.SetLocalEulerAngles({0.0f, 0.0f, v});
}

engine::Rigidbody& UtilityCorvyn::ResetRb(engine::Rigidbody& rb) {
    rb.velocity = glm::vec3(0.0f);
    rb.angularVelocity = glm::vec3(0.0f);
    // The glm quaternion constructor takes w first, so this is the identity rotation. The position
    // is left as it was.
    rb.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return rb;
}

void UtilityCorvyn::_SetMaterialColorAlpha(engine::Material& mat, float alpha) {
    mat.color.a = alpha;
}

engine::RaycastHit UtilityCorvyn::RaycastWithCam(const engine::Camera& cam,
                                                 engine::RaycastHit& hit) {
    return Cast(PointerRay(cam), engine::Physics::DefaultRaycastLayers, hit);
}

engine::RaycastHit UtilityCorvyn::RaycastWithCam(const engine::Camera& cam, int layerMask,
                                                 engine::RaycastHit& hit) {
    return Cast(PointerRay(cam), layerMask, hit);
}

// The camera has no influence; the ray is cast exactly as given.
engine::RaycastHit UtilityCorvyn::RaycastWithRay(const engine::Ray& ray, const engine::Camera&,
                                                 engine::RaycastHit& hit) {
    return Cast(ray, engine::Physics::DefaultRaycastLayers, hit);
}

engine::RaycastHit UtilityCorvyn::RaycastWithRay(const engine::Ray& ray, const engine::Camera&,
                                                 int layerMask, engine::RaycastHit& hit) {
    return Cast(ray, layerMask, hit);
}

glm::vec3 UtilityCorvyn::PlaneRaycast(const glm::vec3& inNormal, const glm::vec3& inPoint,
                                      const engine::Camera& cam) {
    const engine::Ray ray = PointerRay(cam);
    const auto enter = engine::Plane(inNormal, inPoint).Raycast(ray);
    // The hit lies enter times the direction along the ray. A caller can't tell a miss from a real
    // hit at the world origin, since both return zero.
    return enter ? ray.origin + ray.direction * *enter : glm::vec3(0.0f);
}

glm::vec2 UtilityCorvyn::WorldToAnchoredPosition(const engine::UIRect& baseRect,
                                                 const engine::Canvas& canvas,
                                                 const engine::Camera& cam,
                                                 const glm::vec3& worldPos) {
    const glm::vec3 screen = cam.WorldToScreenPoint(worldPos);
    // An overlay canvas is laid out directly in screen space, so the conversion gets no camera.
    // The other modes pass the camera that produced the screen point, which keeps both steps
    // consistent.
    const engine::Camera* uiCamera =
        canvas.renderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : &cam;
    return baseRect.ScreenPointToLocalPoint({screen.x, screen.y}, uiCamera)
        .value_or(glm::vec2(0.0f));
}

glm::vec4 UtilityCorvyn::RandomColor() {
    const float r = engine::Random::Value();
    const float g = engine::Random::Value();
    const float b = engine::Random::Value();
    return {r, g, b, 1.0f};
}

// Alpha is ignored. The tolerance is relative to each channel, so dark channels must agree more
// closely in absolute terms than bright ones.
bool UtilityCorvyn::CompareColorRGB(const glm::vec4& a, const glm::vec4& b) {
    return Approximately(a.r, b.r) && Approximately(a.g, b.g) && Approximately(a.b, b.b);
}

bool UtilityCorvyn::CompareColorRGBA(const glm::vec4& a, const glm::vec4& b) {
    return CompareColorRGB(a, b) && Approximately(a.a, b.a);
}

engine::TweenHandle UtilityCorvyn::SetBlendShape(engine::SkinnedMeshRenderer& renderer,
                                                 int blendShapeIndex, float endValue,
                                                 float duration) {
    // Both lambdas hold this reference by value because the tween calls them after this function
    // has returned.
    engine::Ref<engine::SkinnedMeshRenderer> target(renderer);
    return engine::Tween::To(
        engine::TweenTarget::Of(renderer),
        [target, blendShapeIndex] { return target->GetBlendShapeWeight(blendShapeIndex); },
        [target, blendShapeIndex](float w) { target->SetBlendShapeWeight(blendShapeIndex, w); },
        endValue, duration);
}

engine::TweenHandle UtilityCorvyn::RotateAroundTween(engine::Transform& t, const glm::vec3& pivot,
                                                     const glm::vec3& axis, int loops,
                                                     float targetAngle, float duration) {
    // The offset is fixed when the tween is made, and each step turns this original offset, so
    // rounding errors don't build up. pivot must be in the parent's space, like localPosition. The
    // transform's own rotation isn't changed.
    const glm::vec3 offset = t.localPosition() - pivot;
    // The getter and setter share this angle, and it lives as long as either lambda does.
    auto angle = std::make_shared<float>(0.0f);
    engine::Transform* moved = &t;
    return engine::Tween::To(
               engine::TweenTarget::Of(t), [angle] { return *angle; },
               [angle, moved, pivot, axis, offset](float a) {
                   *angle = a;
                   moved->SetLocalPosition(pivot + engine::EulerToQuat(axis * a) * offset);
               },
               targetAngle, duration)
        .SetLoops(loops, engine::LoopType::Restart);
}

// The scale jumps to from before the tween exists, so the tween's getter starts there.
// SetUpdate(true) keeps it running on unscaled time, without which a fade up from 0 could not
// advance. The setter never passes on a negative scale.
engine::TweenHandle UtilityCorvyn::DOTimeScale(float from, float to, float duration, engine::Ease) {
    engine::Time::SetTimeScale(from);
    // Only the address matters: it is an id shared by every tween made here, since a time scale
    // has no object to serve as target.
    static const char timeScaleTarget = 0;
    return engine::Tween::To(
               engine::TweenTarget::Id(&timeScaleTarget), [] { return engine::Time::timeScale(); },
               [](float scale) { engine::Time::SetTimeScale(std::max(scale, 0.0f)); }, to, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetUpdate(true);
}

// The value runs from 0 to 1 in storage that only the two lambdas hold, so nothing else changes
// while the tween runs.
engine::TweenHandle UtilityCorvyn::GetEmptyTween(float duration) {
    auto value = std::make_shared<float>(0.0f);
    return engine::Tween::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                             duration);
}

// An inactive handle is ignored, so callers needn't check whether the tween has already ended.
void UtilityCorvyn::KillMine(engine::TweenHandle tween) {
    if (tween.IsActive()) tween.Kill();
}

bool UtilityCorvyn::IsPlayingMine(const engine::TweenHandle& tween) {
    return tween.IsActive() && tween.IsPlaying();
}

void UtilityCorvyn::AddTo(const engine::TweenHandle& tween,
                          std::vector<engine::TweenHandle>& tweens) {
    tweens.push_back(tween);
}

void UtilityCorvyn::DeleteJsonWithKey(std::string_view key) {
    if (key.empty()) {
        engine::Log::Warning("DeleteJsonWithKey: no key given, nothing deleted");
        return;
    }
    // With an error code, a folder that can't be opened gives an empty loop instead of an
    // exception.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Application::persistentDataPath(), error)) {
        // The whole file name must match, extension included: the key "save" doesn't find
        // "save.json". Folders are skipped.
        if (!entry.is_regular_file(error) || entry.path().filename() != key) continue;
        if (!std::filesystem::remove(entry.path(), error))
            engine::Log::Error("Couldn't delete {}: {}", entry.path().string(), error.message());
        // Names are unique within a folder, so the search ends here, whether or not the removal
        // worked. When nothing matches, the method ends without a log entry.
        return;
    }
}

// Only x and z are drawn; y is used as given and may lie outside the bounds.
glm::vec3 UtilityCorvyn::GetRandomPointInBounds(const engine::Bounds& bounds, float y) {
    const float x = RandomBetween(bounds.min().x, bounds.max().x);
    const float z = RandomBetween(bounds.min().z, bounds.max().z);
    return {x, y, z};
}

glm::vec3 UtilityCorvyn::GetRandomPointInBounds(const engine::Bounds& bounds) {
    const float x = RandomBetween(bounds.min().x, bounds.max().x);
    const float y = RandomBetween(bounds.min().y, bounds.max().y);
    const float z = RandomBetween(bounds.min().z, bounds.max().z);
    return {x, y, z};
}

// Clamps each axis separately. In a box from 0 to 1, (2, 0.5, -1) becomes (1, 0.5, 0), and a point
// inside is unchanged.
glm::vec3 UtilityCorvyn::ClampedPointInBounds(const glm::vec3& v, const engine::Bounds& bounds) {
    return glm::clamp(v, bounds.min(), bounds.max());
}

glm::vec3 UtilityCorvyn::GetPercentOfPointInBounds(const glm::vec3& v,
                                                   const engine::Bounds& bounds) {
    const glm::vec3 min = bounds.min();
    const glm::vec3 size = bounds.max() - min;
    glm::vec3 percent(0.0f);
    // The results are fractions from 0 to 1: with min 10 and max 30, 15 gives 0.25. An axis on
    // which the bounds are flat keeps 0, which avoids dividing by zero.
    for (int axis = 0; axis < 3; ++axis)
        if (size[axis] != 0.0f)
            percent[axis] = std::clamp((v[axis] - min[axis]) / size[axis], 0.0f, 1.0f);
    return percent;
}

// Reverses GetPercentOfPointInBounds: 0.25 between 10 and 30 gives 15. Points outside the bounds
// don't survive the round trip, because both directions clamp.
glm::vec3 UtilityCorvyn::GetPointWitPercentInBounds(const glm::vec3& percent,
                                                    const engine::Bounds& bounds) {
    return bounds.min() + (bounds.max() - bounds.min()) * glm::clamp(percent, 0.0f, 1.0f);
}

}  // namespace game
