#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// A value a tween can start from.
using TweenValue = std::variant<float, glm::vec2, glm::vec3, glm::vec4, glm::quat>;

// What a tweener animates: it reads its start from the target when the tween starts and writes an
// eased value every update. One instance per tween, owned by the tween's record.
class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // Reads the start value; with relative, the end given is an offset from the start.
    virtual void Startup(bool relative) = 0;
    // Starts from `from` (or from the end given when null) and makes the current value the end;
    // writes the start value at once. False when this tween can't start from such a value.
    virtual bool ApplyFrom(bool relative, const TweenValue* from) = 0;
    // How far the value travels, for speed-based durations.
    virtual float Distance() const = 0;
    // Writes the value at an eased fraction; increments shifts start and end by whole runs
    // (incremental loops).
    virtual void Render(float eased, int increments, bool snapping) = 0;

    // Paths: where each waypoint lies along the path and how far the last render travelled.
    virtual std::span<const float> WaypointDistances() const { return {}; }
    virtual float Travelled() const { return 0.0f; }
    // Paths: face along the path, looking ahead by this fraction of its length.
    virtual bool SetLookAhead(float) { return false; }
};

// How each kind of tweened value mixes, offsets, measures and snaps.
template <class T>
struct TweenValueTraits {
    // Exact at both ends: eased 0 gives a, eased 1 gives b.
    static T Mix(const T& a, const T& b, float e) { return a * (1.0f - e) + b * e; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Shift(const T& value, const T& a, const T& b, int runs) {
        return value + (b - a) * static_cast<float>(runs);
    }
    static float Distance(const T& a, const T& b) { return glm::length(b - a); }
    static T Snap(const T& v) { return glm::round(v); }
};

template <>
struct TweenValueTraits<float> {
    static float Mix(float a, float b, float e) { return a * (1.0f - e) + b * e; }
    static float Add(float a, float b) { return a + b; }
    static float Shift(float value, float a, float b, int runs) {
        return value + (b - a) * static_cast<float>(runs);
    }
    static float Distance(float a, float b) { return std::abs(b - a); }
    static float Snap(float v) { return std::round(v); }
};

template <>
struct TweenValueTraits<glm::quat> {
    static glm::quat Mix(const glm::quat& a, const glm::quat& b, float e) {
        if (e == 0.0f) return a;
        if (e == 1.0f) return b;
        return glm::slerp(a, b, e);
    }
    // A relative rotation turns from the start by the given rotation.
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
    static glm::quat Shift(const glm::quat& value, const glm::quat& a, const glm::quat& b,
                           int runs) {
        const glm::quat step = b * glm::inverse(a);
        return glm::angleAxis(glm::angle(step) * static_cast<float>(runs), glm::axis(step)) * value;
    }
    // In degrees.
    static float Distance(const glm::quat& a, const glm::quat& b) {
        const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
        return glm::degrees(2.0f * std::acos(d));
    }
    static glm::quat Snap(const glm::quat& v) { return v; }
};

// A value read with a getter and written with a setter; the callables are stored as they are, so
// updating calls the setter directly.
template <class T, class Getter, class Setter>
class ValuePlugin final : public TweenPlugin {
public:
    using Traits = TweenValueTraits<T>;

    ValuePlugin(Getter getter, Setter setter, const T& end)
        : getter_(std::move(getter)), setter_(std::move(setter)), endGiven_(end) {}

    void Startup(bool relative) override {
        if (fromApplied_) return;
        start_ = getter_();
        end_ = relative ? Traits::Add(start_, endGiven_) : endGiven_;
    }

    bool ApplyFrom(bool relative, const TweenValue* from) override {
        T fromValue = endGiven_;
        if (from && !Read(*from, fromValue)) return false;
        end_ = getter_();
        start_ = relative ? Traits::Add(end_, fromValue) : fromValue;
        fromApplied_ = true;
        setter_(start_);
        return true;
    }

    float Distance() const override { return Traits::Distance(start_, end_); }

    void Render(float eased, int increments, bool snapping) override {
        T value = Traits::Mix(start_, end_, eased);
        if (increments != 0) value = Traits::Shift(value, start_, end_, increments);
        setter_(snapping ? Traits::Snap(value) : value);
    }

private:
    // A single float is taken for every component of a vector.
    static bool Read(const TweenValue& from, T& value) {
        if (const T* typed = std::get_if<T>(&from)) {
            value = *typed;
            return true;
        }
        if constexpr (!std::is_same_v<T, float> && !std::is_same_v<T, glm::quat>) {
            if (const float* uniform = std::get_if<float>(&from)) {
                value = T(*uniform);
                return true;
            }
        }
        return false;
    }

    Getter getter_;
    Setter setter_;
    T endGiven_;
    T start_{};
    T end_{};
    bool fromApplied_ = false;
};

namespace detail {

// Holds a tween's plugin inside its record when it fits, on the heap otherwise.
class PluginBox {
public:
    static constexpr std::size_t kInlineSize = 96;

    PluginBox() = default;
    PluginBox(const PluginBox&) = delete;
    PluginBox& operator=(const PluginBox&) = delete;
    ~PluginBox() { Reset(); }

    template <class P, class... Args>
    P& Emplace(Args&&... args) {
        Reset();
        if constexpr (sizeof(P) <= kInlineSize && alignof(P) <= alignof(void*)) {
            P* p = new (buffer_) P(std::forward<Args>(args)...);
            plugin_ = p;
            return *p;
        } else {
            P* p = new P(std::forward<Args>(args)...);
            plugin_ = p;
            return *p;
        }
    }

    void Reset() {
        if (!plugin_) return;
        if (IsInline())
            plugin_->~TweenPlugin();
        else
            delete plugin_;
        plugin_ = nullptr;
    }

    TweenPlugin* get() const { return plugin_; }
    explicit operator bool() const { return plugin_ != nullptr; }

private:
    bool IsInline() const {
        const auto at = reinterpret_cast<std::uintptr_t>(plugin_);
        return at - reinterpret_cast<std::uintptr_t>(buffer_) < kInlineSize;
    }

    TweenPlugin* plugin_ = nullptr;
    alignas(void*) std::byte buffer_[kInlineSize];
};

}  // namespace detail

}  // namespace engine
