#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"
#include "game/story/TalkBalloonParameters.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace game {

// A speech balloon over one speaker; its first child is the visible bubble. Every balloon whose
// owner a request names reacts to it, after the request's delay.
class TalkBalloon : public ScriptBase {
public:
    // Scene values
    TalkingOwner owner = TalkingOwner::None;
    engine::Ref<engine::Text> tmpText;

    static constexpr float kScaleTime = 0.25f;

    // The owner's balloons show the message (or the key's text) and hide duration seconds later.
    static void ShowTalkBalloon(TalkingOwner owner, std::string message, std::string key = {},
                                float duration = 1.0f, float delay = 0.0f);
    static void HideTalkBalloon(TalkingOwner owner, float delay);

    bool IsShown() const { return isShown; }

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    // The request's parameters when it is one and names this balloon's owner; a payload of
    // another type is logged.
    const TalkBalloonParameters* AddressedToMe(const Payload& payload,
                                               std::string_view eventName) const;
    void OnShowRequest(const Payload& payload);
    void OnHideRequest(const Payload& payload);
    engine::Routine ShowAfterDelay(TalkBalloonParameters parameters);
    engine::Routine HideAfterDelay(float delay);
    void SetBubbleActive(bool active);

    engine::TweenHandle talkBalloonTween;
    bool isShown = false;
};

}  // namespace game
