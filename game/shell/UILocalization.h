#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game {

// A label placed in a scene that shows the current language's text for Key.
class UILocalization : public engine::Component {
public:
    // Scene values
    std::string Key;

protected:
    void OnStart() override;
    void OnDestroy() override;

    // Re-texts the label; keeps its text when the table lacks Key.
    virtual void Localize();
    engine::Text* label() const { return text_.Get(); }

private:
    engine::Ref<engine::Text> text_;
    bool subscribed_ = false;
};

// A label whose Key is a format text with numbered placeholders ("{0}", "{1}", ...), each
// filled with the text of the matching entry of Keys.
class UILocalizationKeys : public UILocalization {
public:
    // Scene values
    std::vector<std::string> Keys;

protected:
    void Localize() override;
};

}  // namespace game
