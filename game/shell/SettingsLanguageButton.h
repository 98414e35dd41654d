#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"

#include <map>
#include <string>

namespace game {

// The settings panel's language choice: one option per language table, shown by its flag.
class SettingsLanguageButton : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Dropdown> dropdown;

    // Bound to the dropdown's value change: switches to the chosen language.
    void OnLanguageChanged(int value);

protected:
    void OnCreate() override;

private:
    std::map<int, std::string> _languages;
};

}  // namespace game
