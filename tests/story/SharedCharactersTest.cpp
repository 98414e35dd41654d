/*
 * Two story characters are created from registered resources and checked for looks, poses and
 * reactions to bus events. The landlady's tests share a builder that instantiates her, runs a
 * frame and then collects her components, while a recorder counts the talking balloons she asks
 * for. The mysterious man comes from a spawner whose fields are set one by one before Spawn is
 * called. Several poses are checked while their blend is still running, so the tests look at the
 * next animator state as well as the current one.
 */
#include "content/story/MainCharacter.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/BegController.h"
#include "game/framework/Events.h"
#include "game/story/CharacterType.h"
#include "game/story/HouseIndoorProgressMechanic.h"
#include "game/story/LandladyHelper.h"
#include "game/story/MysteriousMan.h"
#include "game/story/NavMeshUtility.h"
#include "game/story/TalkBalloonParameters.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::EventName;
using game::Events;

class LandladyTest : public testing_support::EngineFixture {
protected:
    // A test that depends on the stored character type must write it before this call, because her
    // looks are chosen while she is being built. The step lets her components run their first
    // frame before they are read.
    void BuildLandlady() {
        content::RegisterCharacterResources();
        Build([&] { landlady = &engine::Instantiate(content::LandladyPrefab()); });
        Step();
        helper = landlady->GetComponent<game::LandladyHelper>();
        animator = helper->_animLandladyGirl.Get();
        body = landlady->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    }
    // The state she plays or blends into.
    std::string Playing() const {
        // During a blend the current state is still the old pose and the requested one is the next
        // state. Returning the next one lets a test check a pose right after asking for it.
        return animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0).name
                                           : animator->GetCurrentStateName();
    }

    engine::GameObject* landlady = nullptr;
    game::LandladyHelper* helper = nullptr;
    engine::Animator* animator = nullptr;
    engine::SkinnedMeshRenderer* body = nullptr;
    // As a member the recorder listens from before she is built, and its count runs on through the
    // whole test unless it is cleared.
    testing_support::BusRecorder balloons{{EventName::ShowTalkingBalloon}};
};

TEST_F(LandladyTest, ThePartnerIsOfTheOtherSexAndSwapsAtOnce) {
    engine::PrefsStore::SetInt("ActiveCharacterType", 1);
    BuildLandlady();
    EXPECT_EQ(body->sharedMesh, "Landlord");
    EXPECT_EQ(animator->avatar, "LandlordAvatar");
    EXPECT_FLOAT_EQ(animator->GetFloat("Happiness"), 1.0f);
    engine::PrefsStore::SetInt("ActiveCharacterType", 0);
    // The stored type and the event agree on the new character. No frame runs before the checks,
    // so mesh and avatar must change within the event call itself.
    Events::InvokeEvent(EventName::CharacterChanged, game::CharacterType::MainMale);
    EXPECT_EQ(body->sharedMesh, "Landlady");
    EXPECT_EQ(animator->avatar, "LandladyAvatar");
}

TEST_F(LandladyTest, PosesAndCheers) {
    BuildLandlady();
    game::LandladyHelper& her = *helper;
    const std::vector<std::pair<std::function<void()>, std::string>> poses = {
        {[&] { her.Dance(); }, "animFemale_Dance01"},
        {[&] { her.Wave(); }, "Wave"},
        {[&] { her.LoungeSit(); }, "animBeachNight_Girl_Sitting"},
        {[&] { her.LayDownOnSea(); }, "LayingDownOnSeabed"},
        {[&] { her.BeachNight_KissPlayer(); }, "animBeachNight_Char_UfoCatch_KissPlayer"}};
    for (const auto& [pose, state] : poses) {
        pose();
        EXPECT_EQ(Playing(), state);
        // Half a second lets the blend end, so the next pose starts from a settled state.
        RunFor(0.5f);
    }
    helper->PlayAnim(game::GirlAnim::Limo_Talk);
    EXPECT_EQ(Playing(), "animLimo_Girl_Talking");
    RunFor(0.5f);

    // This cheer is a balloon without a gesture: the limo pose goes on and one balloon is counted.
    // The fist bump below is the reverse, a gesture that leaves the count at one.
    helper->LandladyCheer(game::LandladyCheerType::Thanks);
    EXPECT_EQ(Playing(), "animLimo_Girl_Talking");
    ASSERT_EQ(balloons.Count(EventName::ShowTalkingBalloon), 1);
    const auto& thanks =
        balloons.Last(EventName::ShowTalkingBalloon).As<game::TalkBalloonParameters>();
    EXPECT_EQ(thanks.key, "landLadyThanksShort");
    EXPECT_FLOAT_EQ(thanks.duration, 1.5f);
    EXPECT_FLOAT_EQ(thanks.delay, 0.5f);
    helper->LandladyCheer(game::LandladyCheerType::JustFistBump);
    EXPECT_EQ(Playing(), "FistBump");
    EXPECT_EQ(balloons.Count(EventName::ShowTalkingBalloon), 1);
    RunFor(0.5f);
    helper->SetAnimatorSpeed(0.5f);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    // Happiness starts at 1 and fades to 0 over 0.5 s. The animator still runs at half speed here,
    // and the fade is done after 0.6 s all the same, so it does not follow the animator's speed.
    helper->SetHappiness(0.0f, 0.5f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Happiness"), 0.0f);
}

TEST_F(LandladyTest, RepairsCheerTwoSecondsLaterUnlessAStoryIsRunning) {
    BuildLandlady();
    // The flag is true only while the event is sent and is cleared straight afterwards. That no
    // cheer follows shows that the flag is read when the event arrives, not when the two seconds
    // are over.
    game::BegController::SetIsStoryOngoing(true);
    Events::InvokeEvent(EventName::HouseIndoorProgressMechanicEvent,
                        game::HouseIndoorProgressMechanic{});
    game::BegController::SetIsStoryOngoing(false);
    RunFor(2.5f);
    EXPECT_EQ(Playing(), "Locomotion");
    EXPECT_EQ(balloons.Count(EventName::ShowTalkingBalloon), 0);
    Events::InvokeEvent(EventName::HouseIndoorProgressMechanicEvent,
                        game::HouseIndoorProgressMechanic{});
    // The checks at 1.9 s and 2.1 s bracket the two-second delay.
    RunFor(1.9f);
    EXPECT_EQ(Playing(), "Locomotion");
    RunFor(0.2f);
    // Every cheer plays a gesture, a balloon or both.
    EXPECT_TRUE(Playing() != "Locomotion" || balloons.Count(EventName::ShowTalkingBalloon) == 1);
}

class MysteriousManTest : public testing_support::EngineFixture {};

TEST_F(MysteriousManTest, HeIsSpawnedFromHisResourceAtThePoseWithItemsOnHisBones) {
    content::RegisterCharacterResources();
    game::MysteriousManSpawner spawner;
    EXPECT_EQ(spawner.Spawn(), nullptr);  // no reference pose
    auto& reference = CreateObject("Reference");
    reference.transform().SetPosition({3, 0, 1});
    reference.transform().SetEulerAngles({0, 90, 0});
    reference.transform().SetLocalScale(glm::vec3(1.1f));
    spawner._referenceTransform = &reference.transform();
    // With navigation off the man still has his agent, only disabled, and it still receives the
    // speed, so it is ready if it is enabled later.
    spawner._isNavActive = false;
    spawner._navSpeed = 1.5f;
    // An item is given as its prefab, the bone that holds it, and then its position, Euler angles
    // and scale, all three relative to that bone.
    spawner._mystManItems.push_back(
        {engine::Prefab("Newspaper",
                        [](engine::Transform* parent) -> engine::GameObject& {
                            return engine::GameObject::Create("Newspaper", parent);
                        }),
         engine::HumanBone::LeftHand,
         {0.1f, 0, 0},
         {0, 0, 90},
         glm::vec3(0.5f)});
    game::MysteriousManController* man = spawner.Spawn();
    ASSERT_NE(man, nullptr);
    Step();
    EXPECT_EQ(man->transform().position(), glm::vec3(3, 0, 1));
    EXPECT_EQ(man->transform().localScale(), glm::vec3(1.1f));
    auto* agent = man->GetComponent<engine::NavMeshAgent>();
    EXPECT_FALSE(agent->enabled());
    EXPECT_FLOAT_EQ(agent->speed, 1.5f);
    engine::Transform* hand = man->Animator->GetBoneTransform(engine::HumanBone::LeftHand);
    // The bone must hold just the one item, otherwise taking child 0 below could pick something
    // else.
    ASSERT_EQ(hand->childCount(), 1);
    engine::Transform* paper = hand->GetChild(0);
    EXPECT_EQ(paper->gameObject().name(), "Newspaper");
    EXPECT_EQ(paper->localPosition(), glm::vec3(0.1f, 0, 0));
    EXPECT_EQ(paper->localScale(), glm::vec3(0.5f));
    EXPECT_NEAR(paper->localEulerAngles().z, 90.0f, 1e-3f);
    // The state is read in the same frame, while the blend is only starting, so the animation
    // asked for is the next state and not yet the current one.
    man->PlayAnim(game::MysteriousAnims::ReadNews);
    EXPECT_TRUE(
        man->Animator->GetNextAnimatorStateInfo(0).IsName("animBeach_SecretMan_ReadingNews"));
}

}  // namespace
