/*
 * Checks what paid cards do to the character: changed looks, props, the choice of body and the
 * camera close-ups. Events or camera requests start a change, and the tests then read which child
 * pieces of a body are shown, which types the active character holds and which camera has the
 * highest priority. A look event carries a flag: false plays the change in stages under a
 * close-up, true puts its end state on at once. Close-ups compete by priority, each taking a
 * higher one than the last and falling back to 0 when done. Requests in the first 0.1 s of a level
 * are dropped unless forced, so many tests let time pass first.
 */
#include "engine/animation/Animator.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/BegCamera.h"
#include "game/economy/GridManager.h"
#include "game/economy/ShowGridParameters.h"
#include "game/framework/Events.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "tests/story/CharacterFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using game::CharacterType;
using game::EventName;
using game::Events;

class CharacterCardMechanicsTest : public story_tests::CharacterSceneFixture {
protected:
    // The names of the shown pieces of a body, effects left out (only the staged clean leaves
    // its dust).
    std::vector<std::string> Shown(const char* body) const {
        // Names are gathered in child order, so two results are equal only if the same pieces show
        // in the same order.
        std::vector<std::string> shown;
        for (engine::Transform* piece : Body(body).children())
            if (piece->gameObject().activeSelf() &&
                !piece->gameObject().name().starts_with("Particle"))
                shown.push_back(piece->gameObject().name());
        return shown;
    }
};

TEST_F(CharacterCardMechanicsTest, EveryLookChangeStagedOrAtOnceEndsTheSame) {
    BuildCharacterScene();
    RunFor(1.2f);  // past the quiet start, so staged changes sparkle
    const std::vector<EventName> changes = {
        EventName::HairCut,   EventName::BeardCut,        EventName::HairChange1,
        EventName::TakeShoe1, EventName::WearCasualPants, EventName::WearCasualShirt,
        EventName::ClearDirt, EventName::SuitUp,          EventName::TakeAccesory};
    for (EventName look : changes) {
        SCOPED_TRACE(std::string(engine::EnumName(look)));
        // A new player for each way of changing keeps looks from adding up, so the two results can
        // be compared.
        NewPlayer();
        Events::InvokeEvent(look, false);
        // Read at once, because the close-up has been released again by the time the staged change
        // is over.
        const int priority = game::BegCamera::CurrentPriority();
        RunFor(6.0f);
        const std::vector<std::string> staged = Shown("Male");
        EXPECT_GE(priority, 1000);  // the close-up went live
        NewPlayer();
        Events::InvokeEvent(look, true);
        // Two frames are all that a change at once may need, against 6 s for the staged one.
        Step(2);
        EXPECT_EQ(Shown("Male"), staged);
        EXPECT_EQ(Shown("Female"), std::vector<std::string>{});
    }
}

TEST_F(CharacterCardMechanicsTest, LookRulesOfTheSlots) {
    BuildCharacterScene();
    game::Character& male = *looks->ActiveCharacter();
    Events::InvokeEvent(EventName::HairCut, true);
    EXPECT_EQ(male.CurrentHairType, game::CharacterHairType::Messy);
    Events::InvokeEvent(EventName::HairChange1, true);
    // A plain haircut gives Messy, but after the change to Stylish it must not take the character
    // back.
    Events::InvokeEvent(EventName::HairCut, true);
    EXPECT_EQ(male.CurrentHairType, game::CharacterHairType::Stylish);
    EXPECT_TRUE(Piece("Male", "HairStylish").activeSelf());
    // Wearing a piece unlocks and equips its market item.
    EXPECT_TRUE(male._hairs[2]._item->isEquipt());

    Events::InvokeEvent(EventName::SuitUp, true);
    Step();
    // The suit takes the place of the separate pants, so their type is cleared and their piece
    // hidden.
    EXPECT_EQ(male.CurrentPantsType, game::CharacterPantsType::Undefined);
    EXPECT_FALSE(Piece("Male", "PantsNoPatches").activeSelf());
    EXPECT_TRUE(Piece("Male", "SuitShoes").activeSelf());

    Events::InvokeEvent(EventName::WearSwimsuit, nullptr);
    // With the swimsuit on, a shoe change has no effect: no shoes appear and the type stays
    // Undefined.
    Events::InvokeEvent(EventName::TakeShoe1, false);
    EXPECT_FALSE(Piece("Male", "CasualShoes").activeSelf());
    EXPECT_EQ(male.CurrentShoeType, game::CharacterShoeType::Undefined);
}

TEST_F(CharacterCardMechanicsTest, PropsAppearLaterAndASwitchedOffRingStaysOff) {
    BuildCharacterScene();
    Events::InvokeEvent(EventName::RingSetActive, true);
    // The closed box shows by 0.65 s and the open one replaces it by 3.45 s. Switching off works
    // at once.
    RunFor(0.65f);
    EXPECT_TRUE(Piece("Male", "RingBoxClosed").activeSelf());
    RunFor(2.8f);
    EXPECT_TRUE(Piece("Male", "RingBoxOpen").activeSelf());
    EXPECT_FALSE(Piece("Male", "RingBoxClosed").activeSelf());
    Events::InvokeEvent(EventName::RingSetActive, false);
    EXPECT_FALSE(Piece("Male", "RingBoxOpen").activeSelf());
    // Off while a switch on is pending cancels it.
    Events::InvokeEvent(EventName::RingSetActive, true);
    RunFor(0.3f);
    Events::InvokeEvent(EventName::RingSetActive, false);
    // Waits past 3.45 s, when the open box would have shown, so a delayed step that was still
    // alive would be noticed.
    RunFor(4.0f);
    EXPECT_FALSE(Piece("Male", "RingBoxClosed").activeSelf());
    EXPECT_FALSE(Piece("Male", "RingBoxOpen").activeSelf());

    Events::InvokeEvent(EventName::FlowersSetActive, true);
    // The flowers come between 0.55 s and 0.65 s, with one check on each side.
    RunFor(0.55f);
    EXPECT_FALSE(Piece("Male", "Flowers").activeSelf());
    RunFor(0.1f);
    EXPECT_TRUE(Piece("Male", "Flowers").activeSelf());

    Events::InvokeEvent(EventName::CustomAnimatorState, game::CustomAnimationState::GetHit);
    auto* stun = Piece("Male", "ParticleStunLoop").GetComponent<engine::ParticleSystem>();
    // The stun effect runs at 0.3 s and has stopped by 1.8 s.
    RunFor(0.3f);
    EXPECT_TRUE(stun->isEmitting());
    RunFor(1.5f);
    EXPECT_FALSE(stun->isEmitting());
    // The fade may or may not be over by now, so the state is accepted as either the next or the
    // current one.
    EXPECT_TRUE(game::CharacterBlendAnimationManager::CharacterAnimator()
                    ->GetNextAnimatorStateInfo(0)
                    .IsName("GetHit") ||
                game::CharacterBlendAnimationManager::CharacterAnimator()->GetCurrentStateName() ==
                    "GetHit");
}

TEST_F(CharacterCardMechanicsTest, ChoosingABodyTypeSavesItAndDressesTheNewBodyOnly) {
    BuildCharacterScene();
    Events::InvokeEvent(EventName::CharacterChanged, CharacterType::MainFemale);
    // The fallback value 0 differs from the expected 1, so a value that was never saved does not
    // pass.
    EXPECT_EQ(engine::PrefsStore::GetInt("ActiveCharacterType", 0), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt("IsBodyTypeSelected", 0), 1);
    EXPECT_EQ(looks->ActiveCharacter()->_characterType, CharacterType::MainFemale);
    EXPECT_EQ(Shown("Male"), std::vector<std::string>{});
    // Other pieces may show as well, so the three named ones are only required to be among them.
    EXPECT_THAT(Shown("Female"), testing::IsSupersetOf({"DefaultHair", "Body", "Rags"}));
}

TEST_F(CharacterCardMechanicsTest, ASavedBodyTypeWithoutABodyFallsBackToTheDefaultAndIsSavedAgain) {
    // Saved before the scene is built, since the body is chosen from it during the build. No body
    // has the type 7.
    engine::PrefsStore::SetInt("ActiveCharacterType", 7);
    BuildCharacterScene();
    EXPECT_EQ(engine::PrefsStore::GetInt("ActiveCharacterType", 0), 0);
    // The fallback has to be a working character, not just a corrected number, so a look is put on
    // it.
    Events::InvokeEvent(EventName::HairCut, true);
    EXPECT_EQ(looks->ActiveCharacter()->CurrentHairType, game::CharacterHairType::Messy);
}

// Close-ups -----------------------------------------------------------------------------------

TEST_F(CharacterCardMechanicsTest, ACloseUpOnABoneZoomsFromTheSceneCameraAndIsReleased) {
    BuildCharacterScene();
    RunFor(0.2f);
    const int before = game::BegCamera::CurrentPriority();
    game::CustomCamera::SetCamera(engine::HumanBone::Head, glm::vec3(0.0f));
    // The close-up starts from the scene camera's view and position, then narrows from 60 to 45
    // degrees.
    EXPECT_FLOAT_EQ(closeCamera->lens.fieldOfView, 60.0f);
    EXPECT_EQ(closeCamera->priority, before + 1);
    EXPECT_EQ(closeCamera->lookAt.Get(),
              game::CharacterBlendAnimationManager::CharacterAnimator()->GetBoneTransform(
                  engine::HumanBone::Head));
    EXPECT_EQ(closeCamera->transform().position(), sceneCamera->transform().position());
    // The zoom lasts 1.5 s. At 1.45 s it is almost at 45 and still live; at 1.55 s the camera has
    // been given back.
    RunFor(1.45f);
    EXPECT_TRUE(closeCamera->IsLive());
    EXPECT_NEAR(closeCamera->lens.fieldOfView, 45.0f, 0.5f);
    RunFor(0.1f);
    EXPECT_EQ(closeCamera->priority, 0);
}

TEST_F(CharacterCardMechanicsTest, TargetsForcingAndOffsets) {
    BuildCharacterScene();
    // Within the level's first 0.1 s only a forced request runs.
    game::CustomCamera::SetCamera(&player->transform(), glm::vec3(0.0f));
    EXPECT_EQ(closeCamera->priority, 0);
    // Same moment as the request before it, but the last argument forces it through. The second
    // argument becomes the tracked offset and {1, 2, 3} the camera's position.
    game::CustomCamera::SetCamera(&player->transform(), {0, 1, 0}, 30.0f, 1.0f, 0.0f, nullptr,
                                  {1, 2, 3}, true);
    EXPECT_EQ(closeCamera->lookAt.Get(), &player->transform());
    EXPECT_EQ(closeCamera->composer.trackedObjectOffset, glm::vec3(0, 1, 0));
    EXPECT_EQ(closeCamera->transform().position(), glm::vec3(1, 2, 3));
    // Lets the 1 s close-up end and also passes the quiet start, so the next request needs no
    // forcing.
    RunFor(1.1f);
    // No target: the offset turns the camera.
    game::CustomCamera::SetCamera(nullptr, {0.0f, 20.0f, 0.0f});
    EXPECT_EQ(closeCamera->lookAt.Get(), nullptr);
    EXPECT_NEAR(closeCamera->transform().eulerAngles().y,
                sceneCamera->transform().eulerAngles().y + 20.0f, 1e-3f);
    // Shakes take only their own payload.
    Events::InvokeEvent(EventName::SetCardUnlockNoise, game::NoiseParams(1.0f, 2.0f));
    // A bare float is the wrong payload and is dropped, so the gains keep the 1 and 2 set just
    // before.
    Events::InvokeEvent(EventName::SetCardUnlockNoise, 5.0f);
    EXPECT_FLOAT_EQ(closeCamera->noise.amplitudeGain, 1.0f);
    EXPECT_FLOAT_EQ(closeCamera->noise.frequencyGain, 2.0f);
}

TEST_F(CharacterCardMechanicsTest, AnOvertakenChainReleasesEveryCameraAndShowsTheCardsAgain) {
    BuildCharacterScene();
    CreateObject("Board").AddComponent<game::GridManager>();
    auto& other = CreateObject("Other").AddComponent<engine::VirtualCamera>();
    // Starts at 0, so a higher value later can come only from the chain that switches it on.
    other.priority = 0;
    RunFor(0.2f);
    testing_support::BusRecorder cards({EventName::ShowCards});
    Events::InvokeEvent(EventName::ShowGrid, game::ShowGridParameters{"test", true, 0.0f});
    const int before = game::BegCamera::CurrentPriority();
    game::CustomCamera::SetCamera(engine::HumanBone::Head, glm::vec3(0.0f), 45.0f, 1.5f, 0.0f,
                                  &other);
    // Stops in the middle of the first 1.5 s close-up, so the next request overtakes a chain that
    // is still running.
    RunFor(0.5f);
    Events::InvokeEvent(EventName::ShowGrid, game::ShowGridParameters{"test", false, 0.0f});
    game::CustomCamera::SetCamera(engine::HumanBone::Spine, glm::vec3(0.0f));
    // Each activation goes one above the highest: the first took before + 1, the second before +
    // 2.
    EXPECT_EQ(game::BegCamera::CurrentPriority(), before + 2);
    EXPECT_TRUE(closeCamera->IsLive());  // the latest activation wins
    // 1.95 s after the first request. Its close-up ended at 1.5 s and its chain still went on to
    // the second camera, although it had been overtaken.
    RunFor(1.45f);
    EXPECT_GT(other.priority, 0);
    // Past the end of the second close-up, when neither camera may keep a raised priority.
    RunFor(0.1f);
    EXPECT_EQ(other.priority, 0);
    EXPECT_EQ(closeCamera->priority, 0);
    // The overlapping requests must not leave the cards hidden: of the two recorded events the
    // last switches them on.
    ASSERT_EQ(cards.Count(EventName::ShowCards), 2);
    EXPECT_TRUE(cards.Last(EventName::ShowCards).As<bool>());
}

}  // namespace
