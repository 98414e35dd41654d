#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

namespace detail {
// One per component class that AddComponent made, so a final class is found by a compare of its
// address. It keeps what a dynamic cast from the class to another type gave, by the type's number:
// a class's layout never changes, so the cast is worked out once.
struct ComponentClass {
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MAX;
    std::vector<std::ptrdiff_t> casts;  // the target's offset in the class, or kNone
};
template <class T>
inline ComponentClass kComponentClass;

inline std::size_t lastCastTarget = 0;
template <class T>
std::size_t CastTarget() {
    static const std::size_t number = lastCastTarget++;
    return number;
}
}  // namespace detail

// A behaviour attached to an object. The engine calls the hooks in this order:
// OnCreate and OnEnable when the object is made or first activated, OnStart before the first
// update, OnUpdate and OnLateUpdate every frame while enabled, OnDisable, then OnDestroy.
class Component : public Trackable {
public:
    Component() = default;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and its enable hook has run.
    bool isActiveAndEnabled() const { return enableHookRan_; }
    bool IsDestroyRequested() const { return destroyRequested_; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    // Routines stop when the component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // For component bases: run around the hooks above whatever a subclass does.
    virtual void BeforeEnable() {}
    virtual void AfterDisable() {}
    virtual void AfterDestroy() {}

private:
    friend class GameObject;
    friend class Player;
    friend class RoutineScheduler;
    friend class World;

    // The hooks a class overrides: the frame walks only the components that have frame hooks, and
    // activation calls no creation, enable or start hook that would do nothing.
    enum Hook : unsigned char {
        kUpdateHook = 1,
        kLateUpdateHook = 2,
        kCreateHook = 4,
        kEnableHook = 8,  // OnEnable, or the work a base puts before it
        kStartHook = 16,
    };
    template <class T>
    static constexpr unsigned char HooksOf() {
        // Naming an inherited hook gives Component's own; an override is another member, or one
        // out of reach here.
        constexpr bool inheritsUpdate = requires {
            { &T::OnUpdate } -> std::same_as<void (Component::*)()>;
        };
        constexpr bool inheritsLateUpdate = requires {
            { &T::OnLateUpdate } -> std::same_as<void (Component::*)()>;
        };
        constexpr bool inheritsCreate = requires {
            { &T::OnCreate } -> std::same_as<void (Component::*)()>;
        };
        constexpr bool inheritsEnable = requires {
            { &T::OnEnable } -> std::same_as<void (Component::*)()>;
            { &T::BeforeEnable } -> std::same_as<void (Component::*)()>;
        };
        constexpr bool inheritsStart = requires {
            { &T::OnStart } -> std::same_as<void (Component::*)()>;
        };
        return (inheritsUpdate ? 0 : kUpdateHook) | (inheritsLateUpdate ? 0 : kLateUpdateHook) |
               (inheritsCreate ? 0 : kCreateHook) | (inheritsEnable ? 0 : kEnableHook) |
               (inheritsStart ? 0 : kStartHook);
    }

    // A switch its own enable or disable hooks ask for waits until those hooks have ended.
    enum class Switch : unsigned char { None, On, Off };

    GameObject* object_ = nullptr;
    detail::ComponentClass* class_ = nullptr;  // &detail::kComponentClass<T> of the T made
    unsigned char hooks_ = 0xFF;               // HooksOf the T made
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableHookRan_ = false;
    bool destroyRequested_ = false;
    bool switching_ = false;
    bool startedRoutine_ = false;  // stopping its routines needs no search until it has one
    Switch pendingSwitch_ = Switch::None;
};

}  // namespace engine
