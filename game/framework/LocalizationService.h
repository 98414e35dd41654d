#pragma once

#include "engine/core/ListenerList.h"
#include "game/framework/LocalizationTable.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Localization {

// The current language and its table of texts, one text resource per language under
// "Localization/". Lives for the whole run from its first use.
class LocalizationService {
public:
    static constexpr std::string_view LocalizationPath = "Localization/";
    static constexpr std::string_view DefaultLocalizationName = "English";

    // Created on first use, switched to the saved language.
    static LocalizationService& Instance();
    static bool IsLive();
    // "Localization/" + the current language.
    static std::string LocalizationFilePath();

    // The current language.
    const std::string& Localization() const;
    // Switches language: loads its table (English when it has none), stores the choice and tells
    // the listeners.
    void Localization(std::string_view language);

    // "[EMPTY]" for an empty key, "[ERROR KEY key]" for a key the table lacks.
    std::string GetTextByKey(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    // The saved language; the device's language until one is saved.
    static std::string GetLocalization();
    // Stores the saved language only.
    static void SetLocalization(std::string_view language);
    void LoadDefault();
    std::vector<std::string> GetLocalizations() const;

    // Told of every key a text asks for, in the table or not, for the rest of the run (the
    // tests walk the keys the game asks for with it).
    static void ObserveKeys(std::function<void(std::string_view)> observer);

    // Run after every language change.
    engine::ListenerList<> OnChangeLocalization;

private:
    static std::optional<LocalizationTable> ReadTable(std::string_view language);
    static void Asked(std::string_view key);

    std::optional<LocalizationTable> localizationLibrary;
};

}  // namespace game::Localization
