#pragma once

#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSet.h"
#include "game/framework/Singleton.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

namespace game {

// The feedback sets of the energy games that end at a finish line or a crash (drift and road
// crossing), by name.
enum class FinishGameFeedNameType {
    None = 0,
    EnergyHit = 1,
    ShakeAndHaptic = 2,
    PlayerDeath = 3,
    ReachedFinish = 4
};

// An energy game's feedback manager: the scene's one instance finds the feedback sets on the
// children of its object by name (a FeedNameType member, any case; None and other names are
// skipped), and the game plays them by member.
template <class T, class FeedNameType>
class FeedManager : public Singleton<T> {
public:
    std::map<FeedNameType, engine::Ref<engine::FeedbackSet>> feeds;

    // The set registered for the key, or none.
    engine::FeedbackSet* Get(FeedNameType key) const {
        const auto found = feeds.find(key);
        return found == feeds.end() ? nullptr : found->second.Get();
    }
    // Plays the key's set at the position with intensity 1; nothing when none is registered.
    void Play(FeedNameType key, const glm::vec3& position) const {
        if (engine::FeedbackSet* set = Get(key)) set->Play(position, 1.0f);
    }

protected:
    void OnCreate() override {
        Singleton<T>::OnCreate();
        if (this->gameObject().IsDestroyRequested()) return;
        for (engine::Transform* child : this->transform().children()) {
            const auto member = Parse(child->gameObject().name());
            if (!member || *member == FeedNameType::None) continue;
            if (auto* set = child->gameObject().template GetComponent<engine::FeedbackSet>())
                feeds[*member] = set;
        }
    }

private:
    static std::optional<FeedNameType> Parse(std::string_view name) {
        const auto same = [](std::string_view a, std::string_view b) {
            return a.size() == b.size() &&
                   std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                       return std::tolower(static_cast<unsigned char>(x)) ==
                              std::tolower(static_cast<unsigned char>(y));
                   });
        };
        for (FeedNameType member : engine::EnumValues<FeedNameType>())
            if (same(engine::EnumName(member), name)) return member;
        return std::nullopt;
    }
};

}  // namespace game
