#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/save/PrefsStore.h"
#include "tests/support/RunHandlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace testing_support {

// Saved preferences kept outside the player: every player sees the same store, so tearing one
// player down and starting another is a restart of the game over the same saved game.
class SharedPrefs : public engine::PrefsBackend {
public:
    explicit SharedPrefs(engine::MemoryPrefs& store) : store_(store) {}
    const engine::PrefValue* Find(std::string_view key) const override { return store_.Find(key); }
    void Put(std::string_view key, engine::PrefValue value) override {
        store_.Put(key, std::move(value));
    }
    void Erase(std::string_view key) override { store_.Erase(key); }
    void EraseAll() override { store_.EraseAll(); }

private:
    engine::MemoryPrefs& store_;
};

// Runs of the game over one saved game: Start() begins a run with a fresh player over the build
// list, Restart() ends it and begins the next. Frames step at 60 per second.
class RunFixture : public ::testing::Test {
protected:
    using BuildList = std::function<std::vector<engine::SceneEntry>()>;

    explicit RunFixture(BuildList buildList) : buildList_(std::move(buildList)) {}

    // Nothing is loaded before the first Step, so device and saved values can be set first.
    void Start() {
        player_ = std::make_unique<engine::Player>(engine::PlayerOptions{
            .buildList = buildList_(), .prefs = std::make_unique<SharedPrefs>(saved)});
        RunHandlers::AddAllToNewRun();
    }
    void Stop() { player_.reset(); }
    void Restart() {
        Stop();
        Start();
    }

    engine::Player& player() { return *player_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) player_->Step(kDt);
    }
    void RunFor(float seconds) { player_->RunFor(seconds, kDt); }
    bool RunUntil(const std::function<bool()>& predicate, float timeout = 10.0f) {
        return player_->RunUntil(predicate, timeout, kDt);
    }
    // A finger tap on a screen-overlay UI element (its position is its screen point).
    void TapOn(const engine::GameObject& element) {
        const glm::vec3 at = element.transform().position();
        engine::Input::Press(0, {at.x, at.y});
        Step();
        engine::Input::Release(0);
        Step();
    }

    static constexpr float kDt = 1.0f / 60.0f;
    engine::MemoryPrefs saved;
    engine::LogCapture log;

private:
    BuildList buildList_;
    std::unique_ptr<engine::Player> player_;
};

}  // namespace testing_support
