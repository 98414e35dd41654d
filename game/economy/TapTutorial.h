#pragma once

#include "engine/core/Ref.h"
#include "game/economy/MoneySpawner.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The tap-to-beg hint that pulses over an empty board until the player has begged enough: until
// the first note is on its way, or with idle auto-tap until the meter is about a third full.
class TapTutorial : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Text> text;

    // The start-of-run check has run (the run's).
    static bool& _IsShownOnBegin();

    // The payload is the board's live notes, or null.
    void ShowTutorial(const Payload& o);
    void SetText();
    void HideTutorial();
    void HideTutorialAutoTap();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::Routine ShowOnBegin();
    engine::Routine ShowWhenBoardIsLive(bool listGiven, MoneyList list);
    void Dismiss();
};

}  // namespace game
