/*
 * Helpers that drive the shipped game into the meta house and act there as a player would. The
 * free functions look up the player, the stations and the recorded analytics. HouseRun builds on
 * GameRun: Enter brings a test to the point where the joystick works, and only then do PutPlayer,
 * TapWorld and Walk make sense, since they act on the live scene through simulated input and
 * engine steps.
 */
#pragma once

#include "content/meta/MetaHouseScene.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/economy/BegController.h"
#include "game/meta/EnterMetaScene.h"
#include "game/meta/MetaItem.h"
#include "game/meta/MetaSceneController.h"
#include "game/shell/SceneCamera.h"
#include "game/story/MovementManager.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace meta_tests {

// Keeps the order in which the events were raised, so tests can compare whole sequences. The text
// is the first entry of each payload list.
inline std::vector<std::string> AnalyticsTexts(const testing_support::BusRecorder& bus) {
    std::vector<std::string> texts;
    for (const auto& raise : bus.Raises())
        if (raise.name == game::EventName::CustomAnalyticEventWithFloat)
            texts.push_back(raise.payload.As<game::PayloadList>()[0].As<std::string>());
    return texts;
}

inline engine::Transform& Player() {
    return engine::FindObjectOfType<game::BegController>()->transform();
}

// Passing true also finds stations on inactive objects. Throws when no station has the type, so
// the reference is valid when returned.
inline game::MetaItem& Station(game::ItemType type) {
    for (game::MetaItem* station : engine::FindObjectsOfType<game::MetaItem>(true))
        if (station->GetItemType() == type) return *station;
    throw std::runtime_error("no station");
}

inline glm::vec3 CircleOf(game::ItemType type) {
    for (const auto& design : content::MetaHouseStations())
        if (design.type == type) return design.circle;
    throw std::runtime_error("no station design");
}

// The shipped game, entered into the shipped house from level 1.
class HouseRun : public shell_tests::GameRun {
protected:
    // A failed ASSERT leaves only this function, and the test body goes on. The last wait allows 4
    // s because a visit that starts on the bed turns the joystick on late.
    void Enter() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        game::EnterMetaScene::EnterHouse();
        ASSERT_TRUE(RunUntil([] { return game::MetaSceneController::IsInMetaHouse(); }, 1.0f));
        ASSERT_TRUE(RunUntil([this] { return JoystickOn(); }, 4.0f));
    }

    bool JoystickOn() const {
        auto* movement = engine::FindObjectOfType<game::MovementManager>();
        return movement && movement->isJoystickEnabled();
    }

    // Puts the player somewhere, facing the back of the house.
    void PutPlayer(glm::vec3 at) {
        Player().SetPosition(at);
        Step(2);
    }

    // A finger tap on a world point as the scene camera shows it.
    void TapWorld(glm::vec3 point) {
        const glm::vec3 at = game::SceneCamera::main()->WorldToScreenPoint(point);
        // Press and release get a step each, so a frame runs with the finger down.
        engine::Input::Press(0, {at.x, at.y});
        Step();
        engine::Input::Release(0);
        Step();
    }

    // Holds the on-screen stick towards a direction (x right, y forward) for some seconds or
    // until done says so.
    void Walk(glm::vec2 direction, float seconds, const std::function<bool()>& done = nullptr) {
        auto* stick = engine::FindObjectOfType<engine::OnScreenJoystick>();
        ASSERT_NE(stick, nullptr);
        const glm::vec3 at = stick->transform().position();
        engine::Input::Press(0, {at.x, at.y});
        Step();
        // A direction of length 1 moves the finger by the full radius: {-1, 0} drags it one radius
        // to the left.
        engine::Input::Move(0, glm::vec2(at.x, at.y) + direction * stick->radius);
        // Running out of time is not a failure here; without done the stick is held for all the
        // seconds.
        RunUntil([&] { return done && done(); }, seconds);
        engine::Input::Release(0);
        Step(2);
    }

    shell_tests::LevelBeginWatch watch;
};

}  // namespace meta_tests
