#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
namespace detail {
struct LifeBlock;
// Counts changes to poses, layouts and what hangs on objects; a change is stamped with its count.
inline std::uint64_t changeClock = 0;
// Where a transform lies in its object (GameObject checks it).
inline constexpr std::size_t kTransformInObject = 16;
}  // namespace detail

// Position, rotation and scale of an object, relative to its parent. Only a GameObject holds
// one, at a fixed place in it, so the transform finds its object without a pointer.
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const {
        char* at = const_cast<char*>(reinterpret_cast<const char*>(this));
        return *reinterpret_cast<GameObject*>(at - detail::kTransformInObject);
    }
    // A transform lives and dies with its object, so an engine::Ref<Transform> can hold it.
    detail::LifeBlock* Life() const;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    Transform* Find(std::string_view childName) const;
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    // Moves it to the front of its parent's children (drawn first, behind its siblings).
    void SetAsFirstSibling();
    // Moves it to the end of its parent's children (drawn last, over its siblings).
    void SetAsLastSibling();

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        MarkChanged();
    }
    void SetLocalRotation(const glm::quat& r) {
        localRotation_ = r;
        MarkChanged();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        MarkChanged();
    }
    // Euler angles in degrees (x, y, z), applied in the order z, x, y.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    // Without a parent the world position is the local one.
    void SetPosition(const glm::vec3& p) {
        if (parent_)
            SetPositionUnderParent(p);
        else
            SetLocalPosition(p);
    }
    void SetRotation(const glm::quat& r);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    // Turns to face the point; the up vector only sets the roll, and any will do when facing
    // straight along it.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }

    // When this object last changed: its local pose, its parent, its components or a layout it
    // holds (a UI rectangle, a canvas's size). What is derived from an object and the objects
    // above it stays valid while none of them has changed since it was derived.
    std::uint64_t changeStamp() const { return changeStamp_; }
    void MarkChanged() { changeStamp_ = ++detail::changeClock; }
    // Whether this transform and every one above it are unchanged since the stamp.
    bool UnchangedSince(std::uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changeStamp_ > stamp) return false;
        return true;
    }

private:
    Transform() = default;
    void SetPositionUnderParent(const glm::vec3& p);

    friend class GameObject;
    friend class World;
    // What a position set reads and writes comes first, on one cache line as often as can be.
    Transform* parent_ = nullptr;
    std::uint64_t changeStamp_ = ++detail::changeClock;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::vector<Transform*> children_;
    // The last local-to-world matrix worked out, valid while nothing up to the root has changed
    // since its stamp. Kept apart, made when first asked for, so the transform itself stays small.
    struct WorldCache {
        glm::mat4 matrix{1.0f};
        std::uint64_t stamp = 0;
    };
    mutable std::unique_ptr<WorldCache> world_;
};

// Euler angles (degrees, the engine's z-x-y order) to a rotation and back. Back, the pitch x is in
// [-90, 90] (as 0..90 and 270..360); looking straight up or down, z is 0.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);
// The rotation that looks along a direction (the engine looks down +z); identity for none.
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = {0.0f, 1.0f, 0.0f});

}  // namespace engine
