#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

namespace game {

// The kind of text element a label wraps. The engine's UI text keeps rich-text tags itself, so a
// label on one is UiText; RichText names the separate rich-text element some scenes were made
// with.
enum class TextType : std::int32_t { None = 0, UiText = 1, MeshText = 2, RichText = 3 };

// A label placed in a scene that shows the current language's text for Key.
class UILocalization : public engine::Component {
public:
    // Scene values
    std::string Key;
    std::string KeyIOS;  // the key on the other platform

    // What its own object carries, found on its first frame.
    TextType textType() const { return textType_; }

protected:
    void OnStart() override;
    void OnDestroy() override;

    // Re-texts the label; keeps its text when the table lacks Key.
    virtual void Localize();
    bool HasLabel() const;
    void SetLabelText(std::string text);

private:
    engine::Ref<engine::Text> text_;
    engine::Ref<engine::TextMesh> textMesh_;
    TextType textType_ = TextType::None;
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
