/*
 * Checks how rectangles are laid out from anchors, size, pivot and anchored position, and how that
 * layout follows changes to the parent, the canvas or the screen. A rectangle's size is the
 * parent's extent between the anchors plus its size delta, and its anchored position is measured
 * from a reference point between those anchors. The expected numbers start from a 1080 by 1920
 * screen and are passed down from canvas to child. Many checks read straight after a setter with
 * no Step, so results must be current at once.
 */
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiScene.h"

#include <functional>
#include <optional>

namespace {

using engine::UIRect;

class UIRectTest : public testing_support::EngineFixture {
protected:
    // The anchored position is set last, when anchors and size are settled. The pivot stays at its
    // default, the middle, which the expected positions rely on.
    UIRect& MakeRect(engine::Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 size, glm::vec2 anchored) {
        auto& rect = CreateObject("Rect", &parent).AddComponent<UIRect>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchored);
        return rect;
    }
};

TEST_F(UIRectTest, AnchorsPlaceElementsInTheScreenOfAnOverlayCanvas) {
    engine::Transform* canvas = nullptr;
    UIRect* corner = nullptr;
    UIRect* stretched = nullptr;
    UIRect* child = nullptr;
    Build([&] {
        canvas = &testing_support::MakeCanvas().transform();
        // Both anchors sit on the top right corner, so the position is (1080 - 150, 1920 - 80) =
        // (930, 1840).
        corner = &MakeRect(*canvas, {1, 1}, {1, 1}, {200, 100}, {-150, -80});
        // Stretched along the bottom edge: the width is 1080 - 40 = 1040, while the height is the
        // plain 300 because both anchors have y = 0.
        stretched = &MakeRect(*canvas, {0, 0}, {1, 0}, {-40, 300}, {0, 150});
        // The parent's middle is (540, 150), so an offset of 10 lands at (550, 150).
        child = &MakeRect(stretched->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {10, 0});
    });
    EXPECT_EQ(canvas->position(), glm::vec3(540, 960, 0));
    EXPECT_EQ(corner->transform().position(), glm::vec3(930, 1840, 0));
    EXPECT_EQ(stretched->rect().size, glm::vec2(1040, 300));
    EXPECT_EQ(stretched->transform().position(), glm::vec3(540, 150, 0));
    EXPECT_EQ(child->transform().position(), glm::vec3(550, 150, 0));
    // The corner spans x from 830 to 1030 and y from 1790 to 1890, so x = 1000 is inside and 1040
    // is just past the right edge.
    EXPECT_TRUE(corner->ContainsScreenPoint({1000, 1860}, nullptr));
    EXPECT_FALSE(corner->ContainsScreenPoint({1040, 1860}, nullptr));
}

TEST_F(UIRectTest, AnchorsAndPivotChangesKeepTheAnchoredPosition) {
    auto& canvas = testing_support::MakeCanvas();
    UIRect& rect = MakeRect(canvas.transform(), {0, 0}, {0, 0}, {100, 100}, {0, 0});
    rect.SetAnchoredPosition({0, 0});
    // The reference becomes (0.25 * 1080, 0.5 * 1920) = (270, 960). The element moves there
    // because its anchored offset of zero is what is kept.
    rect.SetAnchors({0.25f, 0.5f}, {0.25f, 0.5f});
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(rect.transform().position(), glm::vec3(270, 960, 0));
    // A new pivot leaves the transform in place and shifts the rectangle around it: the lower left
    // corner goes from (-50, -50) to (0, 0) in local space.
    rect.SetPivot({0, 0});
    EXPECT_EQ(rect.transform().position(), glm::vec3(270, 960, 0));
    EXPECT_EQ(rect.rect().position, glm::vec2(0, 0));
    // Moving the transform moves the anchored position with it.
    rect.transform().SetPosition({300, 1000, 0});
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(30, 40));
}

TEST_F(UIRectTest, PlaceLeavesAnElementAsTheThreeSettersInTurnDo) {
    struct Case {
        glm::vec2 min, max, size, position;
        glm::vec3 start;  // the element's local position before, z included
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {200, 100}, {540, 960}, {0, 0, 0}},
        {{1, 1}, {1, 1}, {50, 70}, {-25, -35}, {12, -7, 3}},
        {{0, 0}, {1, 0}, {-40, 300}, {0, 150}, {0, 0, -2}},
        {{0.25f, 0.5f}, {0.75f, 0.5f}, {10, 10}, {1.5f, -2.25f}, {100, 100, 0}},
    };
    for (const Case& c : cases) {
        auto& canvas = testing_support::MakeCanvas();
        // A pivoted parent off the screen's centre, so the anchors' reference is not the origin.
        UIRect& parent = MakeRect(canvas.transform(), {0, 0}, {0, 0}, {300, 500}, {400, 700});
        // The parent's local rectangle now runs from (-60, -450) to (240, 50). In the first case
        // the anchor is its lower left corner, so the element ends at (-60 + 540, -450 + 960) =
        // (480, 510).
        parent.SetPivot({0.2f, 0.9f});
        auto make = [&] {
            auto& rect = CreateObject("Rect", &parent.transform()).AddComponent<UIRect>();
            // Gives both elements the same leftover position, to show that x and y are overwritten
            // and that z comes out the same either way.
            rect.transform().SetLocalPosition(c.start);
            return &rect;
        };
        UIRect& stepwise = *make();
        // Changing the anchors keeps the old anchored offset, so the position has to be set after
        // them to replace what the start left behind.
        stepwise.SetAnchors(c.min, c.max);
        stepwise.SetSizeDelta(c.size);
        stepwise.SetAnchoredPosition(c.position);
        UIRect& placed = *make();
        placed.Place(c.min, c.max, c.size, c.position);
        EXPECT_EQ(placed.transform().localPosition(), stepwise.transform().localPosition());
        EXPECT_EQ(placed.anchorMin(), stepwise.anchorMin());
        EXPECT_EQ(placed.anchorMax(), stepwise.anchorMax());
        EXPECT_EQ(placed.sizeDelta(), stepwise.sizeDelta());
        EXPECT_EQ(placed.rect().position, stepwise.rect().position);
        EXPECT_EQ(placed.rect().size, stepwise.rect().size);
    }
}

TEST_F(UIRectTest, AResolutionChangeKeepsEveryAnchoredPosition) {
    auto& canvas = testing_support::MakeCanvas();
    UIRect& corner = MakeRect(canvas.transform(), {1, 1}, {1, 1}, {200, 100}, {-150, -80});
    UIRect& bar = MakeRect(canvas.transform(), {0, 0}, {1, 0}, {-40, 300}, {0, 150});
    UIRect& child = MakeRect(bar.transform(), {1, 0.5f}, {1, 0.5f}, {50, 50}, {-25, 0});
    // The corner goes to (720 - 150, 1280 - 80) = (570, 1200) and the bar narrows to 720 - 40 =
    // 680. The child hangs on the bar's right edge at 360 + 340 = 700, less 25, which is 675.
    engine::Screen::SetResolution(720, 1280);
    EXPECT_EQ(canvas.transform().position(), glm::vec3(360, 640, 0));
    EXPECT_EQ(corner.anchoredPosition(), glm::vec2(-150, -80));
    EXPECT_EQ(corner.transform().position(), glm::vec3(570, 1200, 0));
    EXPECT_EQ(bar.rect().size, glm::vec2(680, 300));
    EXPECT_EQ(child.transform().position(), glm::vec3(675, 150, 0));
}

TEST_F(UIRectTest, WorldSpaceElementsAreHitThroughTheirCanvasCamera) {
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* cameraPtr = nullptr;
    engine::Canvas* canvasPtr = nullptr;
    UIRect* labelPtr = nullptr;
    Build([&] {
        cameraObject = &CreateObject("Camera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraPtr = &cameraObject->AddComponent<engine::Camera>();
        auto& canvasObject = CreateObject("WorldCanvas");
        canvasPtr = &canvasObject.AddComponent<engine::Canvas>();
        canvasPtr->SetRenderMode(engine::RenderMode::WorldSpace);
        canvasPtr->worldCamera = cameraPtr;
        // At this scale the 200 by 100 label covers x from -1 to 1 and y from -0.5 to 0.5 in the
        // world, so (0.9, 0.45) hits and 1.2 misses.
        canvasObject.transform().SetLocalScale(glm::vec3(0.01f));  // 100 units to one world unit
        labelPtr =
            &MakeRect(canvasObject.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
    });
    engine::Camera& camera = *cameraPtr;
    engine::Canvas& canvas = *canvasPtr;
    UIRect& label = *labelPtr;
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    const glm::vec3 outside = camera.WorldToScreenPoint({1.2f, 0, 0});
    EXPECT_EQ(canvas.eventCamera(), &camera);
    EXPECT_TRUE(label.ContainsScreenPoint(centre, &camera));
    EXPECT_TRUE(label.ContainsScreenPoint(camera.WorldToScreenPoint({0.9f, 0.45f, 0}), &camera));
    EXPECT_FALSE(label.ContainsScreenPoint(outside, &camera));
    // A canvas behind the camera is never hit.
    cameraObject->transform().SetPosition({0, 0, 10});
    EXPECT_FALSE(label.ContainsScreenPoint(centre, &camera));
}

// A rectangle already asked for follows every later change above it.
TEST_F(UIRectTest, RectanglesFollowChangesAboveThemAfterBeingRead) {
    struct Case {
        const char* change;
        std::function<void(engine::Canvas&, UIRect& panel, UIRect& bar)> apply;
        glm::vec2 leafSize;
        std::optional<glm::vec2> barMoved;  // how far the bar's anchored position moves
    };
    // At first the panel is 1080 - 80 by 1920 - 120 = 1000 by 1800, the bar 1000 by 900 and the
    // leaf 500 + 10 by 900 + 20 = 510 by 920. Each expected leaf size repeats this sum with one
    // input changed.
    const Case cases[] = {
        {"nothing", [](engine::Canvas&, UIRect&, UIRect&) {}, {510, 920}, glm::vec2(0)},
        {"panel resized",
         [](engine::Canvas&, UIRect& panel, UIRect&) {
             panel.SetSizeDelta({-280, -120});
         },
         {410, 920},
         glm::vec2(0)},
        {"panel anchors",
         [](engine::Canvas&, UIRect& panel, UIRect&) {
             // The panel's width becomes 540 - 80 = 460, and the leaf's 230 + 10 = 240.
             panel.SetAnchors({0, 0}, {0.5f, 1});
         },
         {240, 920},
         glm::vec2(0)},
        {"panel pivot",
         [](engine::Canvas&, UIRect& panel, UIRect&) {
             // The panel's rectangle shifts by (500, 900) around its transform while the bar stays
             // where it is, so the bar's offset from its reference drops by that much.
             panel.SetPivot({0, 0});
         },
         {510, 920},
         glm::vec2(-500, -900)},
        {"bar reparented",
         [this](engine::Canvas& canvas, UIRect&, UIRect& bar) {
             // The bar becomes 600 by 200 under its new parent. How far its anchored position
             // moves is left unchecked, so barMoved is empty here.
             bar.transform().SetParent(
                 &MakeRect(canvas.transform(), {0, 0}, {0, 0}, {600, 400}, {0, 0}).transform());
         },
         {310, 220}},
        {"world-space canvas",
         [](engine::Canvas& canvas, UIRect&, UIRect&) {
             // The canvas no longer lends the screen's size, so the parent extent is zero: panel
             // (-80, -120), bar (-80, -60), leaf (-40 + 10, -60 + 20). Negative sizes are kept as
             // they are.
             canvas.SetRenderMode(engine::RenderMode::WorldSpace);
         },
         {-30, -40}},
        {"resolution",
         [](engine::Canvas&, UIRect&, UIRect&) { engine::Screen::SetResolution(720, 1280); },
         {330, 600},
         glm::vec2(0)},
        {"panel's rectangle removed",
         [](engine::Canvas&, UIRect& panel, UIRect&) { engine::Destroy(panel); },
         {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // One case changes the resolution, so every round has to start from the same screen.
        engine::Screen::SetResolution(1080, 1920);
        auto& canvas = testing_support::MakeCanvas();
        UIRect& panel = MakeRect(canvas.transform(), {0, 0}, {1, 1}, {-80, -120}, {0, 0});
        UIRect& bar = MakeRect(panel.transform(), {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
        UIRect& leaf = MakeRect(bar.transform(), {0, 0}, {0.5f, 1}, {10, 20}, {0, 0});
        const glm::vec2 barAt = bar.anchoredPosition();
        // This read has to come before the change, since the test is about rectangles that were
        // already worked out once.
        EXPECT_EQ(leaf.rect().size, glm::vec2(510, 920));
        c.apply(canvas, panel, bar);
        EXPECT_EQ(leaf.rect().size, c.leafSize);
        // With the pivot in the middle, the lower left corner lies half the size below and left of
        // it, also when the size is negative.
        EXPECT_EQ(leaf.rect().position, -0.5f * c.leafSize);
        if (c.barMoved) {
            EXPECT_EQ(bar.anchoredPosition(), barAt + *c.barMoved);
        }
    }
}

// Before its canvas is enabled an element lays out in the screen as it is now.
TEST_F(UIRectTest, ARectangleReadDuringABuildFollowsTheScreen) {
    Build([&] {
        auto& canvas = testing_support::MakeCanvas();
        UIRect& panel = MakeRect(canvas.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        EXPECT_EQ(panel.rect().size, glm::vec2(1080, 1920));
        // The change falls between two reads inside the same build, so a size remembered from the
        // first read would show up in the second.
        engine::Screen::SetResolution(720, 1280);
        EXPECT_EQ(panel.rect().size, glm::vec2(720, 1280));
    });
}

}  // namespace
