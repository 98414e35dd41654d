/*
 * Plays chapter one to the beginning of its level and checks which of the main character's two
 * bodies ends up dressed, whether the choice comes from the panel, from a CharacterChanged event
 * or from saved prefs. The panel test clicks through the handler and follows the result over the
 * event bus, the stored prefs and the character's looks. The body tests list the switched-on
 * pieces of each body by name and compare them with two fixed lists. The setter test builds a
 * small scene of its own, where one animated object replaces another and the pose, the animation
 * and the camera's target must carry over.
 */
#include "content/story/CharacterAnimators.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "game/services/QVRemoteConfig.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "game/story/CharacterCardMechanics.h"
#include "game/story/CharacterSetter.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using game::CharacterType;
using game::EventName;

// Chapter one as it ships, with the body-type choice switched on remotely.
class CharacterChoiceTest : public shell_tests::GameRun {};

TEST_F(CharacterChoiceTest, ThePanelAsksTheChoiceIsAppliedAndSavedAndTheIntroGoesOn) {
    Start();
    game::QVRemoteConfig::SetEnableGender(true);
    shell_tests::LevelBeginWatch watch;
    // Recording starts before the level is played, so the count of one checked below also rules
    // out a CharacterChanged sent on the way to the panel.
    testing_support::BusRecorder bus({EventName::CharacterChanged, EventName::SpawnMoneyEnabled});
    ASSERT_TRUE(PlayToLevelBegin(watch));
    auto& choice = *engine::FindObjectOfType<game::BodyTypeSelectionHandler>(true);
    // The panel opens some time after the level's begin, so the test polls for it rather than
    // expecting it in the same frame.
    ASSERT_TRUE(RunUntil([&] { return choice._container->activeSelf(); }, 5.0f));
    RunFor(0.3f);  // the panel has grown in
    choice.OnClickedToBodyTypeA();
    // The last click before the start wins: B follows A, and the payload below must be MainFemale.
    choice.OnClickedToBodyTypeB();
    choice.OnClickedToStartStory();
    // The second click must do nothing, which the count of exactly one event proves.
    choice.OnClickedToStartStory();
    ASSERT_EQ(bus.Count(EventName::CharacterChanged), 1);
    EXPECT_EQ(bus.Last(EventName::CharacterChanged).As<CharacterType>(), CharacterType::MainFemale);
    // The fallback 0 differs from the expected 1, so a key that was never written fails here just
    // like a wrong value.
    EXPECT_EQ(engine::PrefsStore::GetInt("ActiveCharacterType", 0), 1);
    EXPECT_EQ(engine::PrefsStore::GetInt("IsBodyTypeSelected", 0), 1);
    auto& looks = *engine::FindObjectOfType<game::CharacterCardMechanics>();
    ASSERT_NE(looks.ActiveCharacter(), nullptr);
    EXPECT_EQ(looks.ActiveCharacter()->_characterType, CharacterType::MainFemale);
    EXPECT_TRUE(looks.ActiveCharacter()->_defaultHair->activeSelf());
    // The front entry is the body that was not chosen, so its hair has to be off.
    EXPECT_FALSE(looks._characters.front()._defaultHair->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::SpawnMoneyEnabled) > 0; }, 5.0f));
}

// The pieces of a body that are switched on.
std::vector<std::string> Shown(const char* body) {
    std::vector<std::string> shown;
    // Pieces are read in hierarchy order, which lets callers compare the whole list at once, order
    // included. Only the piece's own switch is asked, not that of its parents.
    for (const engine::Transform* piece :
         shell_tests::Object("charMain").transform().Find(body)->children())
        if (piece->gameObject().activeSelf()) shown.push_back(piece->gameObject().name());
    return shown;
}

// A body changed to wears its default pieces; the other keeps only its particles.
const std::vector<std::string> kDressed{"DefaultHair",
                                        "Body",
                                        "Rags",
                                        "ParticleHair",
                                        "ParticleStunLoop",
                                        "ParticleSurrounding",
                                        "ParticleStunExplosion"};
// The order has to match the children's order as well, because the comparison is by sequence.
const std::vector<std::string> kUndressed{"ParticleHair", "ParticleStunLoop", "ParticleSurrounding",
                                          "ParticleStunExplosion"};

// The female body is built in a frame after the level's begin: a change to it at the begin itself
// builds it first.
class BodyChangeTest : public shell_tests::GameRun, public ::testing::WithParamInterface<float> {
protected:
    shell_tests::LevelBeginWatch watch;
};

TEST_P(BodyChangeTest, TheChosenBodyIsDressedAndTheOtherUndressed) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    RunFor(GetParam());
    // No frame is stepped between either event and its checks, so dressing and undressing must be
    // finished inside the event call. Going to the female body and back also shows that an
    // undressed body can be dressed again.
    game::Events::InvokeEvent(EventName::CharacterChanged, CharacterType::MainFemale);
    EXPECT_EQ(Shown("Female"), kDressed);
    EXPECT_EQ(Shown("Male"), kUndressed);
    auto& looks = *engine::FindObjectOfType<game::CharacterCardMechanics>();
    // Both bodies use the same piece names, so the parent's name tells whose hair the active
    // character really holds.
    EXPECT_EQ(looks.ActiveCharacter()->_defaultHair->transform().parent()->gameObject().name(),
              "Female");
    game::Events::InvokeEvent(EventName::CharacterChanged, CharacterType::MainMale);
    EXPECT_EQ(Shown("Male"), kDressed);
    EXPECT_EQ(Shown("Female"), kUndressed);
}

// At the begin itself, and once every part has had its frame.
INSTANTIATE_TEST_SUITE_P(ChangedAfter, BodyChangeTest, ::testing::Values(0.0f, 1.0f),
                         [](const auto& test) {
                             // A float printed as text would contain a dot, which googletest does
                             // not allow in a test name.
                             return test.param == 0.0f ? std::string("NoFrame")
                                                       : std::string("ASecond");
                         });

TEST_F(CharacterChoiceTest, ASavedFemaleBodyIsTheOneDressedAtTheLevelsBegin) {
    // Both values go in before Start, so they are already stored when the game comes up.
    saved.Put("ActiveCharacterType", 1);
    saved.Put("IsBodyTypeSelected", 1);
    Start();
    shell_tests::LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(Shown("Female"), kDressed);
    // The second look, a second later, catches anything in the following frames that would put the
    // default body back.
    RunFor(1.0f);
    EXPECT_EQ(Shown("Female"), kDressed);
}

}  // namespace

namespace {

class CharacterSetterTest : public testing_support::EngineFixture {};

TEST_F(CharacterSetterTest, SwappingKeepsThePoseTheAnimationAndTheCameras) {
    engine::GameObject* second = nullptr;
    game::CharacterSetter* setter = nullptr;
    engine::VirtualCamera* follow = nullptr;
    Build([&] {
        auto& selection = CreateObject("Selection");
        selection.AddComponent<game::CharSelector>();
        for (const char* name : {"First", "Second"}) {
            auto& character = CreateObject(name, &selection.transform());
            character.AddComponent<engine::Animator>().runtimeAnimatorController =
                content::MainCharacterController();
            // Both characters begin switched off, so Second can only be active later because of
            // the swap.
            character.SetActive(false);
        }
        second = &selection.transform().GetChild(1)->gameObject();
        follow = &CreateObject("Cam").AddComponent<engine::VirtualCamera>();
        setter = &CreateObject("Setter").AddComponent<game::CharacterSetter>();
        // The slot at index 0 stays null, yet First must be current after one frame: the setter
        // has to find it in the scene itself.
        setter->characters = {nullptr, second};
        setter->vcam = follow;
    });
    Step();
    engine::GameObject* first = game::CharacterSetter::CurrentChar();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "First");
    // A place off the origin and a dance a quarter of the way in make a Second left at its own
    // defaults fail the checks below.
    first->transform().SetPosition({2, 0, 1});
    auto* firstAnimator = first->GetComponent<engine::Animator>();
    firstAnimator->Play("Dance", 0, 0.25f);
    // Index 5 lies past the two entries, and such a call must leave the current character in
    // place.
    setter->SetCharacter(5);
    EXPECT_EQ(game::CharacterSetter::CurrentChar(), first);
    setter->SetCharacter(1);
    EXPECT_TRUE(game::CharacterSetter::CharacterOptionClicked());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform().position(), glm::vec3(2, 0, 1));
    // Still no frame since the swap, so both animators are compared at the same moment.
    const auto playing = second->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(playing.IsName("Dance"));
    EXPECT_NEAR(playing.normalizedTime,
                firstAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1e-4f);
    EXPECT_EQ(follow->follow.Get(), &second->transform());
}

}  // namespace
