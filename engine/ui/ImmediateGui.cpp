/*
 * Runs the drawers once per frame in the post-frame slot, and each button both records itself and
 * answers for the click.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace engine {

ImmediateGui& ImmediateGui::Current() {
    return Player::Current().Module<ImmediateGui>();
}

ImmediateGui::ImmediateGui() {
    slot_ = Player::Current().OnSlot(FrameSlot::PostFrame, [this] { Pass(); });
}

ImmediateGui::~ImmediateGui() {
    if (Player::Exists()) Player::Current().RemoveSlot(slot_);
}

void ImmediateGui::Pass() {
    // Cleared and reset before the drawers run, so one pass's style never leaks into the next.
    drawn_.clear();
    backgroundColor = glm::vec4(1.0f);
    buttonFontSize = kDefaultFontSize;
    drawers_.Raise();
}

bool ImmediateGui::Button(const GuiRect& rect, std::string_view label) {
    drawn_.push_back({rect, std::string(label), buttonFontSize, backgroundColor});
    if (!Input::GetMouseButtonUp(0)) return false;
    const glm::vec3 mouse = Input::mousePosition();
    // The pointer counts from the bottom, the pass from the top.
    const glm::vec2 fromTop{mouse.x, static_cast<float>(Screen::height()) - mouse.y};
    return rect.Contains(fromTop);
}

}  // namespace engine
