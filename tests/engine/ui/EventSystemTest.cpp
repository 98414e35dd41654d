/*
 * Checks which UI element a pointer hits and which handlers then hear about it. Each test starts
 * from one canvas holding a panel with a button at its centre. Some tests ask RaycastAll directly,
 * which needs no frame, while others feed touches into Input and call Step so that the event
 * system can deliver them. Nearly all probe points are chosen from the fixture's layout, so
 * changing a size or position there changes what the tests hit.
 */
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiScene.h"

#include <string>

namespace {

using engine::EventSystem;
using engine::Input;
using testing_support::MakeButton;
using testing_support::MakeCanvas;
using testing_support::MakeElement;

// Writes every pointer event it gets as "name:event".
class PointerLog : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerClickHandler {
public:
    // Keeps a reference, so the vector must outlive the component.
    explicit PointerLog(std::vector<std::string>& out) : out_(out) {}
    void OnPointerDown(const engine::PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(const engine::PointerEventData& e) override { Write("up", e); }
    void OnPointerExit(const engine::PointerEventData& e) override { Write("exit", e); }
    void OnPointerClick(const engine::PointerEventData& e) override { Write("click", e); }

private:
    // The pointer's id is added at the end, as in Panel:down:2, which shows which finger caused
    // the event.
    void Write(const char* what, const engine::PointerEventData& e) {
        out_.push_back(name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
    std::vector<std::string>& out_;
};

class EventSystemTest : public testing_support::EngineFixture {
protected:
    EventSystemTest() {
        Build([&] {
            canvas = &MakeCanvas("Hud");
            // The panel covers x 140 to 940 and y 560 to 1360. Child positions count from its
            // corner, so the button's (400, 400) is (540, 960) on the canvas, and it covers x 440
            // to 640 and y 910 to 1010.
            panel = &MakeElement(canvas->transform(), "Panel", {540, 960}, {800, 800});
            button = &MakeButton(panel->transform(), "Ok", {400, 400},
                                 {200, 100});  // the panel's centre
            button->onClick.AddListener([this] { ++clicks; });
        });
    }

    // Gives the name of the topmost hit, or an empty string when the point hits nothing.
    std::string Top(glm::vec2 point) {
        const auto hits = EventSystem::RaycastAll(point);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }

    engine::Canvas* canvas = nullptr;
    engine::Image* panel = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, HitsComeTopmostFirstByCanvasOrderThenHierarchy) {
    auto hits = EventSystem::RaycastAll({540, 960});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Ok");
    EXPECT_EQ(hits[1].gameObject->name(), "Panel");
    EXPECT_EQ(Top({200, 960}), "Panel");
    EXPECT_EQ(Top({100, 960}), "");
    // A later sibling covers an earlier one; a canvas of higher order covers both.
    MakeElement(panel->transform(), "Cover", {400, 400}, {50, 50});
    EXPECT_EQ(Top({540, 960}), "Cover");
    // The canvas order outweighs size and time of creation: the small window on order 5 comes
    // first, and the backdrop on order -1 comes last although it is large and made latest. Between
    // them lie the cover, the button and the panel.
    auto& popup = MakeCanvas("Popup", 5);
    MakeElement(popup.transform(), "Window", {540, 960}, {10, 10});
    auto& under = MakeCanvas("Under", -1);
    MakeElement(under.transform(), "Backdrop", {540, 960}, {1080, 1920});
    hits = EventSystem::RaycastAll({540, 960});
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].gameObject->name(), "Window");
    EXPECT_EQ(hits[1].gameObject->name(), "Cover");
    EXPECT_EQ(hits[4].gameObject->name(), "Backdrop");
}

TEST_F(EventSystemTest, WhatLetsThePointerThrough) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
        const char* top;  // at the button's centre
    };
    auto& group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    // The group sits on the panel, so letting touches through there also affects the button and
    // leaves nothing to hit. A disabled group has no say, even with blocksRaycasts off. An element
    // with zero alpha is still hit.
    const Case cases[] = {
        {"not a raycast target",
         [&] { button->GetComponent<engine::Image>()->raycastTarget = false; },
         [&] { button->GetComponent<engine::Image>()->raycastTarget = true; }, "Panel"},
        {"image disabled", [&] { button->GetComponent<engine::Image>()->SetEnabled(false); },
         [&] { button->GetComponent<engine::Image>()->SetEnabled(true); }, "Panel"},
        {"object inactive", [&] { button->gameObject().SetActive(false); },
         [&] { button->gameObject().SetActive(true); }, "Panel"},
        {"parent inactive", [&] { panel->gameObject().SetActive(false); },
         [&] { panel->gameObject().SetActive(true); }, ""},
        {"canvas disabled", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); },
         ""},
        {"group lets touches through", [&] { group.blocksRaycasts = false; },
         [&] { group.blocksRaycasts = true; }, ""},
        {"group disabled", [&] { group.blocksRaycasts = false, group.SetEnabled(false); },
         [&] { group.blocksRaycasts = true, group.SetEnabled(true); }, "Ok"},
        {"transparent", [&] { group.SetAlpha(0); }, [&] { group.SetAlpha(1); }, "Ok"},
        {"scaled to zero", [&] { button->transform().SetLocalScale(glm::vec3(0)); },
         [&] { button->transform().SetLocalScale(glm::vec3(1)); }, "Panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(Top({540, 960}), c.top);
        // Each case is undone and checked again, so the next one starts from the same scene.
        c.undo();
        EXPECT_EQ(Top({540, 960}), "Ok");
    }
}

TEST_F(EventSystemTest, NestedGroupsCombine) {
    auto& outer = panel->gameObject().AddComponent<engine::CanvasGroup>();
    auto& inner = button->gameObject().AddComponent<engine::CanvasGroup>();
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    // Alphas multiply along the parents: 0.5 times 0.5 is 0.25. Below, an alpha of 7 is clamped to
    // 1, and a single non-interactable group, outer or inner, is enough to block the button.
    EXPECT_FLOAT_EQ(button->GetComponent<engine::Image>()->EffectiveAlpha(), 0.25f);
    inner.SetAlpha(7);
    EXPECT_FLOAT_EQ(inner.alpha(), 1.0f);
    EXPECT_TRUE(button->IsInteractable());
    outer.interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    outer.interactable = true;
    inner.interactable = false;
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(EventSystemTest, PointerOverUiFollowsTheFingersTouch) {
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    // Finger 0 lands on the button, finger 1 outside the panel, and finger 2 never touches. The
    // answer is kept per finger and changes with the frame, hence the Step after each input.
    Input::Press(0, {540, 960});
    Input::Press(1, {50, 50});
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
    Input::Move(0, {50, 100});
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

// Hit tests keep what they derive from the element and its parents until one of them changes.
TEST_F(EventSystemTest, HitTestsFollowEveryChangeAfterAnAnswer) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
        const char* top;
    };
    // The button ends at x 640, only 10 further right, so a modest change uncovers the point.
    // Moved left by 100 it ends at 540, and shrunk to a width of 100 it ends at 590. The panel
    // still covers the point in both cases.
    const glm::vec2 nearEdge{630, 960};  // inside the button's right end
    engine::Transform& ok = button->transform();
    engine::Transform& holder = panel->transform();
    auto& rect = *button->GetComponent<engine::UIRect>();
    const glm::vec3 okAt = ok.localPosition();
    const glm::vec3 panelAt = holder.localPosition();
    // Declared outside the table because one lambda creates the group and another destroys it.
    engine::CanvasGroup* group = nullptr;
    engine::Transform& aside =
        MakeElement(canvas->transform(), "Aside", {100, 100}, {10, 10}).transform();
    const Case cases[] = {
        {"the element moves", [&] { ok.SetLocalPosition(okAt - glm::vec3(100, 0, 0)); },
         [&] { ok.SetLocalPosition(okAt); }, "Panel"},
        {"the element shrinks",
         [&] {
             rect.SetSizeDelta({100, 100});
         },
         [&] {
             rect.SetSizeDelta({200, 100});
         },
         "Panel"},
        {"its anchors move",
         [&] {
             rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         },
         [&] {
             rect.SetAnchors({0, 0}, {0, 0});
         },
         "Panel"},
        {"its parent moves", [&] { holder.SetLocalPosition(panelAt - glm::vec3(100, 0, 0)); },
         [&] { holder.SetLocalPosition(panelAt); }, "Panel"},
        {"its parent turns",
         [&] { holder.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))); },
         [&] { holder.SetLocalRotation(glm::quat(1, 0, 0, 0)); }, "Panel"},
        {"a group above lets touches through",
         [&] {
             (group = &panel->gameObject().AddComponent<engine::CanvasGroup>())->blocksRaycasts =
                 false;
         },
         [&] { engine::Destroy(*group); }, ""},
        {"it moves under another parent", [&] { ok.SetParent(&aside, false); },
         [&] { ok.SetParent(&holder, false); }, "Panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asking before the change makes sure there is an answer that could go stale. Without it,
        // the query after the change might be the first and prove nothing.
        ASSERT_EQ(Top(nearEdge), "Ok");
        c.change();
        EXPECT_EQ(Top(nearEdge), c.top);
        c.undo();
        EXPECT_EQ(Top(nearEdge), "Ok");
    }
}

// Within a frame the pointer is over what the frame's hit test found when the touches came in.
TEST_F(EventSystemTest, PointerOverUiIsTheFramesHitTest) {
    struct HidesPanelOnDown : engine::Component, engine::IPointerDownHandler {
        engine::GameObject* panel = nullptr;
        void OnPointerDown(const engine::PointerEventData&) override { panel->SetActive(false); }
    };
    // The handler hides the panel during the frame that delivers the press. A fresh raycast then
    // finds nothing, while the pointer counts as over the UI until the next Step.
    button->gameObject().AddComponent<HidesPanelOnDown>().panel = &panel->gameObject();
    Input::Press(0, {540, 960});
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::RaycastAll({540, 960}).empty());
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    Tap({200, 960});  // on the panel
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released off it; pressed off, released on it.
    Stroke({540, 960}, {200, 960});
    // Both strokes stay on the panel, but press and release fall on different objects, so neither
    // is a click.
    Stroke({200, 960}, {540, 960});
    EXPECT_EQ(clicks, 1);

    // Sliding within the button still clicks; a cancelled touch does not.
    Stroke({500, 960}, {580, 950});
    EXPECT_EQ(clicks, 2);
    Input::Press(0, {540, 960});
    Step();
    Input::Cancel(0);
    Step();
    EXPECT_EQ(clicks, 2);

    // Three ways to block the button are tried one at a time, each restored before the next: its
    // own flag, a group on the parent, and the disabled component.
    button->interactable = false;
    Tap({540, 960});
    button->interactable = true;
    auto& group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    Tap({540, 960});
    group.interactable = true;
    button->SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    button->SetEnabled(true);
    // The count rises from 2 to 3, so the second argument is not a number of taps.
    Tap({540, 960}, 3);
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, PointerEventsReachTheNearestHandlerAndExitsWalkUp) {
    std::vector<std::string> events;
    panel->gameObject().AddComponent<PointerLog>(events);
    // The label covers the panel there but has no pointer handlers, so its events go up to the
    // panel's log.
    auto& label = MakeElement<engine::Text>(panel->transform(), "Label", {160, 140},
                                            {100, 100});  // at (300, 700)
    label.text = "hold";
    Input::Press(2, {300, 700});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Panel:down:2"}));
    // Ten units further the finger is still on the label, so the move logs nothing. The release
    // then gives up, click and exit, in that order.
    Input::Move(2, {310, 700});
    Step();
    Input::Release(2);
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Panel:down:2", "Panel:up:2", "Panel:click:2",
                                                "Panel:exit:2"}));

    events.clear();
    // The exit is reported when the finger leaves, before the release. The panel still gets the up
    // event because it took the press, but no click.
    Stroke({300, 700}, {1000, 100});  // off the panel
    EXPECT_EQ(events, (std::vector<std::string>{"Panel:down:0", "Panel:exit:0", "Panel:up:0"}));

    // The button's own object takes clicks there; the panel only sees the pointer leave.
    events.clear();
    Tap({540, 960});
    EXPECT_EQ(events, (std::vector<std::string>{"Panel:exit:0"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    // Added after the throwing listener, and the fixture's own was added before it. A count of 2
    // shows that the exception stopped neither.
    button->onClick.AddListener([this] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
}

}  // namespace
