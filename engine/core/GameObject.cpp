/*
 * Creation, activation, attachment and destruction are forwarded to the world of the current
 * player, so each of these calls needs a current player. Answered here are the search by name, the
 * active state along the parent chain and the sharing of tag texts.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Player.h"

#include <cstddef>
#include <deque>

namespace engine {

const std::string ObjectTag::kUntagged = "Untagged";

// Equal texts yield the same pointer. The list is allocated once and not deleted, so tags stay
// readable even while statics are torn down.
const std::string* ObjectTag::Intern(std::string_view text) {
    if (text == kUntagged) return &kUntagged;
    // A game has a handful of tags: a short list, kept to the end so its texts stay put.
    static auto* texts = new std::deque<std::string>();
    for (const std::string& known : *texts)
        if (known == text) return &known;
    return &texts->emplace_back(text);
}

GameObject::GameObject(std::string name, Scene& scene) : scene_(&scene), name_(std::move(name)) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // The check sits in a member because the field is private and the class must be complete.
    static_assert(offsetof(GameObject, transform_) == detail::kTransformInObject);
#pragma GCC diagnostic pop
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Player::Current().world().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    // The visit runs on after a match, so the test of found keeps the first one.
    Player::Current().world().ForEachObject([&](GameObject& o) {
        if (!found && o.IsAlive() && !o.destroyRequested_ && o.name_ == name) found = &o;
    });
    return found;
}

// One inactive ancestor, or the object itself, is enough to answer false.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    Player::Current().world().SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned char hooks) {
    Player::Current().world().AttachComponent(*this, std::move(component), hooks);
}

void Destroy(GameObject& object) {
    Player::Current().world().RequestDestroy(object);
}

void Destroy(Component& component) {
    Player::Current().world().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    Player::Current().world().MakePersistent(object);
}

}  // namespace engine
