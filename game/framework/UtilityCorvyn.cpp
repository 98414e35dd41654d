#include "game/framework/UtilityCorvyn.h"

#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kPi = 3.1415927f;

float RandomBetween(float a, float b) {
    return engine::Random::Range(a, b);
}

template <class F>
void EditPosition(engine::Transform& t, F&& edit) {
    glm::vec3 p = t.position();
    edit(p);
    t.SetPosition(p);
}

template <class F>
void EditLocalPosition(engine::Transform& t, F&& edit) {
    glm::vec3 p = t.localPosition();
    edit(p);
    t.SetLocalPosition(p);
}

template <class F>
void EditScale(engine::Transform& t, F&& edit) {
    glm::vec3 s = t.localScale();
    edit(s);
    t.SetLocalScale(s);
}

template <class F>
void EditEuler(engine::Transform& t, F&& edit) {
    glm::vec3 e = t.eulerAngles();
    edit(e);
    t.SetEulerAngles(e);
}

}  // namespace

bool UtilityCorvyn::Approximately(float a, float b) {
    return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                                      8.0f * std::numeric_limits<float>::denorm_min());
}

float UtilityCorvyn::RoundTo(float value, float mul) {
    return std::nearbyint(value / mul) * mul;
}

glm::vec3 UtilityCorvyn::ToRound(const glm::vec3& v, float mul) {
    return {RoundTo(v.x, mul), RoundTo(v.y, mul), RoundTo(v.z, mul)};
}

float UtilityCorvyn::Sign(float value) {
    return value < 0.0f ? -1.0f : value > 0.0f ? 1.0f : 0.0f;
}

int UtilityCorvyn::Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

float UtilityCorvyn::Remap(float value, float from1, float to1, float from2, float to2) {
    return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
}

float UtilityCorvyn::InverseLerp(const glm::vec3& a, const glm::vec3& b, const glm::vec3& value) {
    const glm::vec3 ab = b - a;
    return std::clamp(glm::dot(value - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
}

glm::vec3 UtilityCorvyn::ClosestPointOnLineSegment(const glm::vec3& p, const glm::vec3& a,
                                                   const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

int UtilityCorvyn::SideOfLine(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0.0f ? 1 : -1;
}

int UtilityCorvyn::SideOfLineXZ(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x) >= 0.0f ? -1 : 1;
}

float UtilityCorvyn::FindDegree(const glm::vec3& v, DegreeSpace space) {
    const float radians = space == DegreeSpace::xy ? std::atan2(v.y, v.x) : std::atan2(v.x, v.z);
    const float degrees = radians * (180.0f / kPi);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

glm::vec3 UtilityCorvyn::SampleParabola(const glm::vec3& start, const glm::vec3& end, float height,
                                        float t) {
    const glm::vec3 travel = end - start;
    const float parabolicT = t * 2.0f - 1.0f;
    const float lift = (1.0f - parabolicT * parabolicT) * height;
    if (std::abs(start.y - end.y) < 0.1f) return start + travel * t + glm::vec3(0.0f, lift, 0.0f);
    const glm::vec3 level(travel.x, 0.0f, travel.z);
    const glm::vec3 right = glm::cross(travel, level);
    glm::vec3 up = glm::cross(right, travel);
    if (end.y > start.y) up = -up;
    const float length = glm::length(up);
    const glm::vec3 direction = length > 0.00001f ? up / length : glm::vec3(0.0f);
    return start + travel * t + direction * lift;
}

void UtilityCorvyn::SetPosX(engine::Transform& t, float v) {
    EditPosition(t, [v](glm::vec3& p) { p.x = v; });
}
void UtilityCorvyn::SetPosY(engine::Transform& t, float v) {
    EditPosition(t, [v](glm::vec3& p) { p.y = v; });
}
void UtilityCorvyn::SetPosZ(engine::Transform& t, float v) {
    EditPosition(t, [v](glm::vec3& p) { p.z = v; });
}
void UtilityCorvyn::SetPosLocalX(engine::Transform& t, float v) {
    EditLocalPosition(t, [v](glm::vec3& p) { p.x = v; });
}
void UtilityCorvyn::SetPosLocalY(engine::Transform& t, float v) {
    EditLocalPosition(t, [v](glm::vec3& p) { p.y = v; });
}
void UtilityCorvyn::SetPosLocalZ(engine::Transform& t, float v) {
    EditLocalPosition(t, [v](glm::vec3& p) { p.z = v; });
}
void UtilityCorvyn::SetScaleX(engine::Transform& t, float v) {
    EditScale(t, [v](glm::vec3& s) { s.x = v; });
}
void UtilityCorvyn::SetScaleY(engine::Transform& t, float v) {
    EditScale(t, [v](glm::vec3& s) { s.y = v; });
}
void UtilityCorvyn::SetScaleZ(engine::Transform& t, float v) {
    EditScale(t, [v](glm::vec3& s) { s.z = v; });
}
void UtilityCorvyn::SetEulerX(engine::Transform& t, float v) {
    EditEuler(t, [v](glm::vec3& e) { e.x = v; });
}
void UtilityCorvyn::SetEulerY(engine::Transform& t, float v) {
    EditEuler(t, [v](glm::vec3& e) { e.y = v; });
}
void UtilityCorvyn::SetEulerZ(engine::Transform& t, float v) {
    EditEuler(t, [v](glm::vec3& e) { e.z = v; });
}
void UtilityCorvyn::SetLocalEulerX(engine::Transform& t, float v) {
    t.SetLocalEulerAngles({v, 0.0f, 0.0f});
}
void UtilityCorvyn::SetLocalEulerY(engine::Transform& t, float v) {
    t.SetLocalEulerAngles({0.0f, v, 0.0f});
}
void UtilityCorvyn::SetLocalEulerZ(engine::Transform& t, float v) {
    t.SetLocalEulerAngles({0.0f, 0.0f, v});
}

glm::vec4 UtilityCorvyn::RandomColor() {
    const float r = engine::Random::Value();
    const float g = engine::Random::Value();
    const float b = engine::Random::Value();
    return {r, g, b, 1.0f};
}

bool UtilityCorvyn::CompareColorRGB(const glm::vec4& a, const glm::vec4& b) {
    return Approximately(a.r, b.r) && Approximately(a.g, b.g) && Approximately(a.b, b.b);
}

bool UtilityCorvyn::CompareColorRGBA(const glm::vec4& a, const glm::vec4& b) {
    return CompareColorRGB(a, b) && Approximately(a.a, b.a);
}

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

glm::vec3 UtilityCorvyn::ClampedPointInBounds(const glm::vec3& v, const engine::Bounds& bounds) {
    return glm::clamp(v, bounds.min(), bounds.max());
}

glm::vec3 UtilityCorvyn::GetPercentOfPointInBounds(const glm::vec3& v,
                                                   const engine::Bounds& bounds) {
    const glm::vec3 min = bounds.min();
    const glm::vec3 size = bounds.max() - min;
    glm::vec3 percent(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        if (size[axis] != 0.0f)
            percent[axis] = std::clamp((v[axis] - min[axis]) / size[axis], 0.0f, 1.0f);
    return percent;
}

glm::vec3 UtilityCorvyn::GetPointWitPercentInBounds(const glm::vec3& percent,
                                                    const engine::Bounds& bounds) {
    return bounds.min() + (bounds.max() - bounds.min()) * glm::clamp(percent, 0.0f, 1.0f);
}

}  // namespace game
