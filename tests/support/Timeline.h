#pragma once

#include "engine/core/Time.h"
#include "game/framework/Events.h"
#include "tests/support/RunHandlers.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Every raise of the listened members with the game time it came at, over every run while it
// lives.
class Timeline {
public:
    struct Entry {
        float at;
        game::EventName name;
        game::Payload payload;
    };
    // One expected raise: when (seconds after the origin), what, and what it carries (anything
    // when no check is given).
    struct Row {
        float at;
        game::EventName name;
        std::function<bool(const game::Payload&)> carries;
        std::string what;
    };

    explicit Timeline(std::vector<game::EventName> names) {
        for (game::EventName name : names) {
            taps_.push_back(std::make_unique<Tap>(Tap{this, name}));
            handlers_.Add(name, game::Handler::Of<&Tap::OnRaise>(taps_.back().get()));
        }
    }
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    void Clear() { entries_.clear(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    int Count(game::EventName name) const {
        int count = 0;
        for (const Entry& e : entries_) count += e.name == name;
        return count;
    }
    std::optional<float> At(game::EventName name, int n = 0) const {
        for (const Entry& e : entries_)
            if (e.name == name && n-- == 0) return e.at;
        return std::nullopt;
    }
    // The first raise of the member carrying what the check accepts, at or after a time.
    std::optional<float> AtFirst(game::EventName name,
                                 const std::function<bool(const game::Payload&)>& carries,
                                 float from = -1e9f) const {
        for (const Entry& e : entries_)
            if (e.at >= from && e.name == name && carries(e.payload)) return e.at;
        return std::nullopt;
    }
    // The payloads of the member's raises, in order, as T.
    template <class T>
    std::vector<T> Payloads(game::EventName name) const {
        std::vector<T> all;
        for (const Entry& e : entries_)
            if (e.name == name && e.payload.Is<T>()) all.push_back(e.payload.As<T>());
        return all;
    }

    // The rows come in this order (other raises, and earlier raises of the same, may come
    // between), each at its time after the origin within one frame for every wait before it
    // (every new time in the table is a wait).
    testing::AssertionResult Matches(float origin, const std::vector<Row>& rows,
                                     float frame = 1.0f / 60.0f) const {
        std::size_t next = 0;
        int waits = 0;
        std::optional<float> lastTime;
        for (const Row& row : rows) {
            if (!lastTime || row.at != *lastTime) ++waits;
            lastTime = row.at;
            const float tolerance = static_cast<float>(waits) * frame + 1e-4f;
            bool found = false;
            for (std::size_t i = next; i < entries_.size(); ++i) {
                const Entry& e = entries_[i];
                if (e.name != row.name || (row.carries && !row.carries(e.payload))) continue;
                // An earlier raise of the same is another one; a later one is this one late.
                if (e.at - origin < row.at - tolerance) continue;
                if (e.at - origin - row.at > tolerance)
                    return testing::AssertionFailure()
                           << Describe(row) << " came at " << e.at - origin << " s, not at "
                           << row.at << " s";
                next = i + 1;
                found = true;
                break;
            }
            if (!found)
                return testing::AssertionFailure()
                       << Describe(row) << " at " << row.at << " s never came (in order)";
        }
        return testing::AssertionSuccess();
    }

private:
    static std::string Describe(const Row& row) {
        return fmt::format("{}{}", engine::EnumName(row.name),
                           row.what.empty() ? "" : " (" + row.what + ")");
    }
    struct Tap {
        Timeline* owner;
        game::EventName name;
        void OnRaise(const game::Payload& payload) {
            owner->entries_.push_back({engine::Time::time(), name, payload});
        }
    };
    std::vector<std::unique_ptr<Tap>> taps_;
    std::vector<Entry> entries_;
    RunHandlers handlers_;  // last: gone before the taps it calls
};

// A payload check: the payload holds exactly this value.
template <class T>
std::function<bool(const game::Payload&)> Carries(T value) {
    return [value](const game::Payload& payload) {
        return payload.Is<T>() && payload.As<T>() == value;
    };
}

}  // namespace testing_support
