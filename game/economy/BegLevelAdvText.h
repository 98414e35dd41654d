#pragma once

#include "game/framework/ScriptBase.h"

#include <string>

namespace game {

// A label with what the current beg level is worth, optionally under a stat's level line.
class BegLevelAdvText : public ScriptBase {
public:
    // Scene values
    std::string prefix;
    std::string suffix;
    bool prefixIsKey = false;
    bool suffixIsKey = false;
    float percentMultiplier = 1.0f;
    int begLevelOffset = 0;
    int statIndex = -1;  // negative: no stat line

    void SetUI();
    // The localization key this label is known by, or empty.
    std::string Key() const;

protected:
    void OnEnable() override;
};

}  // namespace game
