#include "game/shell/UILocalization.h"

#include "engine/core/GameObject.h"
#include "game/framework/LocalizationService.h"
#include "game/framework/StringExtension.h"

namespace game {

using Localization::LocalizationService;

void UILocalization::OnStart() {
    LocalizationService::Instance().OnChangeLocalization.AddListener<&UILocalization::Localize>(
        this);
    subscribed_ = true;
    text_ = GetComponent<engine::Text>();
    Localize();
}

void UILocalization::OnDestroy() {
    if (subscribed_ && LocalizationService::IsLive())
        LocalizationService::Instance()
            .OnChangeLocalization.RemoveListener<&UILocalization::Localize>(this);
}

void UILocalization::Localize() {
    if (!text_ || !LocalizationService::IsLive()) return;
    const LocalizationService& service = LocalizationService::Instance();
    if (service.HasKey(Key)) text_->text = StringExtension::ParceNewLine(service.GetTextByKey(Key));
}

void UILocalizationKeys::Localize() {
    if (!label() || !LocalizationService::IsLive()) return;
    const LocalizationService& service = LocalizationService::Instance();
    std::string shown;
    for (std::size_t i = 0; i < Key.size(); ++i) {
        const bool placeholder = Key[i] == '{' && i + 2 < Key.size() && Key[i + 1] >= '0' &&
                                 Key[i + 1] <= '9' && Key[i + 2] == '}';
        const auto index = placeholder ? static_cast<std::size_t>(Key[i + 1] - '0') : Keys.size();
        if (index >= Keys.size()) {
            shown += Key[i];
            continue;
        }
        shown += service.GetTextByKey(Keys[index]);
        i += 2;
    }
    label()->text = StringExtension::ParceNewLine(shown);
}

}  // namespace game
