#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

// One chapter's quest line; one per usable scene, in build order.
struct ChapterQuestTexts {
    std::string ChapterName;  // for the editor only
    std::string ChapterText;
    bool wrappingEnabled = false;
};

// Shows the quest text of the level's chapter.
class CanvasLevelQuestManager : public ScriptBase {
public:
    // Scene values
    std::vector<ChapterQuestTexts> _chapterQuestText;
    engine::Ref<engine::Text> _questText;

protected:
    void OnStart() override;
};

}  // namespace game
