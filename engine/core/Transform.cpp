/*
 * Keeps the pose of an object relative to its parent and derives the world pose by walking up the
 * parent chain. World setters turn their value into a local one and store it through the local
 * setters, which stamp the change. localToWorldMatrix caches its result and trusts it while no
 * stamp from here to the root is newer, so a pose written past those setters would leave stale
 * matrices. Rotations convert to and from Euler angles in one fixed order, which both conversion
 * functions must share.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // Inverse of qy * qx * qz. The third column gives x and y; z is what is left once they are
    // undone, which stays exact near a pitch of 90 degrees, where the matrix's own z entries
    // fade to nothing.
    const glm::quat q = glm::normalize(rotation);
    const glm::mat3 m = glm::mat3_cast(q);
    // The third column is (sin y cos x, -sin x, cos y cos x), so this root is the size of cos x.
    // It is never negative, which keeps x within -90 to 90 degrees.
    const float cosX = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    const float x = std::atan2(-m[2][1], cosX);
    float y;
    float z = 0.0f;
    if (cosX > 1e-6f) {
        y = std::atan2(m[2][0], m[2][2]);
        const glm::quat turned =
            glm::angleAxis(y, glm::vec3(0, 1, 0)) * glm::angleAxis(x, glm::vec3(1, 0, 0));
        // With y and x undone only the turn about z remains, a quaternion with w = cos(z/2) and z
        // = sin(z/2), hence the doubled angle.
        const glm::quat rest = glm::inverse(turned) * q;
        z = 2.0f * std::atan2(rest.z, rest.w);
    } else {
        // Straight up or down only y and z together are known: z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float radians) {
        // fmod keeps the sign, so -30 stays -30 and becomes 330. The doubled z angle can lie
        // anywhere from -360 to 360.
        const float deg = std::fmod(glm::degrees(radians), 360.0f);
        return deg < 0.0f ? deg + 360.0f : deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat LookRotation(glm::vec3 direction, glm::vec3 up) {
    const float length = glm::length(direction);
    if (length < 1e-6f) return {1.0f, 0.0f, 0.0f, 0.0f};
    // Both the parallel test below and quatLookAtLH count on a direction of length 1.
    direction /= length;
    // Looking straight along the up axis leaves the roll open; take another up.
    if (glm::length(glm::cross(direction, up)) < 1e-6f)
        up = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::quatLookAtLH(direction, up);
}

detail::LifeBlock* Transform::Life() const {
    return gameObject().Life();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so parenting a transform to itself is refused too.
    // A loop in the chain would make every walk to the root endless.
    for (const Transform* t = parent; t; t = t->parent_)
        if (t == this) {
            Log::Error("Can't parent '{}' under its own descendant", gameObject().name());
            return;
        }
    // The world pose is read while the old parent is still in place; after Reparent the same calls
    // would go through the new one.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    Player::Current().world().Reparent(*this, parent);
    if (!worldPositionStays) return;
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. Under a parent scale of 0
    // no local value can restore it, so 0 is stored rather than an infinity.
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
}

// Looks at direct children only and returns the first match in sibling order, or null.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->gameObject().name() == childName) return child;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    // Brings this one to the front and keeps the order of the rest: with C moved, A B C D becomes
    // C A B D.
    std::rotate(siblings.begin(), self, self + 1);
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    // The same the other way: with B moved, A B C D becomes A C D B.
    std::rotate(self, self + 1, siblings.end());
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (!world_) world_ = std::make_unique<WorldCache>();
    // A new cache has stamp 0 and transforms are stamped from 1 up, so the first call always
    // computes.
    if (UnchangedSince(world_->stamp)) return world_->matrix;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    // A point is scaled, turned and moved here first, then taken through the parent. The recursion
    // also refreshes the caches of the ancestors.
    world_->matrix = parent_ ? parent_->localToWorldMatrix() * local : local;
    // The clock's count, not this transform's own stamp: if this changed at 5 and its parent at 9,
    // a stamp of 5 would never pass the check.
    world_->stamp = detail::changeClock;
    return world_->matrix;
}

// Built level by level so that an axis scaled to zero maps to 0 instead of a singular inverse.
glm::mat4 Transform::worldToLocalMatrix() const {
    auto inverse = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    const glm::vec3 inverseScale{inverse(localScale_.x), inverse(localScale_.y),
                                 inverse(localScale_.z)};
    // The inverse undoes the steps in reverse: move, turn, scale. A world point passes the root's
    // inverse first, so the parent's matrix stands on the right.
    glm::mat4 local = glm::scale(glm::mat4(1.0f), inverseScale) *
                      glm::mat4_cast(glm::inverse(localRotation_)) *
                      glm::translate(glm::mat4(1.0f), -localPosition_);
    return parent_ ? local * parent_->worldToLocalMatrix() : local;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Scales are multiplied axis by axis and rotations between levels ignored. Under a parent scaled
// (2, 1, 1), a child turned 90 degrees about z is really stretched along its own y, yet this gives
// x as 2.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

// Needs a parent; SetPosition checks for one before it calls this.
void Transform::SetPositionUnderParent(const glm::vec3& p) {
    SetLocalPosition(parent_->InverseTransformPoint(p));
}

void Transform::SetRotation(const glm::quat& r) {
    // The world rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Only rotation applies, so the length of the vector is kept whatever the scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - position();
    // A target at this very position gives no direction; without this return LookRotation would
    // answer identity and reset the rotation.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, worldUp));
}

}  // namespace engine
