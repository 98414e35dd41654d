#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// An animator's parameters, by name: floats, integers, bools and triggers. A parameter never set
// reads as 0 or false. States and cross-fades are not part of it.
class Animator : public Component {
public:
    // Scene values
    std::string entryState;  // the state every layer starts in

    // The state a layer is in: its entry state until another is played on it.
    const std::string& GetCurrentStateName(int layer = 0) const {
        auto it = layerStates_.find(layer);
        return it == layerStates_.end() ? entryState : it->second;
    }
    void Play(std::string_view state, int layer = 0) { layerStates_[layer] = std::string(state); }
    // Blends into the state over a share of its length; headless the state is entered at once and
    // the share is remembered.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = 0) {
        Play(state, layer);
        lastTransitionDuration_ = normalizedTransitionDuration;
    }
    float lastTransitionDuration() const { return lastTransitionDuration_; }

    // The transform of a humanoid bone, from the HumanoidRig on the same object; none when the
    // object has no rig or the rig lacks the bone.
    Transform* GetBoneTransform(HumanBone bone) const;

    void SetFloat(std::string_view name, float value) { Set(floats_, name, value); }
    float GetFloat(std::string_view name) const { return Get(floats_, name); }
    void SetInteger(std::string_view name, int value) { Set(integers_, name, value); }
    int GetInteger(std::string_view name) const { return Get(integers_, name); }
    void SetBool(std::string_view name, bool value) { Set(bools_, name, value); }
    bool GetBool(std::string_view name) const { return Get(bools_, name); }

    // A trigger stays set until something consumes it or it is reset.
    void SetTrigger(std::string_view name) { triggers_.emplace(name); }
    void ResetTrigger(std::string_view name) {
        if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
    }
    bool IsTriggerSet(std::string_view name) const {
        return triggers_.find(name) != triggers_.end();
    }

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    template <class T>
    static void Set(Table<T>& table, std::string_view name, T value) {
        auto it = table.find(name);
        if (it == table.end())
            table.emplace(std::string(name), value);
        else
            it->second = value;
    }
    template <class T>
    static T Get(const Table<T>& table, std::string_view name) {
        auto it = table.find(name);
        return it == table.end() ? T{} : it->second;
    }

    Table<float> floats_;
    Table<int> integers_;
    Table<bool> bools_;
    std::set<std::string, std::less<>> triggers_;
    std::map<int, std::string> layerStates_;
    float lastTransitionDuration_ = 0.0f;
};

}  // namespace engine
