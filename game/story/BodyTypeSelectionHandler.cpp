/*
 * Runs the body type panel from opening to confirmation. AskForBodyTypeSelection fades and grows
 * the panel in, a card click records the choice and redraws both cards, and the start click stores
 * the choice, announces it and closes the panel. Two things gate the start: a type must be chosen,
 * and _canSelected must be set, which happens when the panel has finished growing. The other
 * canvas fades the opposite way to the panel.
 */
#include "game/story/BodyTypeSelectionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/Events.h"
#include "game/story/CharacterCardMechanics.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The two icons swap, so a card shows one or the other, while the background appears only on the
// chosen card.
void BodyTypeSelectionHandler::BodyType::SetSelected(bool selected) const {
    Show(_iconSelected, selected);
    Show(_charBackground, selected);
    Show(_iconNotSelected, !selected);
}

void BodyTypeSelectionHandler::OnStart() {
    _selectedBodyType = CharacterType::Undefined;
    ShowChoice();
}

void BodyTypeSelectionHandler::ShowChoice() const {
    _male.SetSelected(_selectedBodyType == CharacterType::MainMale);
    _female.SetSelected(_selectedBodyType == CharacterType::MainFemale);
}

void BodyTypeSelectionHandler::OnUpdate() {
    // Follows the choice alone; the click handler also checks that the panel has opened.
    if (_continueStoryButton)
        _continueStoryButton->interactable = _selectedBodyType != CharacterType::Undefined;
}

void BodyTypeSelectionHandler::AskForBodyTypeSelection() {
    if (_canvasGroup) {
        // Alpha and scale are set to their starting values first, so a reopened panel animates in
        // full again.
        _canvasGroup->SetAlpha(0.0f);
        engine::Tweens::Fade(*_canvasGroup, 1.0f, kShowTime);
    }
    Show(_container, true);
    if (_panel) {
        _panel->SetLocalScale(glm::vec3(0.5f));
        engine::Ref<BodyTypeSelectionHandler> self = this;
        engine::Tweens::Scale(*_panel, 1.0f, kShowTime)
            .SetEase(engine::Ease::OutBack, 1.05f)
            .OnComplete([self] {
                if (self) self->_canSelected = true;
            });
    } else {
        // With no panel there is no growth to wait for, so the start is allowed at once.
        _canSelected = true;
    }
    if (_inGameCanvas) engine::Tweens::Fade(*_inGameCanvas, 0.0f, kShowTime);
}

void BodyTypeSelectionHandler::OnClickedToBodyTypeA() {
    Choose(CharacterType::MainMale);
}

void BodyTypeSelectionHandler::OnClickedToBodyTypeB() {
    Choose(CharacterType::MainFemale);
}

void BodyTypeSelectionHandler::Choose(CharacterType type) {
    if (_feedback) {
        // Ends the running pulse first, so quick repeated clicks don't stack punches on the scale.
        engine::Tweens::Kill(*_feedback, true);
        engine::Tweens::PunchScale(*_feedback, glm::vec3(0.1f), 0.2f);
    }
    // Must be set before ShowChoice, which draws both cards from it. The choice can still change
    // until the start click.
    _selectedBodyType = type;
    ShowChoice();
    Show(pickText, false);
    Show(startText, true);
}

void BodyTypeSelectionHandler::OnClickedToStartStory() {
    if (_selectedBodyType == CharacterType::Undefined || !_canSelected) return;
    // Cleared at once, so a second click while the panel is closing cannot announce the choice
    // again.
    _canSelected = false;
    // Stored before the raise, so every handler reads the new type whatever its order.
    CharacterCardMechanics::SetActiveCharacterType(_selectedBodyType);
    Events::InvokeEvent(EventName::CharacterChanged, _selectedBodyType);
    Close();
}

void BodyTypeSelectionHandler::Close() {
    if (_canvasGroup) engine::Tweens::Fade(*_canvasGroup, 0.0f, kShowTime);
    if (_panel) {
        // The callback holds the container itself and not this handler, so hiding it does not
        // depend on the handler still being there.
        engine::Ref<engine::GameObject> container = _container;
        engine::Tweens::Scale(*_panel, 0.5f, kShowTime)
            .SetEase(engine::Ease::InBack)
            .OnComplete([container] { Show(container, false); });
    } else {
        Show(_container, false);
    }
    if (_inGameCanvas) engine::Tweens::Fade(*_inGameCanvas, 1.0f, kShowTime);
}

}  // namespace game
