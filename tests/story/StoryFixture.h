/*
 * Builds a chapter's card slots with their spawner and one shared activity, and lets a test ask
 * which card lies on a slot. BuildSlots has to run before CardOn or NameOn, since both go through
 * the spawner it sets.
 */
#pragma once

#include "content/story/StoryCards.h"
#include "engine/core/GameObject.h"
#include "engine/save/PrefsStore.h"
#include "game/story/CardObject.h"
#include "game/story/CardSpawner.h"
#include "game/story/StoryActivities.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace story_tests {

// A scene with the three card slots over a chapter's tiers; every card starts the same activity.
class CardSceneFixture : public testing_support::EngineFixture {
protected:
    void BuildSlots(std::vector<content::TierDesign> tiers = content::SampleChapterTiers(),
                    std::vector<std::string> characterCards = {}) {
        Build([&] {
            engine::GameObject& activityObject = CreateObject("Activity");
            activity = &activityObject.AddComponent<game::BuyHouseCheapStoryActivity>();
            // The lambda reads the activity member each time it is called, so the member is
            // assigned first.
            spawner = &content::BuildCardSlots(
                nullptr, tiers, [this](const content::CardDesign&) { return activity.Get(); },
                characterCards);
        });
    }

    // The card on a slot (0 to 2), or null.
    game::CardObject* CardOn(int slot) const {
        // A slot number out of range throws from at(); an empty slot is the one without children.
        engine::Transform* pos = spawner->_cardPos.at(static_cast<std::size_t>(slot)).Get();
        return pos->childCount() ? pos->GetChild(0)->gameObject().GetComponent<game::CardObject>()
                                 : nullptr;
    }
    // An empty slot gives an empty string.
    std::string NameOn(int slot) const {
        game::CardObject* card = CardOn(slot);
        return card ? card->taskName : "";
    }

    engine::Ref<game::BuyHouseCheapStoryActivity> activity;
    engine::Ref<game::CardSpawner> spawner;
};

}  // namespace story_tests
