/*
 * Drives the bouncer and the door through game events and reads the results back from animator
 * triggers and the balloon's text. The constructor builds a small scene, with the balloon as a
 * child of the bouncer, and steps it once before the test runs. Refusal and admission share that
 * one balloon, so the test follows them in time order: the refusal is spoken about a second after
 * its event and has ended before the admission begins.
 */
#include "content/shell/Localization.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "game/chapters/entrance/RestaurantBuildingMechanicManager.h"
#include "game/chapters/entrance/RestorantBodyGuardScript.h"
#include "game/shell/QVLocalization.h"
#include "game/story/TalkBalloon.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::EventName;

// The restaurant's door with its bouncer, who speaks through the chef's balloon.
class RestaurantDoorTest : public testing_support::EngineFixture {
protected:
    RestaurantDoorTest() {
        content::RegisterLocalization();
        Build([&] {
            CreateObject("Localization").AddComponent<game::QVLocalization>();
            engine::GameObject& bouncer = CreateObject("Bouncer");
            bouncerAnimator = &bouncer.AddComponent<engine::Animator>();
            bouncer.AddComponent<game::RestorantBodyGuardScript>()._anim = bouncerAnimator;
            engine::GameObject& balloon = CreateObject("Balloon", &bouncer.transform());
            engine::GameObject& bubble = CreateObject("Bubble", &balloon.transform());
            line = &bubble.AddComponent<engine::Text>();
            // The text's object starts switched off, so Speaking() is false until a line is shown;
            // the balloon component sits on the parent, which stays active.
            bubble.SetActive(false);
            auto& talk = balloon.AddComponent<game::TalkBalloon>();
            talk.owner = game::TalkingOwner::RestaurantChef;
            talk.tmpText = line;
            engine::GameObject& door = CreateObject("Restaurant");
            doorAnimator = &door.AddComponent<engine::Animator>();
            door.AddComponent<game::RestaurantBuildingMechanicManager>()._doorAnimator =
                doorAnimator;
        });
        Step();
    }
    bool Speaking() const { return line->gameObject().activeSelf(); }

    engine::Animator* bouncerAnimator = nullptr;
    engine::Animator* doorAnimator = nullptr;
    engine::Text* line = nullptr;
};

TEST_F(RestaurantDoorTest, TheBouncerRefusesAfterASecondAndLaterLetsThePlayerIn) {
    game::Events::InvokeEvent(EventName::BodyGuardNoAnim);
    EXPECT_TRUE(bouncerAnimator->IsTriggerSet("NoTrigger"));
    RunFor(0.9f);
    EXPECT_FALSE(Speaking());
    RunFor(0.2f);
    EXPECT_TRUE(Speaking());
    EXPECT_EQ(line->text, "YOU NEED TO BE CLEAN!");
    // Now 3.4 s after the refusal event: the line appeared between 0.9 and 1.1 s and must be gone
    // again.
    RunFor(2.3f);
    EXPECT_FALSE(Speaking());

    game::Events::InvokeEvent(EventName::BodyGuardYesAnim);
    RunFor(0.1f);
    EXPECT_TRUE(bouncerAnimator->IsTriggerSet("YesTrigger"));
    EXPECT_EQ(line->text, "GOOD ENOUGH!");
    // Letting the player in does not set the door's trigger; the door waits for its own event.
    EXPECT_FALSE(doorAnimator->IsTriggerSet("Open"));
    game::Events::InvokeEvent(EventName::RestaurantDoorOpen);
    EXPECT_TRUE(doorAnimator->IsTriggerSet("Open"));
}

}  // namespace
