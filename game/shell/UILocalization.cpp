/*
 * Keeps a label's text in step with the chosen language. OnStart subscribes to language changes,
 * finds which text element the object carries and fills it at once; after that each change calls
 * Localize again, until OnDestroy unsubscribes. Both Localize versions leave the label alone when
 * it has no element or the service is gone.
 */
#include "game/shell/UILocalization.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/framework/LocalizationService.h"
#include "game/framework/StringExtension.h"

namespace game {

using Localization::LocalizationService;

void UILocalization::OnStart() {
    // Localize is virtual, so this base member pointer also reaches the override in
    // UILocalizationKeys.
    LocalizationService::Instance().OnChangeLocalization.AddListener<&UILocalization::Localize>(
        this);
    subscribed_ = true;
    text_ = GetComponent<engine::Text>();
    textMesh_ = GetComponent<engine::TextMesh>();
    // UI text wins when the object carries both kinds.
    textType_ = text_ ? TextType::UiText : textMesh_ ? TextType::MeshText : TextType::None;
    Localize();
}

bool UILocalization::HasLabel() const {
    return textType_ == TextType::UiText ? bool(text_) : bool(textMesh_);
}

void UILocalization::SetLabelText(std::string text) {
    if (textType_ == TextType::UiText && text_) text_->text = std::move(text);
    if (textType_ == TextType::MeshText && textMesh_) textMesh_->text = std::move(text);
}

void UILocalization::OnDestroy() {
    // An object destroyed before its first frame never subscribed, and the service may already be
    // gone at shutdown.
    if (subscribed_ && LocalizationService::IsLive())
        LocalizationService::Instance()
            .OnChangeLocalization.RemoveListener<&UILocalization::Localize>(this);
}

void UILocalization::Localize() {
    if (!HasLabel() || !LocalizationService::IsLive()) return;
    const LocalizationService& service = LocalizationService::Instance();
    if (service.HasKey(Key)) SetLabelText(StringExtension::ParceNewLine(service.GetTextByKey(Key)));
}

void UILocalizationKeys::Localize() {
    if (!HasLabel() || !LocalizationService::IsLive()) return;
    const LocalizationService& service = LocalizationService::Instance();
    std::string shown;
    for (std::size_t i = 0; i < Key.size(); ++i) {
        // Only a single digit between braces counts: in "Hi {0}" the brace at i = 3 matches, since
        // i + 2 = 5 is below the size of 6.
        const bool placeholder = Key[i] == '{' && i + 2 < Key.size() && Key[i + 1] >= '0' &&
                                 Key[i + 1] <= '9' && Key[i + 2] == '}';
        // Ordinary characters get Keys.size(), which fails the range check below and so copies
        // them as they are. "{5}" with two Keys takes the same path and stays visible.
        const auto index = placeholder ? static_cast<std::size_t>(Key[i + 1] - '0') : Keys.size();
        if (index >= Keys.size()) {
            shown += Key[i];
            continue;
        }
        shown += service.GetTextByKey(Keys[index]);
        // Skips the digit and the closing brace; the loop's own step moves past the opening one.
        i += 2;
    }
    SetLabelText(StringExtension::ParceNewLine(shown));
}

}  // namespace game
