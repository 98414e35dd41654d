/*
 * Fills a dropdown with one option per language text asset and switches the localization service
 * to the one picked. OnCreate builds the options and the _languages map with the same indices, and
 * OnLanguageChanged looks the dropdown's value up in that map, ignoring an index that is not
 * there.
 */
#include "game/shell/SettingsLanguageButton.h"

#include "engine/platform/Device.h"
#include "engine/scene/Resources.h"
#include "game/framework/LocalizationService.h"

namespace game {

using Localization::LocalizationService;

namespace {
constexpr std::string_view kFlagFolder = "LocalizationFlags";
}

void SettingsLanguageButton::OnCreate() {
    if (!dropdown) return;
    std::map<std::string, std::string> flags;
    for (const auto& flag : engine::Resources::LoadAllAssets<engine::Sprite>(kFlagFolder))
        flags.emplace(flag.name(), flag.path);

    const std::string& current = LocalizationService::Instance().Localization();
    std::vector<engine::Dropdown::OptionData> options;
    int selected = 0;
    const auto languages =
        engine::Resources::LoadAllAssets<engine::TextAsset>(LocalizationService::LocalizationPath);
    for (std::size_t i = 0; i < languages.size(); ++i) {
        std::string name = languages[i].name();
        std::string flagName = name;
        // Only the flag differs by region: _languages still keeps "English" as the name to switch
        // to.
        if (name == "English" && engine::Device::regionCode() == "GB") flagName = "English_GB";
        auto flag = flags.find(flagName);
        // A language without a flag sprite shows its name as text instead.
        options.push_back(flag != flags.end() ? engine::Dropdown::OptionData{"", flag->second}
                                              : engine::Dropdown::OptionData{name, ""});
        // If no language matches the current one, selected stays 0 and the first option is shown.
        if (name == current) selected = static_cast<int>(i);
        _languages[static_cast<int>(i)] = std::move(name);
    }
    dropdown->options = std::move(options);
    // Set without notifying, so that building the list does not itself trigger a language change.
    dropdown->SetValueWithoutNotify(selected);
    dropdown->RefreshShownValue();
}

void SettingsLanguageButton::OnLanguageChanged(int) {
    if (!dropdown) return;
    auto language = _languages.find(dropdown->value());
    if (language != _languages.end())
        LocalizationService::Instance().Localization(language->second);
}

}  // namespace game
