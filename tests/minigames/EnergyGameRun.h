#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "game/framework/Events.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace minigame_tests {

// A run of the game as it ships, taken into an energy game's scene the way the energy panel
// takes it there.
class EnergyGameRun : public shell_tests::GameRun {
protected:
    // Boots from the splash and loads the game's scene.
    void EnterGame(std::string_view scene, std::optional<std::uint32_t> seed = std::nullopt) {
        Start();
        Step();
        if (seed) engine::Random::Seed(*seed);
        game::Events::InvokeEvent(game::EventName::SceneChanged);
        engine::SceneManager::LoadScene(scene);
        Step(2);
    }
    // A tap of the primary finger away from the interface, one frame down.
    void TapScreen(glm::vec2 at = {540.0f, 700.0f}) {
        engine::Input::Press(0, at);
        Step();
        engine::Input::Release(0);
        Step();
    }

    testing_support::BusRecorder bus{{game::EventName::EnergyGameCompleted,
                                      game::EventName::CustomAnalyticEventWithFloat,
                                      game::EventName::EnergyCollected}};
};

// The analytics texts raised so far, in order.
inline std::vector<std::string> AnalyticsTexts(const testing_support::BusRecorder& bus) {
    std::vector<std::string> texts;
    for (const auto& raise : bus.Raises())
        if (raise.name == game::EventName::CustomAnalyticEventWithFloat)
            texts.push_back(raise.payload.As<game::PayloadList>()[0].As<std::string>());
    return texts;
}

}  // namespace minigame_tests
