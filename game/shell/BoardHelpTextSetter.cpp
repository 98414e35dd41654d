/*
 * Switches between the English mesh and the localized child on enable and on each language change,
 * treating "Unknown" as English.
 */
#include "game/shell/BoardHelpTextSetter.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/framework/LocalizationService.h"

namespace game {

void BoardHelpTextSetter::OnEnable() {
    AddEvent<&BoardHelpTextSetter::SetText>(EventName::OnChangeLocalization);
    // The event covers later changes only, so the current language is applied here.
    SetText();
}

void BoardHelpTextSetter::SetText() {
    const std::string& language = Localization::LocalizationService::Instance().Localization();
    const bool english = language == "English" || language == "Unknown";
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(english);
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(!english);
}

}  // namespace game
