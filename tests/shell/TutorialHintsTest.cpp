/*
 * Tests the hints that teach the player to tap, hold and drag, and also the board's help text and
 * the icons that fly into a HUD counter. Each fixture builds a small scene by hand, in most cases
 * below a canvas, and steps a frame so that the components are running. The tests then send
 * events, press and release a finger or change the language, and sample alpha, scale and position
 * at chosen times. Those times follow from the fade, move and pause lengths, so changing a length
 * in the game code shifts what a sample sees.
 */
#include "content/shell/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"
#include "game/framework/Events.h"
#include "game/framework/LocalizationService.h"
#include "game/framework/TouchController.h"
#include "game/shell/BoardHelpTextSetter.h"
#include "game/shell/ClickTutorial.h"
#include "game/shell/ClickTutorialParameters.h"
#include "game/shell/CollectableUIAnim.h"
#include "game/shell/HoldAndReleaseTutorial.h"
#include "game/shell/JoystickTutorialHandler.h"
#include "game/shell/QVLocalization.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiScene.h"

#include <memory>
#include <string>

namespace {

using engine::GameObject;
using game::EventName;
using game::Events;
using testing_support::MakeCanvas;
using testing_support::MakeElement;

void AddMainCamera() {
    GameObject& camera = GameObject::Create("Main Camera");
    // Camera::main() finds the camera by this tag, and the world point tests depend on it.
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
}

// The hint hand as a level's HUD has it, seen by a main camera at the origin looking along +z.
class ClickTutorialTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Build([&] {
            AddMainCamera();
            auto& canvas = MakeCanvas("Hints");
            GameObject& root = CreateObject("ClickTutorial", &canvas.transform());
            root.AddComponent<engine::UIRect>().SetSizeDelta({160, 160});
            group = &root.AddComponent<engine::CanvasGroup>();
            // The group starts transparent and the hand inactive before the hint component is
            // added, so what is seen later was shown by the hint itself.
            group->SetAlpha(0.0f);
            hand = &MakeElement(root.transform(), "Hand", {80, 80}, {140, 140}).gameObject();
            hand->SetActive(false);
            hint = &root.AddComponent<game::ClickTutorial>();
        });
        Step();
    }
    // Sends a drag between two fixed screen points. The linear ease ties the position to time: a 1
    // s move covers 400 units in x, so after half of it x is 100 + 200 = 300. A loop count of -1
    // repeats without end.
    static void Drag(float duration, float delay, float interval, int loops) {
        Events::InvokeEvent(
            EventName::ShowClickTutorial,
            game::ClickTutorialParameters{true, kBegin, kEnd, duration, delay, interval,
                                          engine::Ease::Linear, loops, engine::LoopType::Restart});
    }
    glm::vec3 HandAt() const { return hand->transform().position(); }

    static constexpr glm::vec3 kBegin{100.0f, 200.0f, 0.0f};
    static constexpr glm::vec3 kEnd{500.0f, 800.0f, 0.0f};
    engine::CanvasGroup* group = nullptr;
    GameObject* hand = nullptr;
    game::ClickTutorial* hint = nullptr;
};

TEST_F(ClickTutorialTest,
       WithoutAnIntervalTheHandMovesFromBeginToEndAgainAndAgainWithoutFadingOut) {
    Drag(1.0f, 0.0f, 0.0f, -1);
    Step();
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(HandAt(), kBegin);
    // The fade-in takes 0.25 s with the hand standing still, then half of the 1 s move follows.
    // The tolerance of 8 units is 0.02 s of movement.
    RunFor(0.25f + 0.5f);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_NEAR(HandAt().x, 300.0f, 8.0f);
    // The waits in the body add up to 0.45 + 0.1 + 0.7 = 1.25 s, the length of one loop (0.25 s
    // fade, 1 s move), so each pass samples the same moments of the next loop.
    for (int loop = 0; loop < 3; ++loop) {
        RunFor(0.45f);  // just before the loop's end: at the end point, still shown
        EXPECT_NEAR(HandAt().x, kEnd.x, 16.0f) << loop;
        EXPECT_EQ(group->alpha(), 1.0f) << loop;
        RunFor(0.1f);  // the next loop starts over at the begin point
        // An exact match is possible because a loop opens with the 0.25 s in which the hand does
        // not move yet.
        EXPECT_EQ(HandAt(), kBegin) << loop;
        RunFor(0.7f);
    }
}

TEST_F(ClickTutorialTest, AnIntervalHoldsTheHandAtTheEndThenFadesItAndTheLoopsEnd) {
    Drag(1.0f, 0.5f, 0.5f, 2);
    RunFor(0.4f);
    EXPECT_EQ(group->alpha(), 0.0f) << "still in the delay";
    EXPECT_EQ(HandAt(), kBegin);
    // Brings the clock to 2.0 s: 0.5 delay, 0.25 fade-in, 1.0 move and half of the 0.5 pause.
    RunFor(0.1f + 0.25f + 1.0f + 0.25f);  // faded in, moved, halfway through the pause
    EXPECT_EQ(HandAt(), kEnd);
    EXPECT_EQ(group->alpha(), 1.0f);
    // The pause ends at 2.25 s and the fade-out runs to 2.5 s, so at 2.45 s it is nearly done but
    // the alpha is already below 1.
    RunFor(0.25f + 0.2f);  // into the fade-out
    EXPECT_LT(group->alpha(), 1.0f);
    // The second run needs 0.25 + 1.0 + 0.5 + 0.25 = 2.0 s and ends at 4.5 s, as the delay is not
    // repeated. The clock now stands at 4.95 s.
    RunFor(2.0f + 0.5f);  // the second run and past it
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(HandAt(), kEnd);
    // A finished loop count must leave no tween behind on the group.
    EXPECT_FALSE(engine::Tweens::IsTweening(*group));
}

TEST_F(ClickTutorialTest, HideStopsTheMoveAndFadesOutAndPointsThatAreNotOnScreenShowNothing) {
    Events::InvokeEvent(EventName::ShowClickTutorial,
                        game::ClickTutorialParameters{.isScreenPoint = false});
    RunFor(0.5f);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(group->alpha(), 0.0f);

    Drag(1.0f, 0.0f, 0.0f, -1);
    // 0.25 s of fade-in and about 0.35 s of movement, so the hide comes while the hand is on its
    // way.
    RunFor(0.6f);
    Events::InvokeEvent(EventName::HideClickTutorial);
    const glm::vec3 stopped = HandAt();
    // The fade-out is caught half done after 0.1 s and must be over after 0.3 s.
    RunFor(0.1f);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    RunFor(0.2f);
    EXPECT_EQ(group->alpha(), 0.0f);
    // The hand fades where it was stopped; it neither runs on to the end point nor jumps back.
    EXPECT_EQ(HandAt(), stopped);
}

TEST_F(ClickTutorialTest, AWorldPointPutsThePulsingHandOverItAndAnyOtherPayloadFails) {
    const glm::vec3 point{1.0f, 0.5f, 5.0f};
    Events::InvokeEvent(EventName::ShowClickTutorial, point);
    // The conversion to vec2 drops the depth. With both anchors on this viewport point and no
    // offset from them, the hint lies over the world point whatever size the canvas has.
    const glm::vec2 viewport(engine::Camera::main()->WorldToViewportPoint(point));
    const auto& rect = *hint->GetComponent<engine::UIRect>();
    EXPECT_EQ(rect.anchorMin(), viewport);
    EXPECT_EQ(rect.anchorMax(), viewport);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0.0f));
    EXPECT_TRUE(hand->activeSelf());
    // The starting values lie outside the range of the pulse, so the first frame replaces both of
    // them.
    float least = 2.0f, most = 0.0f;
    // Takes the extremes over 120 frames, which avoids having to know the phase of the pulse at a
    // given frame.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        const float scale = hint->transform().localScale().x;
        least = std::min(least, scale);
        most = std::max(most, scale);
    }
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_LT(least, 0.9f) << "the in-back ease dips below its start";
    EXPECT_NEAR(most, 1.0f, 1e-3f);

    // The event accepts drag parameters or a world point. An int is neither, and the cast error
    // reaches the caller of InvokeEvent.
    EXPECT_THROW(Events::InvokeEvent(EventName::ShowClickTutorial, 3), game::PayloadCastError);
}

// The hold-and-release hint over a touch controller, with both hints hidden at the start.
class HoldAndReleaseTutorialTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Build([&] { CreateObject("Touch").AddComponent<game::TouchController>(); });
    }
    // The hint starts inactive and fully transparent. Its icon is the first child, which is where
    // the pulse is measured later.
    GameObject& AddHint(const std::string& name) {
        auto& canvas = MakeCanvas(name + "Canvas");
        GameObject& hint = CreateObject(name, &canvas.transform());
        hint.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        MakeElement(hint.transform(), name + "Icon", {0, 0}, {100, 100});
        hint.SetActive(false);
        return hint;
    }
    // Can be called more than once in a test: hold and release then point to the newest hints,
    // while the earlier objects stay in the scene.
    game::HoldAndReleaseTutorial& AddTutorial() {
        game::HoldAndReleaseTutorial* tutorial = nullptr;
        Build([&] {
            hold = &AddHint("Hold");
            release = &AddHint("Release");
            tutorial = &CreateObject("HoldAndRelease").AddComponent<game::HoldAndReleaseTutorial>();
            tutorial->hold = hold;
            tutorial->release = release;
            tutorial->requiredHoldTime = 1.0f;
        });
        Step();
        return *tutorial;
    }
    static float Alpha(GameObject& hint) {
        return hint.GetComponent<engine::CanvasGroup>()->alpha();
    }

    GameObject* hold = nullptr;
    GameObject* release = nullptr;
};

TEST_F(HoldAndReleaseTutorialTest, TheHoldIsCountedAcrossTouchesAndTheReleaseHintIsPassedOnce) {
    AddTutorial();
    RunFor(0.3f);
    EXPECT_TRUE(hold->activeSelf());
    EXPECT_EQ(Alpha(*hold), 1.0f);
    RunFor(0.5f);
    EXPECT_LT(hold->transform().GetChild(0)->localScale().x, 0.9f) << "the icon pulses";

    engine::Input::Press(0, {500, 500});
    RunFor(0.3f);
    engine::Input::Release(0);
    // More than the required 1 s has passed since the touch began, but no finger is down, and the
    // hold is judged only while one is.
    RunFor(2.0f);
    EXPECT_EQ(Alpha(*hold), 1.0f) << "a short touch keeps the hint";

    engine::Input::Press(0, {500, 500});
    Step();  // the touch begins
    EXPECT_EQ(Alpha(*hold), 1.0f);
    Step(2);  // its first held frame is more than a second after the first touch began
    EXPECT_LT(Alpha(*hold), 1.0f);
    RunFor(0.3f);
    EXPECT_FALSE(hold->activeSelf());
    EXPECT_FALSE(release->activeSelf()) << "the release hint waits for its event";

    // The finger pressed above is still down here; the release hint appears during the hold and
    // waits for the lift.
    Events::InvokeEvent(EventName::ActivateReleaseTutorial, 0);
    RunFor(0.3f);
    EXPECT_TRUE(release->activeSelf());
    EXPECT_EQ(Alpha(*release), 1.0f);
    // Showing the hint is not enough. The tutorial counts as passed only once the finger is
    // lifted, and that is also what gets saved.
    EXPECT_FALSE(game::HoldAndReleaseTutorial::TutorialPassed());
    engine::Input::Release(0);
    RunFor(0.3f);
    EXPECT_FALSE(release->activeSelf());
    EXPECT_EQ(engine::PrefsStore::GetInt("TutorialPassed"), 1);

    Events::InvokeEvent(EventName::ActivateReleaseTutorial, 0);
    RunFor(0.3f);
    EXPECT_FALSE(release->activeSelf()) << "the release hint shows once";

    AddTutorial();  // a later scene's hint, after the tutorial was passed
    RunFor(0.3f);
    EXPECT_FALSE(hold->activeSelf());
    // The saved flag keeps both hints of the new tutorial hidden, even when the event comes.
    Events::InvokeEvent(EventName::ActivateReleaseTutorial, 0);
    RunFor(0.3f);
    EXPECT_FALSE(release->activeSelf());
}

// The joystick hint: the joystick circles along three points until the pointer drags or lifts.
class JoystickTutorialTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Build([&] {
            auto& canvas = MakeCanvas();
            GameObject& hint = CreateObject("JoystickHint", &canvas.transform());
            joystick = &MakeElement(hint.transform(), "Joystick", {100, 100}, {80, 80}).transform();
            auto& handler = hint.AddComponent<game::JoystickTutorialHandler>();
            handler._joystick = joystick;
            // Together with the joystick's start at (100, 100), these points form the corners of a
            // square with sides of 200. They are placed on the canvas and not below the hint.
            for (glm::vec2 at : {glm::vec2{300, 100}, glm::vec2{300, 300}, glm::vec2{100, 300}})
                handler._path.emplace_back(
                    &MakeElement(canvas.transform(), "PathPoint", at, {10, 10}).transform());
        });
        Step();
    }
    engine::Transform* joystick = nullptr;
};

TEST_F(JoystickTutorialTest, TheJoystickLoopsAlongItsPathUntilTheFirstDragOrRelease) {
    RunFor(1.5f);
    EXPECT_NE(joystick->position(), glm::vec3(100, 100, 0));
    // Now at 3.1 s. A path that ran only once would have no tween left by then.
    RunFor(1.6f);
    EXPECT_TRUE(engine::Tweens::IsTweening(*joystick)) << "the loop starts again";

    struct Case {
        const char* gesture;
        bool drag;
    };
    for (const Case& c : {Case{"drag", true}, Case{"tap", false}}) {
        // The drag case removes the hint, so the tap case builds the scene's objects again, which
        // also gives it a new joystick.
        if (!GameObject::Find("JoystickHint")) SetUp();
        engine::Input::Press(0, {600, 600});
        // A finger that is down but does not move must leave the hint alone for these three
        // frames.
        Step(3);
        EXPECT_NE(GameObject::Find("JoystickHint"), nullptr) << c.gesture << ": a still finger";
        if (c.drag) {
            engine::Input::Move(0, {610, 600});
            Step();
            EXPECT_EQ(GameObject::Find("JoystickHint"), nullptr) << c.gesture;
        }
        // For the tap this is what removes the hint. After a drag the hint is already gone, and
        // the release just frees the finger for the next case.
        engine::Input::Release(0);
        Step();
        EXPECT_EQ(GameObject::Find("JoystickHint"), nullptr) << c.gesture;
    }
}

class BoardHelpTextSetterTest : public testing_support::EngineFixture {};

TEST_F(BoardHelpTextSetterTest, TheEnglishMeshShowsForEnglishAndUnknownAndTheLabelOtherwise) {
    content::RegisterLocalization();
    // A table of its own, as a device whose language the game cannot name might bring.
    engine::Resources::RegisterAsset(
        "Localization/Unknown",
        std::make_shared<engine::TextAsset>(engine::TextAsset{"Key,Text,Note\n"}));
    // Saved before the localization component exists, so that it starts in German and the first
    // check sees a language that was never switched to.
    engine::PrefsStore::SetString("localization", "German");
    engine::MeshRenderer* mesh = nullptr;
    GameObject* label = nullptr;
    Build([&] {
        CreateObject("Localization").AddComponent<game::QVLocalization>();
        GameObject& help = CreateObject("BoardHelpText");
        mesh = &help.AddComponent<engine::MeshRenderer>();
        label = &CreateObject("Label", &help.transform());
        // Added last, when the mesh and the label it switches are already in place.
        help.AddComponent<game::BoardHelpTextSetter>();
    });
    Step();
    EXPECT_FALSE(mesh->enabled()) << "set when enabled";
    EXPECT_TRUE(label->activeSelf());

    struct Case {
        const char* language;
        bool englishMesh;
    };
    // The order makes the expected mesh state change at each case, starting from German with the
    // mesh off, so a switch that does nothing is noticed.
    for (const Case& c : {Case{"English", true}, Case{"German", false}, Case{"Unknown", true},
                          Case{"Spanish", false}}) {
        game::Localization::LocalizationService::Instance().Localization(c.language);
        EXPECT_EQ(mesh->enabled(), c.englishMesh) << c.language;
        EXPECT_EQ(label->activeSelf(), !c.englishMesh) << c.language;
    }
}

// The flight of an icon from a world point into a HUD counter, seen by a main camera.
class CollectableUIAnimTest : public testing_support::EngineFixture {
protected:
    // Serves as the prefab's build function and is passed by address, hence static. The parent is
    // dereferenced, so it must not be null.
    static GameObject& BuildIcon(engine::Transform* parent) {
        return MakeElement(*parent, "FlyingIcon", {0, 0}, {60, 60}).gameObject();
    }
    void SetUp() override {
        Build([&] {
            AddMainCamera();
            auto& canvas = MakeCanvas();
            counter =
                &MakeElement(canvas.transform(), "Counter", {900, 1800}, {100, 100}).transform();
            // A scale other than 1 shows that the icon shrinks to the counter's own scale, from
            // 2.0 towards 1.2.
            counter->SetLocalScale(glm::vec3(1.2f));
            GameObject& flights = CreateObject("Flights", &canvas.transform());
            auto& rect = flights.AddComponent<engine::UIRect>();
            // Anchors in opposite corners and no size difference stretch the parent of the flying
            // icons over the whole canvas.
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
            anim = &flights.AddComponent<game::CollectableUIAnim>();
            anim->source = engine::Prefab("FlyingIcon", &BuildIcon);
            anim->target = counter;
            anim->beginScale = 2.0f;
            anim->playOn = {EventName::StatPointEarned, EventName::CoinEarned};
        });
        Step();
        // Position() hands out a reference to a value shared by the whole class, so it is set
        // again for each test.
        game::CollectableUIAnim::Position() = {0.0f, 0.0f, 5.0f};  // the screen's centre
    }
    // Icons in flight are children of the animation object and disappear on arrival, so the child
    // count is the number of flights still going.
    int Flying() const { return anim->transform().childCount(); }

    engine::Transform* counter = nullptr;
    game::CollectableUIAnim* anim = nullptr;
};

TEST_F(CollectableUIAnimTest, EachEventFliesAnIconFromThePositionIntoTheTarget) {
    Events::InvokeEvent(EventName::StatPointEarned, 1);
    ASSERT_EQ(Flying(), 1);
    engine::Transform& icon = *anim->transform().GetChild(0);
    EXPECT_FALSE(icon.gameObject().activeSelf()) << "hidden until its delay is over";
    // The start point lies on the camera's axis and therefore lands in the middle of a 1080 by
    // 1920 screen.
    EXPECT_EQ(icon.position(), glm::vec3(540, 960, 0));
    EXPECT_EQ(icon.localScale(), glm::vec3(2.0f));
    RunFor(0.25f);
    EXPECT_TRUE(icon.gameObject().activeSelf());
    // Its last frame before it goes is at the target, shrunk most of the way to the target's
    // scale (the in-circ ease takes the rest in that frame).
    engine::Ref<engine::Transform> flying(&icon);
    glm::vec3 lastPosition{0.0f}, lastScale{0.0f};
    // The loop ends when the icon is destroyed, which empties the Ref. The limit of 60 frames
    // keeps a flight that never arrives from hanging the test.
    for (int frame = 0; frame < 60 && flying; ++frame) {
        lastPosition = flying->position();
        lastScale = flying->localScale();
        Step();
    }
    EXPECT_FALSE(flying);
    EXPECT_NEAR(lastPosition.x, 900.0f, 1.0f);
    EXPECT_NEAR(lastPosition.y, 1800.0f, 1.0f);
    EXPECT_GT(lastScale.x, 1.2f);
    EXPECT_LT(lastScale.x, 1.5f);
    EXPECT_EQ(Flying(), 0);

    // One event comes without a payload and the other with one; both must start a flight, and the
    // two run side by side.
    Events::InvokeEvent(EventName::CoinEarned);
    Events::InvokeEvent(EventName::StatPointEarned, 1);
    EXPECT_EQ(Flying(), 2);
    RunFor(0.8f);
    EXPECT_EQ(Flying(), 0);
}

}  // namespace
