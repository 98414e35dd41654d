#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/story/CharacterType.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {

// The panel on which a new player picks the main character's body type before chapter one's
// story starts. The confirmed choice goes out on the bus as CharacterChanged.
class BodyTypeSelectionHandler : public engine::Component {
public:
    // One of the two choice cards.
    struct BodyType {
        engine::Ref<engine::Image> _iconSelected;
        engine::Ref<engine::Image> _iconNotSelected;
        engine::Ref<engine::Image> _charBackground;

        void SetSelected(bool selected) const;
    };

    // Scene values
    engine::Ref<engine::Transform> _feedback;  // pulses on every choice
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::Transform> _panel;
    engine::Ref<engine::GameObject> pickText;
    engine::Ref<engine::GameObject> startText;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _continueStoryButton;
    BodyType _male;
    BodyType _female;
    engine::Ref<engine::CanvasGroup> _inGameCanvas;  // optional: the HUD, faded out while asking

    static constexpr float kShowTime = 0.25f;

    // Opens the panel; the start button acts once it has grown in.
    void AskForBodyTypeSelection();
    void OnClickedToBodyTypeA();
    void OnClickedToBodyTypeB();
    void OnClickedToStartStory();
    // Shows the choice made so far on the cards (neither before one is made); the cards call it
    // when they are built after the scene's start.
    void ShowChoice() const;

    CharacterType selectedBodyType() const { return _selectedBodyType; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Choose(CharacterType type);
    void Close();

    bool _canSelected = false;
    CharacterType _selectedBodyType = CharacterType::Undefined;
};

}  // namespace game
