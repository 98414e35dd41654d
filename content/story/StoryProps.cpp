/*
 * Builds the story scene's speech balloons, body-type choice, black fade and tinted edge in code.
 * Each Add function creates its objects, hands the component that drives them the parts it needs,
 * and leaves what would be seen hidden or clear. The body-type choice is made in two steps: its
 * canvas, container and handler exist at once, while a deferred part builds the cards later and
 * fills in the handler's remaining fields.
 */
#include "content/story/StoryProps.h"

#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/scene/DeferredPart.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/UIFade.h"
#include "game/shell/VignetteHandler.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "game/story/TalkBalloon.h"

namespace content {
namespace {

// A canvas with a higher sorting order draws over a lower one, so the fade at 100 also covers this
// panel at 20.
constexpr int kBodyTypeSortingOrder = 20;
constexpr int kFadeSortingOrder = 100;

engine::GameObject& BuildTalkBalloon(engine::Transform* parent) {
    engine::GameObject& balloon = engine::GameObject::Create("TalkBalloon", parent);
    engine::GameObject& bubble = engine::GameObject::Create("Bubble", &balloon.transform());
    bubble.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::WorldSpace);
    auto& text = AddText(bubble.transform(), "Line", {0, 0}, {300, 120}, "");
    // Only the bubble is switched off; the balloon object that carries the TalkBalloon component
    // is left active.
    bubble.SetActive(false);
    balloon.AddComponent<game::TalkBalloon>().tmpText = &text;
    return balloon;
}

// Returns the card's three images in the order selected, not selected, background. A braced list
// is evaluated left to right, so they also become the button's children in that order. The button
// itself comes back through the last parameter, for the caller to attach its click listener.
game::BodyTypeSelectionHandler::BodyType AddBodyCard(engine::Transform& panel, std::string name,
                                                     glm::vec2 at, engine::Button*& button) {
    button = &AddButton(panel, name, at, {420, 640}, "UI/Panel");
    auto icon = [&](const char* part, const char* sprite) {
        auto& image = AddElement(button->transform(), name + part, {210, 360}, {300, 300}, sprite);
        // The images lie over the button and must not take the touches meant for it.
        image.raycastTarget = false;
        return engine::Ref<engine::Image>(&image);
    };
    return {icon(" Selected", "UI/Button"), icon(" NotSelected", "UI/Button"),
            icon(" Background", "UI/Panel")};
}

// The panel and its cards are built when the panel first opens, or in a frame after the scene's
// start.
void AddBodyTypeCards(engine::Transform& container, game::BodyTypeSelectionHandler& handler) {
    // Centred in the 1080 x 1920 layout. Its children are placed from the panel's own lower-left
    // corner, so the cards at x 270 and 730 stand 230 either side of the middle of its 1000 width.
    engine::Transform& panel =
        AddElement(container, "BodyTypePanel", {540, 960}, {1000, 1400}, "UI/Panel").transform();
    handler._panel = &panel;
    engine::Button* male = nullptr;
    engine::Button* female = nullptr;
    handler._male = AddBodyCard(panel, "BodyTypeMale", {270, 800}, male);
    handler._female = AddBodyCard(panel, "BodyTypeFemale", {730, 800}, female);
    handler._feedback = &panel;
    male->onClick.AddListener<&game::BodyTypeSelectionHandler::OnClickedToBodyTypeA>(&handler);
    female->onClick.AddListener<&game::BodyTypeSelectionHandler::OnClickedToBodyTypeB>(&handler);
    engine::Button& start = AddButton(panel, "BodyTypeStart", {500, 220}, {500, 160});
    start.onClick.AddListener<&game::BodyTypeSelectionHandler::OnClickedToStartStory>(&handler);
    handler._continueStoryButton = &start;
    // Both texts share one place, so only one of them may be active at a time; the choice starts
    // with this one.
    handler.pickText = &AddText(panel, "PickOne", {500, 1250}, {800, 120}, "PICK ONE").gameObject();
    handler.startText =
        &AddText(panel, "StartStory", {500, 1250}, {800, 120}, "LET'S GO!").gameObject();
    handler.startText->SetActive(false);
    // Comes last, so that the handler already has its cards, button and both texts when it runs.
    handler.ShowChoice();
}

}  // namespace

engine::Prefab TalkBalloonPrefab() {
    return engine::Prefab("Story/TalkBalloon", &BuildTalkBalloon);
}

// The component is used without a null check, so BuildTalkBalloon must keep it on the object it
// returns. The height is local to the speaker, which the balloon therefore follows.
game::TalkBalloon& AddTalkBalloon(engine::Transform& speaker, game::TalkingOwner owner,
                                  float height) {
    auto* balloon = engine::Instantiate<game::TalkBalloon>(TalkBalloonPrefab(), &speaker);
    balloon->owner = owner;
    balloon->transform().SetLocalPosition({0, height, 0});
    return *balloon;
}

game::BodyTypeSelectionHandler& AddBodyTypePanel() {
    auto& canvas = engine::GameObject::Create("BodyTypeCanvas").AddComponent<engine::Canvas>();
    canvas.sortingOrder = kBodyTypeSortingOrder;
    engine::UIRect& container = AddStretched(canvas.transform(), "BodyTypeContainer");
    auto& group = container.gameObject().AddComponent<engine::CanvasGroup>();

    // The handler sits on an object outside the container, so hiding the container does not switch
    // the handler off.
    auto& handler = engine::GameObject::Create("BodyTypeSelection")
                        .AddComponent<game::BodyTypeSelectionHandler>();
    handler._container = &container.gameObject();
    handler._canvasGroup = &group;
    // The HUD has to exist before this call, otherwise _inGameCanvas stays unset. A group already
    // on the HUD is reused rather than doubled.
    if (auto* hud = engine::GameObject::Find("HUD")) {
        auto* hudGroup = hud->GetComponent<engine::CanvasGroup>();
        handler._inGameCanvas = hudGroup ? hudGroup : &hud->AddComponent<engine::CanvasGroup>();
    }
    container.gameObject().SetActive(false);
    engine::DeferredPart::Add(
        container.gameObject(),
        [&container, owner = engine::Ref<game::BodyTypeSelectionHandler>(&handler)] {
            // The handler belongs to another object and may be gone by the time the cards are
            // built; the Ref then tests false and nothing is made.
            if (owner) AddBodyTypeCards(container.transform(), *owner);
        });
    return handler;
}

void AddScreenFade() {
    auto& canvas = engine::GameObject::Create("FadeCanvas").AddComponent<engine::Canvas>();
    canvas.sortingOrder = kFadeSortingOrder;
    engine::UIRect& rect = AddStretched(canvas.transform(), "FadeImage");
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = {0, 0, 0, 0};
    image.raycastTarget = false;
    rect.gameObject().SetActive(false);
    // UIFade gets an object of its own because the image's object starts inactive.
    engine::GameObject::Create("UIFade").AddComponent<game::UIFade>().fadeImage = &image;
}

void AddVignette() {
    auto& canvas = engine::GameObject::Create("VignetteCanvas").AddComponent<engine::Canvas>();
    engine::UIRect& rect = AddStretched(canvas.transform(), "Vignette");
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = {0, 0, 0, 0};
    image.raycastTarget = false;
    // Unlike the fade, this object stays active, since the handler shares it with the image; zero
    // alpha alone keeps the edge unseen.
    rect.gameObject().AddComponent<game::VignetteHandler>();
}

}  // namespace content
