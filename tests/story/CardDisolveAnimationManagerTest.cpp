/*
 * Follows a bought thing as it flies from its card to a spot in the scene. The fixture builds a
 * scene camera, a board camera, a character with a few bones, a house window and one card. Raising
 * SpawnObjectOnCardDissolve with that card spawns an object that the tests find by the name
 * FlyAway. They compare its place and scale with the expected timeline, which lasts one second.
 */
#include "content/story/StoryCards.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/FindObjects.h"
#include "game/economy/GridCamera.h"
#include "game/framework/Events.h"
#include "game/shell/SceneCamera.h"
#include "game/story/CardDisolveAnimationManager.h"
#include "game/story/CardObject.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/support/EngineFixture.h"

namespace story_tests {
namespace {

using game::EndPoints;
using game::EventName;

class CardDisolveAnimationManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Build([&] {
            engine::GameObject& sceneCamera = CreateObject("Main Camera");
            sceneCamera.tag = "MainCamera";
            sceneCamera.transform().SetPosition({0.0f, 2.0f, -10.0f});
            sceneCamera.AddComponent<engine::Camera>();
            sceneCamera.AddComponent<game::SceneCamera>();
            // The card is seen by this camera and the flight by the other. They stand in different
            // places, so a start point computed with the wrong one would not match Origin.
            engine::GameObject& boardCamera = CreateObject("Board Camera");
            boardCamera.transform().SetPosition({0.0f, 30.0f, 0.0f});
            boardCamera.AddComponent<engine::Camera>();
            boardCamera.AddComponent<game::GridCamera>();

            engine::GameObject& player = CreateObject("Player");
            auto& rig = player.AddComponent<engine::HumanoidRig>();
            auto bone = [&](engine::HumanBone b, glm::vec3 at) -> engine::Transform& {
                engine::Transform& t = CreateObject("Bone", &player.transform()).transform();
                t.SetPosition(at);
                rig.SetBone(b, t);
                return t;
            };
            // The feet are deliberately uneven. Their midpoint is x = (-0.2 + 0.4) / 2 = 0.1, the
            // end expected for OnShoe, and neither foot alone would give it.
            bone(engine::HumanBone::LeftFoot, {-0.2f, 0.0f, 0.0f});
            bone(engine::HumanBone::RightFoot, {0.4f, 0.0f, 0.0f});
            bone(engine::HumanBone::Spine, {0.0f, 1.0f, 0.0f});
            bone(engine::HumanBone::RightIndexDistal, {0.5f, 1.1f, 0.1f});
            head = &bone(engine::HumanBone::Head, {0.0f, 1.6f, 0.0f});
            // A child of the head, but placed in world space 0.2 above it, so the hair and beard
            // end points can be told apart.
            engine::GameObject& hair = CreateObject("HairTarget", head.Get());
            hair.transform().SetPosition({0.0f, 1.8f, 0.0f});
            player.AddComponent<engine::Animator>();
            player.AddComponent<game::CharacterBlendAnimationManager>();

            engine::GameObject& house = CreateObject("HouseWindow");
            house.transform().SetPosition({5.0f, 2.0f, 3.0f});
            auto& manager =
                CreateObject("Flights").AddComponent<game::CardDisolveAnimationManager>();
            // The window is the one spot listed by hand. The character's spots come from the bones
            // and the hair target, and OnCarWheel is found nowhere, which the last test relies on.
            manager.endPoints.push_back({EndPoints::OnHouseWindow, &house.transform()});

            card = engine::Instantiate<game::CardObject>(content::CardLayout());
            card->taskName = "Flying";
            card->CardSpawnObject = content::FlyAwayObject();
        });
        Step();
    }

    engine::GameObject* Flying() { return engine::GameObject::Find("FlyAway"); }
    // Works out where the flight should start: the card's viewport point in the board camera,
    // brought 8.5 nearer, projected out through the scene camera and raised by 0.2. A depth of 20,
    // for example, becomes 11.5. It repeats the manager's arithmetic, so a change to either must
    // be made in both.
    glm::vec3 Origin() const {
        glm::vec3 viewport =
            game::GridCamera::main()->WorldToViewportPoint(card->transform().position());
        viewport.z -= 8.5f;
        return game::SceneCamera::main()->ViewportToWorldPoint(viewport) + glm::vec3(0, 0.2f, 0);
    }

    game::CardObject* card = nullptr;
    engine::Ref<engine::Transform> head;
};

// Exact equality would be too strict for points that have been through two camera projections.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CardDisolveAnimationManagerTest, TheBoughtThingFliesFromTheCardToItsPlaceAndGoes) {
    struct Case {
        EndPoints point;
        glm::vec3 end;
    };
    // The cases share one card and one scene. Each must end with the flying object gone, or Find
    // could return the last one to the next case.
    for (const Case& c :
         {Case{EndPoints::OnShoe, {0.1f, 0.0f, 0.0f}}, Case{EndPoints::OnHair, {0.0f, 1.8f, 0.0f}},
          Case{EndPoints::OnBody, {0.0f, 1.0f, 0.0f}},
          Case{EndPoints::OnCharacterHand, {0.5f, 1.1f, 0.1f}},
          Case{EndPoints::OnBeardPos, {0.0f, 1.6f, 0.0f}},
          Case{EndPoints::OnHouseWindow, {5.0f, 2.0f, 3.0f}}}) {
        SCOPED_TRACE(engine::EnumToString(c.point));
        card->endPoints = c.point;
        game::Events::InvokeEvent(EventName::SpawnObjectOnCardDissolve, card);
        engine::GameObject* flying = Flying();
        ASSERT_NE(flying, nullptr);
        // Checked before a frame runs: the object exists, sits at the origin point and has no size
        // yet.
        ExpectNear(flying->transform().position(), Origin());
        EXPECT_EQ(flying->transform().localScale(), glm::vec3(0.0f));
        // In the first quarter second it grows to half size without leaving the card.
        RunFor(0.25f);
        EXPECT_NEAR(flying->transform().localScale().x, 0.5f, 1e-4f);
        ExpectNear(flying->transform().position(), Origin());
        // At 0.85 s it has arrived and shrunk to 0.15; by 1.0 s it has been removed.
        RunFor(0.6f);
        ExpectNear(flying->transform().position(), c.end);
        EXPECT_NEAR(flying->transform().localScale().x, 0.15f, 1e-4f);
        RunFor(0.15f);
        EXPECT_EQ(Flying(), nullptr);
    }
}

TEST_F(CardDisolveAnimationManagerTest, TheEndPointIsTakenWhenTheFlightStarts) {
    card->endPoints = EndPoints::OnBeardPos;
    game::Events::InvokeEvent(EventName::SpawnObjectOnCardDissolve, card);
    // The head moves after the event but before any frame. The thing must still land at x = 0, so
    // the end point is read inside the event call and not followed.
    head->SetPosition({3.0f, 1.6f, 0.0f});  // the character walks on
    RunFor(0.85f);
    ASSERT_NE(Flying(), nullptr);
    ExpectNear(Flying()->transform().position(), {0.0f, 1.6f, 0.0f});
}

TEST_F(CardDisolveAnimationManagerTest, ASpotTheSceneLacksIsReportedAndNothingFlies) {
    card->endPoints = EndPoints::OnCarWheel;
    game::Events::InvokeEvent(EventName::SpawnObjectOnCardDissolve, card);
    EXPECT_EQ(Flying(), nullptr);
    // The log must name the end point, so that a missing spot can be found.
    EXPECT_TRUE(log.Contains("OnCarWheel"));
}

}  // namespace
}  // namespace story_tests
