#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/ScriptBase.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Localized texts for the game's code, and texts that follow the language as it changes. Each
// scene's QVLocalization starts the scene with an empty set of registered texts.
class QVLocalization : public ScriptBase {
public:
    // The key's text with its line breaks expanded; defaultText when the table lacks the key.
    static std::string GetLocalizedString(std::string_view key, std::string_view defaultText);
    // Shows the key's text on element (keeping its own text when the table lacks the key) and
    // re-texts it at every language change with the last key it was given.
    static void Localize(std::string_view key, engine::Text* element);
    // The element no longer follows the language.
    static void RemoveKey(engine::Text* element);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    using Registered = std::vector<std::pair<engine::Ref<engine::Text>, std::string>>;
    static Registered& _RegisteredTextList();
    void OnLanguageChanged();

    bool initialized = false;
};

}  // namespace game
