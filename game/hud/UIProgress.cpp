/*
 * Measures how far an object has come toward an end point and draws that as a marker position and
 * a fill amount. The starting distance is taken once at start, and each late update compares the
 * current straight-line distance with it. If either object is missing at start, the bar is never
 * drawn.
 */
#include "game/hud/UIProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/story/CharacterSetter.h"

#include <algorithm>

namespace game {

void UIProgress::OnEnable() {
    AddEvent<&UIProgress::Stop>(EventName::PlayerWin);
}

void UIProgress::OnStart() {
    CharacterSetter* setter = CharacterSetter::Instance();
    // An object assigned in the scene wins over the first character, whereas a tagged end point
    // replaces the assigned one.
    if (!trackObject && setter && !setter->characters.empty() && setter->characters[0])
        trackObject = &setter->characters[0]->transform();
    if (engine::GameObject* tagged = engine::FindWithTag("EndPoint"))
        endPoint = &tagged->transform();
    if (!trackObject || !endPoint) {
        engine::Log::Error("Assign track objects!");
        return;
    }
    beginDistance = glm::distance(trackObject->position(), endPoint->position());
    setUp_ = true;
}

float UIProgress::Progress() const {
    if (!setUp_ || !trackObject || !endPoint) return 0.0f;
    const float distance = glm::distance(trackObject->position(), endPoint->position());
    // Begun on the end point: there already, and nowhere near once it leaves.
    if (!(beginDistance > 0.0f)) return distance > 0.0f ? 0.0f : 1.0f;
    // From a start of 50, a distance of 20 gives 1 - 20/50 = 0.6. Moving further away than the
    // start would go negative and is held at 0.
    return std::clamp(1.0f - distance / beginDistance, 0.0f, 1.0f);
}

void UIProgress::OnLateUpdate() {
    if (!setUp_) return;
    const float p = Progress();
    if (playerIndicator) playerIndicator->SetAnchoredPosition(beginPos + (endPos - beginPos) * p);
    if (fillImage) fillImage->SetFillAmount(fillBegin + (fillMax - fillBegin) * p);
}

// Leaves the marker and fill as last drawn. Progress() itself still follows the object if called
// afterwards.
void UIProgress::Stop() {
    RemoveEvent<&UIProgress::Stop>(EventName::PlayerWin);
    SetEnabled(false);
}

}  // namespace game
