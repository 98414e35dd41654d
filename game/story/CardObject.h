#pragma once

#include "game/framework/PerRun.h"
#include "game/framework/ScriptBase.h"

#include <string>
#include <vector>

namespace game {

// A story card. For now only the cards unlocked with a rewarded advertisement, which stay
// unlocked until the level ends.
class CardObject : public ScriptBase {
public:
    // Task names; emptied at every level end. The run's list.
    static std::vector<std::string>& UnlockedWithRewardedList() {
        return PerRun<Statics>().UnlockedWithRewardedList;
    }

private:
    struct Statics {
        std::vector<std::string> UnlockedWithRewardedList;
    };
};

}  // namespace game
