/*
 * Drives the body type choice panel by taps and by direct handler calls, and checks what it shows
 * and sends. The fixture builds a HUD and a panel canvas, binds the handler's fields and the
 * button listeners by hand, and steps once with the panel still closed. The tests open it with
 * AskForBodyTypeSelection and pick cards before or after the 0.3 s in which it grows in. A bus
 * recorder counts the CharacterChanged events, which the start button's handler sends.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiScene.h"

namespace {

using game::BodyTypeSelectionHandler;
using game::CharacterType;
using game::EventName;
using testing_support::MakeButton;
using testing_support::MakeCanvas;
using testing_support::MakeElement;

// The choice panel over the HUD, its two cards and start button bound as the scene binds them.
class BodyTypeSelectionTest : public testing_support::EngineFixture {
protected:
    BodyTypeSelectionTest() {
        Build([&] {
            hud = &MakeCanvas("HUD").gameObject().AddComponent<engine::CanvasGroup>();
            engine::Canvas& canvas = MakeCanvas("Body type", 10);
            container = &CreateObject("Container", &canvas.transform());
            group = &container->AddComponent<engine::CanvasGroup>();
            engine::Transform& panel =
                MakeElement(container->transform(), "Panel", {540, 960}, {1080, 1920}).transform();
            handler = &CreateObject("Selection").AddComponent<BodyTypeSelectionHandler>();
            handler->_container = container;
            handler->_panel = &panel;
            handler->_canvasGroup = group;
            handler->_inGameCanvas = hud;
            // Card also sets the button pointer passed as its last argument, so male and female
            // are null until these two calls return. The AddListener lines must stay below them.
            handler->_male = Card(panel, "Male", {300, 1000}, male);
            handler->_female = Card(panel, "Female", {780, 1000}, female);
            male->onClick.AddListener<&BodyTypeSelectionHandler::OnClickedToBodyTypeA>(handler);
            female->onClick.AddListener<&BodyTypeSelectionHandler::OnClickedToBodyTypeB>(handler);
            start = &MakeButton(panel, "Start", {540, 400}, {400, 150});
            start->onClick.AddListener<&BodyTypeSelectionHandler::OnClickedToStartStory>(handler);
            handler->_continueStoryButton = start;
            handler->pickText = &CreateObject("Pick one", &panel);
            handler->startText = &CreateObject("Start!", &panel);
            handler->startText->SetActive(false);
            container->SetActive(false);
        });
        Step();
    }

    // Makes one choice card: a button with three images as its children. The result is filled by
    // position, so the icons must stay in the order selected, not selected, background to match
    // the members of BodyType.
    BodyTypeSelectionHandler::BodyType Card(engine::Transform& panel, std::string name,
                                            glm::vec2 at, engine::Button*& button) {
        button = &MakeButton(panel, name, at, {400, 600});
        auto icon = [&](std::string part) {
            auto& image = MakeElement(button->transform(), name + part, {200, 300}, {200, 200});
            // The icons lie over the button. As raycast targets they could take the tap meant for
            // it.
            image.raycastTarget = false;
            return engine::Ref<engine::Image>(&image);
        };
        return {icon(" selected"), icon(" not selected"), icon(" background")};
    }
    static bool Shown(const engine::Ref<engine::Image>& image) {
        return image->gameObject().activeSelf();
    }
    // Uses the button's position as the screen point, so the tap passes through hit testing and
    // the interactable flag. Calling a handler method directly skips both.
    void TapOn(const engine::Button* button) {
        const glm::vec3 at = button->transform().position();
        Tap({at.x, at.y});
    }

    engine::CanvasGroup* hud = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* container = nullptr;
    engine::Button* male = nullptr;
    engine::Button* female = nullptr;
    engine::Button* start = nullptr;
    BodyTypeSelectionHandler* handler = nullptr;
    // Members are constructed before the constructor body, so the recorder is in place before the
    // scene is built.
    testing_support::BusRecorder bus{{EventName::CharacterChanged}};
};

TEST_F(BodyTypeSelectionTest, OpensOverTheFadedHudWithNothingChosen) {
    EXPECT_FALSE(Shown(handler->_male._iconSelected));
    EXPECT_TRUE(Shown(handler->_male._iconNotSelected));
    handler->AskForBodyTypeSelection();
    EXPECT_TRUE(container->activeSelf());
    // The panel stands at half size at once, before a frame has run, and reaches full size within
    // the 0.3 s below. In the same time the panel's group fades in and the HUD fades out.
    EXPECT_EQ(handler->_panel->localScale().x, 0.5f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(hud->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(handler->_panel->localScale().x, 1.0f);
    // With nothing chosen the button is off, so the tap that follows must send nothing.
    EXPECT_FALSE(start->interactable);
    TapOn(start);
    EXPECT_EQ(bus.Count(EventName::CharacterChanged), 0);
}

TEST_F(BodyTypeSelectionTest, TheLastChoiceCountsAndStartSendsItOnce) {
    handler->AskForBodyTypeSelection();
    RunFor(0.3f);
    TapOn(male);
    EXPECT_TRUE(Shown(handler->_male._iconSelected));
    EXPECT_FALSE(handler->pickText->activeSelf());
    EXPECT_TRUE(handler->startText->activeSelf());
    // The second choice replaces the first: the male card goes back to its unselected icon, and
    // MainFemale is what start sends.
    TapOn(female);
    EXPECT_FALSE(Shown(handler->_male._iconSelected));
    EXPECT_TRUE(Shown(handler->_male._iconNotSelected));
    EXPECT_TRUE(Shown(handler->_female._iconSelected));
    EXPECT_TRUE(Shown(handler->_female._charBackground));
    EXPECT_TRUE(start->interactable);

    TapOn(start);
    ASSERT_EQ(bus.Count(EventName::CharacterChanged), 1);
    EXPECT_EQ(bus.Last(EventName::CharacterChanged).As<CharacterType>(), CharacterType::MainFemale);
    // This call goes round the button while the panel is closing. The count stays at 1, so the
    // handler itself has to refuse a second start.
    handler->OnClickedToStartStory();
    EXPECT_EQ(bus.Count(EventName::CharacterChanged), 1);
    RunFor(0.3f);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_FLOAT_EQ(hud->alpha(), 1.0f);
}

TEST_F(BodyTypeSelectionTest, StartDoesNothingBeforeThePanelHasGrownIn) {
    handler->AskForBodyTypeSelection();
    // No time passes between opening and these two calls. The choice is kept but the start is
    // refused: after 0.3 s a second start, with no new choice, sends MainMale.
    handler->OnClickedToBodyTypeA();
    handler->OnClickedToStartStory();
    EXPECT_EQ(bus.Count(EventName::CharacterChanged), 0);
    RunFor(0.3f);
    handler->OnClickedToStartStory();
    EXPECT_EQ(bus.Last(EventName::CharacterChanged).As<CharacterType>(), CharacterType::MainMale);
}

}  // namespace
