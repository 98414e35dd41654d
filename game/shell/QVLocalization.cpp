/*
 * Looks up texts by key and keeps a per-run list of text elements with their keys, so that a
 * language change can re-text them. Localize adds to the list, RemoveKey takes from it, and
 * OnLanguageChanged walks through it before raising the OnChangeLocalization event. The list is
 * shared by all instances; an instance clears it on creation and listens to the localization
 * service from OnStart to OnDestroy.
 */
#include "game/shell/QVLocalization.h"

#include "game/framework/LocalizationService.h"
#include "game/framework/PerRun.h"
#include "game/framework/StringExtension.h"

#include <algorithm>

namespace game {

using Localization::LocalizationService;

namespace {
// The run's registered texts: they live as long as the engine player.
struct RegisteredTexts {
    std::vector<std::pair<engine::Ref<engine::Text>, std::string>> list;
};
}  // namespace

QVLocalization::Registered& QVLocalization::_RegisteredTextList() {
    return PerRun<RegisteredTexts>().list;
}

std::string QVLocalization::GetLocalizedString(std::string_view key, std::string_view defaultText) {
    LocalizationService& service = LocalizationService::Instance();
    if (!service.HasKey(key)) return std::string(defaultText);
    return StringExtension::ParceNewLine(service.GetTextByKey(key));
}

void QVLocalization::Localize(std::string_view key, engine::Text* element) {
    if (key.empty() || !element) return;
    element->text = GetLocalizedString(key, element->text);
    // Registration happens even when the table lacks the key, so a later language that has it
    // still fills the text in.
    Registered& registered = _RegisteredTextList();
    const auto known = std::find_if(registered.begin(), registered.end(),
                                    [&](const auto& entry) { return entry.first == element; });
    // An element re-texted with another key (a balloon's next line) follows its latest key.
    if (known != registered.end())
        known->second = key;
    else
        registered.emplace_back(element, std::string(key));
}

void QVLocalization::RemoveKey(engine::Text* element) {
    std::erase_if(_RegisteredTextList(), [&](const auto& entry) { return entry.first == element; });
}

void QVLocalization::OnCreate() {
    // The list outlives the scene, so entries of the previous scene are dropped here. A text
    // localized before this runs is dropped too and stops following the language.
    _RegisteredTextList().clear();
}

void QVLocalization::OnStart() {
    LocalizationService::Instance()
        .OnChangeLocalization.AddListener<&QVLocalization::OnLanguageChanged>(this);
    initialized = true;
}

void QVLocalization::OnDestroy() {
    // The listener is removed only if OnStart added it, and IsLive is asked first so that teardown
    // does not reach for a service that is gone.
    if (initialized && LocalizationService::IsLive())
        LocalizationService::Instance()
            .OnChangeLocalization.RemoveListener<&QVLocalization::OnLanguageChanged>(this);
}

void QVLocalization::OnLanguageChanged() {
    // A copy is walked because Localize writes to the registered list: without it, the key passed
    // as a view would point into the very string being assigned. Destroyed elements are skipped.
    const Registered registered = _RegisteredTextList();
    for (const auto& [element, key] : registered)
        if (element) Localize(key, element.Get());
    InvokeEvent(EventName::OnChangeLocalization);
}

}  // namespace game
