#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// An object's tag. Each tag's text is kept once, for the run of the process, so an object holds
// only a pointer to it; reads and compares are those of the text.
class ObjectTag {
public:
    ObjectTag() = default;
    ObjectTag(const ObjectTag&) = delete;
    ObjectTag& operator=(const ObjectTag&) = delete;
    ObjectTag& operator=(std::string_view text) {
        text_ = Intern(text);
        return *this;
    }
    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    bool operator==(std::string_view text) const { return *text_ == text; }

private:
    static const std::string* Intern(std::string_view text);
    static const std::string kUntagged;
    const std::string* text_ = &kUntagged;
};

// An object in a scene: a name, a transform and an ordered set of components.
class GameObject : public Trackable {
    // First, in the padding at the end of Trackable.
    bool activeSelf_ = true;
    bool live_ = true;  // hooks run; false while its batch is still being built
    bool destroyRequested_ = false;

public:
    int layer = 0;

    // Creates an object in the active scene (under parent when given, in the parent's scene).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first live object of that name in any loaded scene.
    static GameObject* Find(std::string_view name);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyRequested() const { return destroyRequested_; }
    // Grows along a scene's objects: of two objects in one scene, the later has the larger.
    std::uint64_t sceneOrder() const { return sceneOrder_; }

    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.class_ = &detail::kComponentClass<T>;
        Attach(std::move(component), Component::HooksOf<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = As<T>(*c); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = As<T>(*c); t && !c->destroyRequested_) out.push_back(t);
        return out;
    }
    // The component as a T, or none: a compare for a final component class (nothing derives from
    // it), otherwise what a dynamic cast from the component's class gave the first time.
    template <class T>
    static T* As(Component& c) {
        using Class = std::remove_cv_t<T>;
        if constexpr (std::is_final_v<Class> && std::is_base_of_v<Component, Class>) {
            return c.class_ == &detail::kComponentClass<Class> ? static_cast<T*>(&c) : nullptr;
        } else {
            if (!c.class_) return dynamic_cast<T*>(&c);
            std::vector<std::ptrdiff_t>& casts = c.class_->casts;
            const std::size_t target = detail::CastTarget<Class>();
            if (target < casts.size() && casts[target] != detail::ComponentClass::kUnknown) {
                if (casts[target] == detail::ComponentClass::kNone) return nullptr;
                return reinterpret_cast<Class*>(reinterpret_cast<char*>(&c) + casts[target]);
            }
            return RememberCast<Class>(c);
        }
    }
    // Depth-first over this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, Scene& scene);

    void Attach(std::unique_ptr<Component> component, unsigned char hooks);
    template <class T>
    [[gnu::noinline]] static T* RememberCast(Component& c);
    template <class F>
    void VisitHierarchy(bool includeInactive, F&& visit) const;
    template <class F>
    void VisitFrom(bool includeInactive, F& visit) const;

    // What a position set reads comes first; the name and the tag last.
    Transform transform_;
    Scene* scene_;
    std::uint64_t sceneOrder_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;

public:
    ObjectTag tag;
};

template <class T>
T* GameObject::RememberCast(Component& c) {
    T* cast = dynamic_cast<T*>(&c);
    std::vector<std::ptrdiff_t>& casts = c.class_->casts;
    const std::size_t target = detail::CastTarget<T>();
    if (casts.size() <= target) casts.resize(target + 1, detail::ComponentClass::kUnknown);
    casts[target] = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(&c)
                         : detail::ComponentClass::kNone;
    return cast;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class F>
void GameObject::VisitHierarchy(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return;
    VisitFrom(includeInactive, visit);
}

// Below an object active in the hierarchy, a child is active when it is active itself.
template <class F>
void GameObject::VisitFrom(bool includeInactive, F& visit) const {
    if (!visit(*this)) return;
    for (Transform* child : transform_.children()) {
        const GameObject& object = child->gameObject();
        if (includeInactive || object.activeSelf_) object.VisitFrom(includeInactive, visit);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](const GameObject& o) {
        if (!found) found = o.GetComponent<T>();
        return !found;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](const GameObject& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

// Requests destruction; carried out at the end of the frame (children go with their parent).
void Destroy(GameObject& object);
void Destroy(Component& component);
// Moves a root object (and its hierarchy) out of the active scene so it survives scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
