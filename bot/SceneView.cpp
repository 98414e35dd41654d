/*
 * Turns the running scene into the few things the scripted player can act on. TakeLook walks the
 * world once and sorts its live components into a Look; the finders below it filter that Look down
 * to what can be seen or touched now, and answer null, empty or nullopt when nothing qualifies.
 * World positions become finger positions through OnScreen, and UI at such a point is found by
 * raycast. The one state kept between looks is the table of component kinds. Offer, break and
 * success buttons are recognised by object name, so renaming them in the scene hides them from the
 * player.
 */
#include "bot/SceneView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/BegController.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/LetterHandler.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoniesController.h"
#include "game/meta/AchievementUI.h"
#include "game/meta/AchievementsUIController.h"
#include "game/shell/SceneCamera.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "game/story/CardObject.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace bot::SceneView {
namespace {

const engine::Camera* ViewCamera() {
    // Touches are read through the main camera: what it shows is where a finger lands.
    if (const engine::Camera* camera = engine::Camera::main()) return camera;
    // May be null as well; OnScreen then answers nullopt, so everything that needs a screen point
    // drops out.
    return game::SceneCamera::main();
}

// Shown: every object up to the root is active and has a scale.
bool Visible(const engine::Transform& object) {
    if (!object.gameObject().activeInHierarchy()) return false;
    // Each local scale is tested by itself, not the product: one axis under 0.001 on any ancestor
    // hides the object, which catches things that are shrunk away while still active.
    for (const engine::Transform* t = &object; t; t = t->parent())
        if (glm::any(glm::lessThan(glm::abs(t->localScale()), glm::vec3(1e-3f)))) return false;
    return true;
}

// Under a canvas that stands in the world rather than over the screen.
bool InWorld(const engine::Button& button) {
    // The canvas is reached through a Graphic on the button's own object; a button without one
    // counts as not in the world.
    const auto* graphic = button.gameObject().GetComponent<engine::Graphic>();
    const engine::Canvas* canvas = graphic ? graphic->canvas() : nullptr;
    return canvas && canvas->rootCanvas().renderMode() == engine::RenderMode::WorldSpace;
}

// Being active is not enough: the button must be interactable, and the canvas groups must let
// raycasts through, or a tap would be wasted on it.
bool TakesTouches(const engine::Button& button) {
    const engine::GameObject& object = button.gameObject();
    return object.activeInHierarchy() && button.IsInteractable() &&
           engine::CanvasGroup::AllowRaycasts(object);
}

enum class Kind { Other, Button, Money, Card, BodyTypePanel, Beggar, Quests };

// Tries the casts in order and the first match wins. The casts also accept derived classes, so a
// subclass of Button is a Button here.
Kind KindOf(engine::Component& component) {
    if (dynamic_cast<engine::Button*>(&component)) return Kind::Button;
    if (dynamic_cast<game::MoneyObject*>(&component)) return Kind::Money;
    if (dynamic_cast<game::CardObject*>(&component)) return Kind::Card;
    if (dynamic_cast<game::BodyTypeSelectionHandler*>(&component)) return Kind::BodyTypePanel;
    if (dynamic_cast<game::BegController*>(&component)) return Kind::Beggar;
    if (dynamic_cast<game::AchievementsUIController*>(&component)) return Kind::Quests;
    return Kind::Other;
}

// What a component is to the eye, found once for each class of component: a look walks every
// component of the scene, and most are none of these.
Kind CachedKindOf(engine::Component& component) {
    // Keyed by the dynamic class, because typeid on a reference to a polymorphic object gives its
    // real type. The answer depends on the class alone, so entries stay valid across scenes and
    // the table is not cleared.
    static std::unordered_map<const std::type_info*, Kind> kinds;
    const auto [at, isNew] = kinds.try_emplace(&typeid(component), Kind::Other);
    if (isNew) at->second = KindOf(component);
    return at->second;
}

// The static_casts rely on CachedKindOf: a kind is recorded after the matching dynamic_cast
// succeeded for that same class. A new kind needs its cast in KindOf and its case here.
void Take(engine::Component& component, Look& look) {
    switch (CachedKindOf(component)) {
        case Kind::Button:
            look.buttons.push_back(static_cast<engine::Button*>(&component));
            return;
        case Kind::Money:
            look.money.push_back(static_cast<game::MoneyObject*>(&component));
            return;
        case Kind::Card:
            look.cards.push_back(static_cast<game::CardObject*>(&component));
            return;
        case Kind::BodyTypePanel:
            // For the single-object fields the first one met in the walk is kept and later ones
            // are ignored.
            if (!look.bodyTypePanel)
                look.bodyTypePanel = static_cast<game::BodyTypeSelectionHandler*>(&component);
            return;
        case Kind::Beggar:
            if (!look.beggar) look.beggar = static_cast<game::BegController*>(&component);
            return;
        case Kind::Quests:
            if (!look.quests)
                look.quests = static_cast<game::AchievementsUIController*>(&component);
            return;
        case Kind::Other:
            return;
    }
}

}  // namespace

Look TakeLook() {
    Look look;
    engine::Player::Current().world().ForEachObject([&](engine::GameObject& object) {
        // Objects on their way out are skipped here, so the finders need not check for destruction
        // again.
        if (object.IsDestroyRequested() || !object.IsAlive() || !object.activeInHierarchy()) return;
        for (const auto& component : object.components())
            if (component->enabled() && !component->IsDestroyRequested()) Take(*component, look);
    });
    return look;
}

std::optional<glm::vec2> OnScreen(const glm::vec3& world) {
    const engine::Camera* camera = ViewCamera();
    if (!camera) return std::nullopt;
    const glm::vec3 point = camera->WorldToScreenPoint(world);
    // Depth is tested before x and y, since a point behind the camera can still project to
    // coordinates inside the window.
    if (point.z <= camera->nearClipPlane) return std::nullopt;
    const glm::vec2 screen{point.x, point.y};
    // The upper bounds are exclusive: at a width of 1080, x = 1079.5 is on the screen and x = 1080
    // is not.
    if (screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(camera->pixelWidth()) ||
        screen.y >= static_cast<float>(camera->pixelHeight()))
        return std::nullopt;
    return screen;
}

std::optional<glm::vec2> OnScreen(const engine::Transform& object) {
    return OnScreen(object.position());
}

bool OverUI(glm::vec2 screen) {
    return !engine::EventSystem::RaycastAll(screen).empty();
}

glm::vec2 BegSpot(const Look& look) {
    // A beggar covered by UI is passed over too, as the tap would land on the UI. The fallback is
    // a fixed share of the screen: 1000 by 2000 gives (500, 1400).
    if (const auto* beggar = look.beggar)
        if (auto spot = OnScreen(beggar->transform()); spot && !OverUI(*spot)) return *spot;
    return {static_cast<float>(engine::Screen::width()) * 0.5f,
            static_cast<float>(engine::Screen::height()) * 0.7f};
}

bool BoardLive() {
    return !game::BegController::IsStoryOngoing() && game::GridManager::IsGridShown();
}

std::vector<Note> Notes(const Look& look) {
    std::vector<Note> notes;
    for (game::MoneyObject* money : look.money) {
        const game::GridValueHolder* cell = money->GetGridObject();
        // The cell must name this very note as its current one; a note whose cell has moved on to
        // another object, or one in the middle of merging, is not free to pick up.
        if (!cell || !cell->HasCountableMoney() || cell->CurrentMoneyObject.Get() != money ||
            money->IsMerging() || !Visible(money->transform()))
            continue;
        const auto screen = OnScreen(money->transform());
        if (!screen || OverUI(*screen)) continue;
        notes.push_back({money, static_cast<int>(money->GetcurrentMoneyValue()),
                         money->currentCashValue(), *screen});
    }
    return notes;
}

std::optional<std::pair<Note, Note>> MergeablePair(const std::vector<Note>& notes) {
    const int ceiling = static_cast<int>(game::MoniesController::HIGHEST_MONEY_VALUE());
    std::optional<std::pair<Note, Note>> best;
    for (std::size_t i = 0; i < notes.size(); ++i)
        for (std::size_t j = i + 1; j < notes.size(); ++j) {
            // Notes at the highest value are left out, as there is no higher tier for them to
            // become.
            if (notes[i].tier != notes[j].tier || notes[i].tier >= ceiling) continue;
            // The strict comparison keeps the earliest pair among equal tiers. With tiers 3, 1, 3,
            // 1 the pair of 3s is found first, then the 1s at the second and fourth places replace
            // it.
            if (!best || notes[i].tier < best->first.tier) best = {{notes[i], notes[j]}};
        }
    return best;
}

std::vector<Card> OpenCards(const Look& look) {
    std::vector<Card> cards;
    for (game::CardObject* card : look.cards) {
        const long long remaining = card->CardGoal() - card->CardCurrentValue();
        // The collider matters because a dragged note is aimed by a physics ray at the card's
        // face.
        if (remaining <= 0 || !card->_collider || !card->_collider->enabled() ||
            !Visible(card->transform()) || !OnScreen(card->transform()))
            continue;
        cards.push_back({card, remaining});
    }
    // Sorted by the full goal, not by what is left: a card with goal 50 and 50 remaining comes
    // before one with goal 100 and 10 remaining. Ties keep the order of the look, so the player's
    // choice of the front card stays steady.
    std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
        return a.card->CardGoal() < b.card->CardGoal();
    });
    return cards;
}

game::BodyTypeSelectionHandler* OpenBodyTypePanel(const Look& look) {
    auto* panel = look.bodyTypePanel;
    if (!panel || !panel->_container || !panel->_container->activeInHierarchy()) return nullptr;
    return panel;
}

Offer OpenOffer(const Look& look) {
    Offer offer;
    for (auto* button : look.buttons) {
        const engine::GameObject& object = button->gameObject();
        // World-space buttons are left to StreetOfferClaim, which would otherwise share the same
        // button name.
        if (!TakesTouches(*button) || InWorld(*button)) continue;
        if (object.name() == "LoseItButton") offer.decline = &button->transform();
        if (object.name() == "ClaimButton") offer.claim = &button->transform();
    }
    // A claim button counts only beside the decline button of the same offer.
    if (offer.claim && offer.decline && offer.claim->parent() != offer.decline->parent())
        offer.claim = nullptr;
    // A decline button may stand alone, but a claim without one is dropped, so a caller that turns
    // the claim down has something to tap.
    if (!offer.decline) offer.claim = nullptr;
    return offer;
}

std::optional<glm::vec2> StreetOfferClaim(const Look& look) {
    for (auto* button : look.buttons) {
        if (button->gameObject().name() != "ClaimButton" || !TakesTouches(*button) ||
            !InWorld(*button) || !Visible(button->transform()))
            continue;
        const auto screen = OnScreen(button->transform());
        // A hit is wanted here, unlike for notes and letters, where UI at the point rules them
        // out: the bubble is itself UI, and an empty raycast means a tap would reach nothing.
        if (screen && !engine::EventSystem::RaycastAll(*screen).empty()) return screen;
    }
    return std::nullopt;
}

std::optional<glm::vec2> LetterOnBoard(const Look& look) {
    for (game::MoneyObject* money : look.money) {
        // A letter travels as a money piece with its own value. What is shown and tapped is its
        // _letter object, so visibility and position are read from that.
        if (money->GetcurrentMoneyValue() != game::MoneyValue::Letter || !money->GetGridObject() ||
            !money->_letter || !Visible(money->_letter->transform()))
            continue;
        const auto* letter = money->_letter->GetComponent<game::LetterHandler>();
        // A letter already triggered is skipped, so it is not tapped a second time.
        if (!letter || letter->IsTriggered) continue;
        const auto screen = OnScreen(money->_letter->transform());
        if (screen && !OverUI(*screen)) return screen;
    }
    return std::nullopt;
}

engine::Transform* OpenBreak(const Look& look) {
    for (auto* button : look.buttons) {
        if (button->gameObject().name() == "InterBreakCloseButton" && TakesTouches(*button))
            return &button->transform();
    }
    return nullptr;
}

engine::Transform* SuccessNext(const Look& look) {
    for (auto* button : look.buttons) {
        // The scale check keeps the player from tapping a button that is active but shrunk to
        // nothing.
        if (button->gameObject().name() != "NextLevelButton" || !TakesTouches(*button) ||
            !Visible(button->transform()))
            continue;
        return &button->transform();
    }
    return nullptr;
}

Quests QuestPanel(const Look& look) {
    Quests quests;
    const game::AchievementsUIController* ui = look.quests;
    if (!ui) return quests;
    // The badge gates the opener alone; an open panel is read whether or not the badge shows.
    const bool badge = ui->_pointPanel && ui->_pointPanel->activeInHierarchy();
    if (badge && ui->_questButton && TakesTouches(*ui->_questButton) &&
        Visible(ui->_questButton->transform()))
        quests.opener = &ui->_questButton->transform();
    const engine::CanvasGroup* panel = ui->_questPanel.Get();
    // Full alpha is required: at 0.9 the panel still counts as closed, and collect and close stay
    // null, so no tap lands during the fade.
    quests.open = panel && panel->gameObject().activeInHierarchy() && panel->alpha() >= 1.0f;
    if (!quests.open) return quests;
    for (const auto* rows : {&ui->DailyRows(), &ui->WeeklyRows()})
        for (const game::AchievementUI* row : *rows) {
            const engine::Button* collect = row->GetButton();
            // Testing quests.collect first keeps the earliest usable row: with daily rows 2 and 3
            // and a weekly row ready, daily row 2 is returned. The next one is found by a later
            // look.
            if (!quests.collect && collect && TakesTouches(*collect) &&
                Visible(collect->transform()))
                quests.collect = &collect->transform();
        }
    // The exit button is looked up by name under the popup. When it is missing or takes no touch,
    // close stays null and the player rests before looking again.
    if (ui->_questPopup)
        if (engine::Transform* exit = ui->_questPopup->Find("ExitButton"))
            if (const auto* button = exit->gameObject().GetComponent<engine::Button>();
                button && TakesTouches(*button))
                quests.close = exit;
    return quests;
}

}  // namespace bot::SceneView
