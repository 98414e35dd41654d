/*
 * Holds the current language and its text table for the run, and answers key lookups from that
 * table. Instance creates the service and switches it to the saved or device language. Every
 * switch goes through the Localization setter, which loads the table, falls back to the default,
 * saves the name and then tells the listeners. The language name and key observer live in
 * ServiceState, so static calls can use them before a service exists.
 */
#include "game/framework/LocalizationService.h"

#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Resources.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"

#include <fmt/format.h>

#include <memory>

namespace game::Localization {
namespace {

// Process-wide: one service and the current language for the run.
struct ServiceState {
    std::string localization{LocalizationService::DefaultLocalizationName};
    std::unique_ptr<LocalizationService> instance;
    std::function<void(std::string_view)> observer;
};

ServiceState& State() {
    return PerRun<ServiceState>();
}

std::string DeviceLanguageName() {
    const engine::SystemLanguage language = engine::Device::systemLanguage();
    // The name doubles as the table's resource name, so Simplified Chinese loads "Chinese"; other
    // languages use their enum name.
    if (language == engine::SystemLanguage::ChineseSimplified) return "Chinese";
    return std::string(engine::EnumName(language));
}

}  // namespace

LocalizationService& LocalizationService::Instance() {
    ServiceState& state = State();
    if (!state.instance) {
        state.instance = std::make_unique<LocalizationService>();
        // The instance is stored before this call, so code reached from the switch that asks for
        // Instance gets this service instead of creating another. The switch also saves the
        // language, even on first use.
        state.instance->Localization(GetLocalization());
    }
    return *state.instance;
}

bool LocalizationService::IsLive() {
    return State().instance != nullptr;
}

std::string LocalizationService::LocalizationFilePath() {
    return std::string(LocalizationPath) + State().localization;
}

const std::string& LocalizationService::Localization() const {
    return State().localization;
}

void LocalizationService::Localization(std::string_view value) {
    // A copy first: value may view the current language, which the switch replaces.
    const std::string language(value);
    State().localization = language;
    localizationLibrary = ReadTable(language);
    // An absent table leads to one retry with English; when English itself was asked for, a second
    // read would fail the same way.
    if (!localizationLibrary && language != DefaultLocalizationName) {
        State().localization = std::string(DefaultLocalizationName);
        localizationLibrary = ReadTable(DefaultLocalizationName);
    }
    if (!localizationLibrary)
        engine::Log::Error("The {} localization table is missing: texts show their defaults",
                           DefaultLocalizationName);
    // Saves the language in effect after any fallback: asking for "French" without a table stores
    // "English". Listeners run last, so they see the new name and table.
    SetLocalization(State().localization);
    OnChangeLocalization.Invoke();
}

std::optional<LocalizationTable> LocalizationService::ReadTable(std::string_view language) {
    const std::string path = std::string(LocalizationPath) + std::string(language);
    const auto asset = engine::Resources::LoadAsset<engine::TextAsset>(path);
    // Only a missing resource counts as no table; an empty one parses to a table without keys and
    // causes no fallback.
    if (!asset) return std::nullopt;
    return LocalizationTable::Parse(asset->text, path);
}

void LocalizationService::ObserveKeys(std::function<void(std::string_view)> observer) {
    State().observer = std::move(observer);
}

void LocalizationService::Asked(std::string_view key) {
    if (const auto& observer = State().observer) observer(key);
}

std::string LocalizationService::GetTextByKey(std::string_view key) const {
    // Reported before the empty check, so the observer hears of empty keys too.
    Asked(key);
    if (key.empty()) return "[EMPTY]";
    if (const auto text = localizationLibrary ? localizationLibrary->Find(key) : std::nullopt)
        return std::string(*text);
    return fmt::format("[ERROR KEY {}]", key);
}

bool LocalizationService::HasKey(std::string_view key) const {
    Asked(key);
    return localizationLibrary && localizationLibrary->Find(key).has_value();
}

std::string LocalizationService::GetLocalization() {
    return engine::PrefsStore::GetString(SaveKeys::Localization, DeviceLanguageName());
}

void LocalizationService::SetLocalization(std::string_view language) {
    engine::PrefsStore::SetString(SaveKeys::Localization, language);
}

void LocalizationService::LoadDefault() {
    Localization(DefaultLocalizationName);
}

std::vector<std::string> LocalizationService::GetLocalizations() const {
    // These are the text keys of the loaded table, in table order, not language names.
    return localizationLibrary ? localizationLibrary->Keys() : std::vector<std::string>{};
}

}  // namespace game::Localization
