#pragma once

#include "game/economy/MoneyValue.h"
#include "game/framework/Payload.h"
#include "game/framework/ScriptBase.h"

#include <string>
#include <string_view>

namespace game {

// Sends the onboarding milestones, the first times a new player does something, each at most
// once per installation: every family keeps the number of its milestones already passed in the
// saved preferences. A family that is done drops its handler on its next event.
class CustomEventParameters : public ScriptBase {
public:
    static int InputEventStatus();
    static void SetInputEventStatus(int value);
    static int MoneySpentEventStatus();
    static void SetMoneySpentEventStatus(int value);
    static int MergeEventStatus();
    static void SetMergeEventStatus(int value);
    static int MoneyEventStatus();
    static void SetMoneyEventStatus(int value);
    static int TaskEventStatus();
    static void SetTaskEventStatus(int value);
    static int StoryEventStatus();
    static void SetStoryEventStatus(int value);
    static int BeggingBarEventStatus();
    static void SetBeggingBarEventStatus(int value);
    static int PlayTimeEventStatus();
    static void SetPlayTimeEventStatus(int value);

    void CheckInputEvents();
    void CheckMoneySpentEvents(const PayloadList& spend);
    void CheckMergeEvents();
    void CheckMoneyEvents(MoneyValue value);
    void CheckTaskEvents(const std::string& task);
    void CheckStoryEvents();
    void CheckBeggingBarEvents();
    void CheckPlayTimeEvents();

protected:
    void OnEnable() override;

private:
    static void SendWithGameTime(const std::string& text);
};

}  // namespace game
