/*
 * Puts a copy of the template above the chosen character, turned to face as the camera does, and
 * starts a routine that destroys it after kShowTime seconds.
 */
#include "game/story/TextManager.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Text.h"
#include "game/shell/SceneCamera.h"

namespace game {

namespace {
constexpr float kAbove = 1.5f;
constexpr float kShowTime = 3.0f;
}  // namespace

void TextManager::SpawnText(const std::pair<WhichCharacter, std::string>& text) {
    // Every value other than MainCharacter selects the bodyguard.
    engine::Transform* over = text.first == WhichCharacter::MainCharacter
                                  ? MainCharacter.Get()
                                  : RestourantBodyGuard.Get();
    if (!over || !textTemplate) return;
    engine::GameObject& shown = engine::Instantiate(textTemplate, over);
    shown.transform().SetPosition(over->position() + glm::vec3(0.0f, kAbove, 0.0f));
    // The rotation is taken once, so the text doesn't follow later camera turns.
    if (engine::Camera* camera = SceneCamera::main())
        shown.transform().SetRotation(camera->transform().rotation());
    if (engine::Transform* label = shown.transform().Find("Text"))
        if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->text = text.second;
    StartRoutine(RemoveLater(&shown));
}

engine::Routine TextManager::RemoveLater(engine::Ref<engine::GameObject> shown) {
    co_await engine::Wait(kShowTime);
    // The copy may already be gone after the wait, so the reference is tested first.
    if (shown) engine::Destroy(*shown);
}

}  // namespace game
