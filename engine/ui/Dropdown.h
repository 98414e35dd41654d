#pragma once

#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Image;
class Text;

// A choice among options. The caption shows the chosen option's text and image. Headless there
// is no option list to open: the host or a test picks with SetValue.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::string image;  // a sprite's resource name; empty for none
    };

    // Scene values
    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;

    ListenerList<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; a change updates the caption and runs the listeners.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<OptionData>& added);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

private:
    bool Change(int value);

    int value_ = 0;
};

}  // namespace engine
