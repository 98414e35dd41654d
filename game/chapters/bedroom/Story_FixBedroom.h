#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/story/Cameras.h"
#include "game/story/CardHelper.h"
#include "game/story/StoryCard.h"
#include "game/story/StoryMarketBase.h"

#include <map>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class LandladyHelper;

// The landlady's bedroom: each card swaps a set of old room items for new ones in a quick
// cascade; at the end the two kiss on the bed, her phone rings, she asks to be picked up by car
// and the next level loads.
class Story_FixBedroom : public StoryMarketBase, public BeggingShots {
public:
    // One card's room items.
    class BedItem : public CardHelper {
    public:
        struct ItemPair {
            engine::Ref<engine::GameObject> BlockedItem;  // removed once bought
            engine::Ref<engine::GameObject> OldItem;
            engine::Ref<engine::GameObject> NewItem;
            engine::Ref<engine::ParticleSystem> ParticleSystem;
        };

        // Scene values
        std::vector<ItemPair> _itemPairs;

        // Shows the bought state at once.
        void Initialize() override;
        // The cascade: 1 s, then each pair swapped 0.1 s apart, then 1 s.
        engine::Routine OnBought() override;
    };

    // Scene values
    engine::Ref<engine::GameObject> _landladyPhone;
    engine::Ref<engine::GameObject> _roomCamera;  // the shots are BeggingShots' and this one
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _landlady;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointIdleLandlady;
    engine::Ref<engine::Transform> _pointBedPlayer;
    engine::Ref<engine::Transform> _pointBedLandlady;
    engine::Ref<LandladyHelper> _landladyHelper;
    std::vector<BedItem> _cardHelperBedItems;

    void SetCamera(Cameras camera) const;
    void StoryBegin() override;
    void CardsCompleted(const Payload& payload) override;
    // The record of the card; null when the scene has none.
    BedItem* ItemOf(StoryCard card);

    engine::Routine FixBed();
    engine::Routine FixWalls();
    engine::Routine DecorateRoom();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnCardBought(const Payload& payload);
    engine::Routine Intro();
    engine::Routine Outro(float delay);
    engine::Routine GoToBeg();
    engine::Routine CardCompleted();
    // The record's cascade; a missing record only logs.
    engine::Routine Renovate(StoryCard card);

    std::map<StoryCard, BedItem*> _dictBedItems;
};

}  // namespace game
