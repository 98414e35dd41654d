/*
 * Each test here drives one small story script on its own: faces on taps, emojis over characters,
 * crowd animation, a table that jumps when slammed, and the creation of the player and the
 * passers-by. The first two scripts are driven by bus events, the others by direct calls or by
 * their own first frame. Where a script picks at random, the tests check ranges, and that the
 * picks differ, instead of exact values. Where it runs a timer, they check just before and just
 * after the expected moment.
 */
#include "content/economy/PassersBy.h"
#include "content/story/MainCharacter.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "game/economy/BegHelperGirlController.h"
#include "game/story/EmojiManager.h"
#include "game/story/ObjectInstantiater.h"
#include "game/story/RandomAnimationStart.h"
#include "game/story/RandomExpressionHandler.h"
#include "game/story/TableBlendShapeHandler.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <set>

namespace {

using game::EventName;
using game::Events;
using game::FaceActivity;
using testing_support::BusRecorder;

class SmallStoryScriptsTest : public testing_support::EngineFixture {};

TEST_F(SmallStoryScriptsTest, TapsWithTheStatsWindowOpenHoldOneRandomFaceUntilTheirTimeRunsOut) {
    BusRecorder faces({EventName::FaceEmoteChange});
    auto& handler = CreateObject("Expressions").AddComponent<game::RandomExpressionHandler>();
    auto tap = [] { Events::InvokeEvent(EventName::TouchBegin, 0); };
    tap();
    RunFor(1.0f);
    EXPECT_EQ(faces.Count(EventName::FaceEmoteChange), 0);  // the window is closed

    // The tap made while the window was closed is not made up for now: the recorder is cleared
    // before the first burst, and that burst starts with a fresh change.
    Events::InvokeEvent(EventName::StatsWindowShown);
    std::set<FaceActivity> picked;
    for (int burst = 0; burst < 8; ++burst) {
        // Clearing here makes the counts below refer to one burst: one change to the picked face,
        // then one back to SadSoft.
        faces.Clear();
        tap();  // the first tap of a burst always changes the face
        ASSERT_EQ(faces.Count(EventName::FaceEmoteChange), 1);
        const auto face = faces.Last(EventName::FaceEmoteChange).As<FaceActivity>();
        // These bounds rely on the order of the enumerators, so adding or moving a face can change
        // what counts as a valid pick.
        EXPECT_GE(face, FaceActivity::ConfusedSoft);
        EXPECT_LE(face, FaceActivity::HappySoft);
        picked.insert(face);
        // Each tap adds 0.25 s. The timer goes from 0.25 to 0.15 and up to 0.40, then 0.30 and
        // 0.55, then 0.45 and 0.70. With 0.70 s left, the face still holds after 0.65 s and is
        // gone after 0.75 s.
        for (int i = 0; i < 3; ++i) {  // taps within the running timer keep the face
            RunFor(0.1f);
            tap();
        }
        EXPECT_EQ(faces.Count(EventName::FaceEmoteChange), 1);
        // Four taps: a second, less the 0.3 s between them.
        RunFor(0.65f);
        EXPECT_EQ(faces.Count(EventName::FaceEmoteChange), 1);
        RunFor(0.1f);
        ASSERT_EQ(faces.Count(EventName::FaceEmoteChange), 2);
        EXPECT_EQ(faces.Last(EventName::FaceEmoteChange).As<FaceActivity>(), FaceActivity::SadSoft);
    }
    // Eight bursts with the same face each time would mean that the pick is fixed, so at least two
    // different faces must turn up.
    EXPECT_GT(picked.size(), 1u);

    // However many taps, the face holds at most two seconds after the last.
    faces.Clear();
    // Uncapped, twenty taps would add up to 5 s. With the cap the face still holds at 1.95 s and
    // has gone back at 2.05 s.
    for (int i = 0; i < 20; ++i) tap();
    RunFor(1.95f);
    EXPECT_EQ(faces.Count(EventName::FaceEmoteChange), 1);
    RunFor(0.1f);
    EXPECT_EQ(faces.Count(EventName::FaceEmoteChange), 2);

    // Closing the window freezes the timer; the face goes back only once it is open again.
    faces.Clear();
    // One tap leaves 0.25 s on the timer. The 2 s with the window closed do not use it up, and the
    // 0.3 s after reopening do.
    tap();
    Events::InvokeEvent(EventName::StatsWindowHidden);
    RunFor(2.0f);
    EXPECT_EQ(faces.Count(EventName::FaceEmoteChange), 1);
    Events::InvokeEvent(EventName::StatsWindowShown);
    RunFor(0.3f);
    EXPECT_EQ(faces.Count(EventName::FaceEmoteChange), 2);
    EXPECT_EQ(faces.Last(EventName::FaceEmoteChange).As<FaceActivity>(), FaceActivity::SadSoft);

    // The window is still open here, so only the disabled component can be what ignores the tap.
    handler.SetEnabled(false);
    faces.Clear();
    tap();
    EXPECT_EQ(faces.Count(EventName::FaceEmoteChange), 0);
}

TEST_F(SmallStoryScriptsTest,
       AnEmojiAppearsOverItsCharacterOrAtTheOriginWhenTheCharacterIsUnknown) {
    engine::Resources::Register(
        "Emoji/Effect", [](engine::Transform* parent) -> engine::GameObject& {
            auto& effect = engine::GameObject::Create("Effect", parent);
            // The effect plays by itself once created, so the manager has only to instantiate it
            // in the right place.
            effect.AddComponent<engine::ParticleSystem>().playOnAwake = true;
            return effect;
        });
    auto& player = CreateObject("Player");
    player.transform().SetPosition({1.0f, 0.0f, 4.0f});
    auto& bouncer = CreateObject("Bouncer");
    bouncer.transform().SetPosition({-5.0f, 0.0f, 6.0f});
    auto& manager = CreateObject("Emojis").AddComponent<game::EmojiManager>();
    // The emoji's value picks the entry in this list. Seven entries make 6 the last valid value,
    // and the cast of 7 further down is the first one out of range.
    for (int i = 0; i < 7; ++i)
        manager._particles.push_back(engine::Resources::Load("Emoji/Effect"));
    manager._mainCharacter = &player.transform();
    manager._restourantBodyGuard = &bouncer.transform();

    using game::WhichCharacter;
    using game::WhichEmoji;
    // A null parent stands for an effect without a parent, and the position is in world space.
    struct Case {
        WhichCharacter character;
        WhichEmoji emoji;
        engine::GameObject* parent;
        glm::vec3 at;
    };
    // An effect for a known character becomes its child and sits 1.5 above it, so a player at (1,
    // 0, 4) gives (1, 1.5, 4). The value 2 matches neither assigned character, and its effect is
    // still created, at the origin.
    for (const Case& c :
         {Case{WhichCharacter::MainCharacter, WhichEmoji::EmojiHappy, &player, {1.0f, 1.5f, 4.0f}},
          Case{WhichCharacter::RestourantBodyGuard,
               WhichEmoji::EmojiAngry,
               &bouncer,
               {-5.0f, 1.5f, 6.0f}},
          Case{static_cast<WhichCharacter>(2),
               WhichEmoji::EmojiSmile,
               nullptr,
               {0.0f, 0.0f, 0.0f}}}) {
        // Effects of earlier cases stay in the scene, so the count is compared with the one taken
        // just before the event.
        const std::size_t before = engine::FindObjectsOfType<engine::ParticleSystem>().size();
        Events::InvokeEvent(EventName::MakeEmoji, game::MakeEmojiParameters{c.character, c.emoji});
        const auto effects = engine::FindObjectsOfType<engine::ParticleSystem>();
        ASSERT_EQ(effects.size(), before + 1);
        // Taking the last element relies on the search listing the newest object last.
        const engine::Transform& effect = effects.back()->transform();
        EXPECT_EQ(effect.position(), c.at);
        EXPECT_EQ(effect.parent(), c.parent ? &c.parent->transform() : nullptr);
    }
    // An emoji out of range, or the manager switched off, shows nothing.
    const std::size_t shown = engine::FindObjectsOfType<engine::ParticleSystem>().size();
    Events::InvokeEvent(
        EventName::MakeEmoji,
        game::MakeEmojiParameters{WhichCharacter::MainCharacter, static_cast<WhichEmoji>(7)});
    // The next request names a known character and a regular emoji, so only the disabled manager
    // can keep it from showing.
    manager.SetEnabled(false);
    Events::InvokeEvent(
        EventName::MakeEmoji,
        game::MakeEmojiParameters{WhichCharacter::MainCharacter, WhichEmoji::EmojiCry});
    EXPECT_EQ(engine::FindObjectsOfType<engine::ParticleSystem>().size(), shown);
}

TEST_F(SmallStoryScriptsTest, ACrowdStartsOutOfStepAndClapsAfterARandomMoment) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Crowd";
    // Each parameter name that the members use below has to be declared here with the matching
    // type.
    controller->parameters = {{"Cheer", engine::AnimatorParameterType::Bool},
                              {"Lean", engine::AnimatorParameterType::Float},
                              {"Sway", engine::AnimatorParameterType::Float},
                              {"Tilt", engine::AnimatorParameterType::Float},
                              {"Clap", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorStateDescription idle{.name = "Idle", .length = 2.0f, .loop = true};
    engine::AnimatorStateDescription talk{.name = "Talk", .length = 2.0f, .loop = true};
    engine::AnimatorStateDescription wave{.name = "Wave", .length = 2.0f, .loop = true};
    // Idle comes first and is therefore the state an animator starts in by default. It is left out
    // of beginAnims, so a member found in it would not have been started by the script.
    controller->layers.push_back({.states = {idle, talk, wave}});

    std::vector<engine::Animator*> crowd;
    // The names are filled in inside the build, before the members run their first frame in the
    // step below, which is when the script uses them.
    Build([&] {
        for (int i = 0; i < 10; ++i) {
            auto& member = CreateObject("Member" + std::to_string(i));
            auto& animator = member.AddComponent<engine::Animator>();
            animator.runtimeAnimatorController = controller;
            auto& start = member.AddComponent<game::RandomAnimationStart>();
            start.beginAnims = {"Talk", "Wave"};
            start.setBools = {"Cheer"};
            start.randomFloats = {"Lean", "Sway", "Tilt"};
            crowd.push_back(&animator);
        }
    });
    Step();
    std::set<float> times;
    std::set<std::string> states;
    for (engine::Animator* member : crowd) {
        const auto state = member->GetCurrentAnimatorStateInfo(0);
        states.insert(state.name);
        // The set drops duplicates, so it reaches the size of the crowd only if all ten members
        // are at different points of their clips.
        times.insert(state.normalizedTime);
        EXPECT_TRUE(state.name == "Talk" || state.name == "Wave");
        EXPECT_TRUE(member->GetBool("Cheer"));
        for (const char* name : {"Lean", "Sway", "Tilt"}) {
            EXPECT_GE(member->GetFloat(name), 0.0f);
            EXPECT_LE(member->GetFloat(name), 1.0f);
        }
        // The two values differ because each float gets its own draw. One draw shared by all the
        // names would make them equal.
        EXPECT_NE(member->GetFloat("Lean"), member->GetFloat("Sway"));
    }
    EXPECT_EQ(times.size(), crowd.size());
    EXPECT_EQ(states.size(), 2u);  // never the default state

    // Clap only starts a random wait of up to a second. The trigger is therefore not yet set right
    // after the call, and the later wait adds one frame for a delay that uses the full second.
    for (engine::Animator* member : crowd)
        member->GetComponent<game::RandomAnimationStart>()->Clap();
    EXPECT_FALSE(crowd.front()->IsTriggerSet("Clap"));
    RunFor(1.0f + 1.0f / 60.0f);
    // The controller has no transition that would use up the trigger, so it is still set on
    // members whose wait ended early.
    for (engine::Animator* member : crowd) EXPECT_TRUE(member->IsTriggerSet("Clap"));

    // A figure animated by a clip player starts its clip somewhere along it.
    auto& figure = CreateObject("Figure");
    auto& clip = figure.AddComponent<engine::Animation>();
    clip.length = 4.0f;
    figure.AddComponent<game::RandomAnimationStart>().useAnimation = true;
    Step();
    EXPECT_TRUE(clip.isPlaying());
    // The starting point is random, so only the progress can be checked: 1 s of a 4 s clip is
    // 0.25. The remainder handles the loop, so a start at 0.9 ends at 0.15.
    const float start = clip.normalizedTime();
    RunFor(1.0f);
    EXPECT_NEAR(clip.normalizedTime(), std::fmod(start + 0.25f, 1.0f), 1e-3f);
}

TEST_F(SmallStoryScriptsTest, ASlamMakesTheTableJumpAndASecondSlamRestartsTheJump) {
    auto& table = CreateObject("Table");
    auto& mesh = table.AddComponent<engine::SkinnedMeshRenderer>();
    // The handler animates the shape at index 0, so the mesh needs at least this one weight.
    mesh.blendShapeWeights = {0.0f};
    auto& spot = CreateObject("SlamSpot");
    spot.transform().SetPosition({0.5f, 0.8f, 2.0f});
    auto& dust = CreateObject("Dust").AddComponent<engine::ParticleSystem>();
    dust.duration = 1.0f;
    auto& slammer = CreateObject("Chef");
    auto& handler = slammer.AddComponent<game::TableBlendShapeHandler>();
    handler._table = &mesh;
    handler._target = &spot.transform();
    handler._particle = &dust;

    // The first slam comes in by name, as an animation event would deliver it, and true means that
    // the handler knew the name. The second slam calls the method directly.
    EXPECT_TRUE(handler.OnAnimationEvent("OnSlammedToTable"));
    EXPECT_EQ(dust.transform().position(), spot.transform().position());
    EXPECT_TRUE(dust.isPlaying());
    RunFor(0.2f);
    const float high = mesh.GetBlendShapeWeight(0);
    EXPECT_GT(high, 50.0f);

    // A new slam puts the weight back to 0 at once instead of carrying on from the height reached.
    handler.OnSlammedToTable();
    EXPECT_EQ(mesh.GetBlendShapeWeight(0), 0.0f);
    RunFor(0.2f);  // past the first jump's end: the second one still runs
    // The second jump is now 0.2 s old, as the first was when high was taken, so the weights must
    // match. A first jump still running beside it would disturb the value.
    EXPECT_NEAR(mesh.GetBlendShapeWeight(0), high, 1e-3f);
    // This brings the second jump to 0.3 s plus one frame, by which time the table lies flat
    // again.
    RunFor(0.1f + 1.0f / 60.0f);
    EXPECT_EQ(mesh.GetBlendShapeWeight(0), 0.0f);
}

TEST_F(SmallStoryScriptsTest, AnInstantiaterCreatesThePlayerAtOnceAndThePassersByOnItsFirstFrame) {
    content::RegisterCharacterResources();
    content::RegisterPassersByResources();
    Build([&] {
        auto& spawner = CreateObject("ObjectInstantiater").AddComponent<game::ObjectInstantiater>();
        // The player is made only on request, and it exists as soon as the build returns, before
        // any further frame. The passers-by are still missing at that point and appear with the
        // step.
        spawner.instantiatePlayer = true;
        spawner.navMeshBaseOffset = 0.2f;
        spawner.posOffsetHelperGirls = 0.5f;
    });
    engine::GameObject* player = engine::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->GetComponent<engine::NavMeshAgent>()->baseOffset, 0.2f);
    EXPECT_EQ(engine::FindObjectOfType<game::BegHelperGirlController>(), nullptr);
    Step();
    auto* passersBy = engine::FindObjectOfType<game::BegHelperGirlController>();
    ASSERT_NE(passersBy, nullptr);
    // The offset for the passers-by raises them along y, here from 0 to 0.5.
    EXPECT_EQ(passersBy->transform().position(), glm::vec3(0.0f, 0.5f, 0.0f));

    // By default it makes only the passers-by; without the resources it says so and goes on.
    engine::Resources::Clear();
    // With the resources cleared the passers-by cannot be loaded, which gives the warning. The log
    // has no mention of the main character because this instantiater was not asked for a player.
    CreateObject("Plain").AddComponent<game::ObjectInstantiater>();
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Helper Girls"));
    EXPECT_FALSE(log.Contains("MainCharacter"));
}

}  // namespace
