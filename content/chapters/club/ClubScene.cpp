/*
 * Builds the club's inside: the girl at the bar, the points where the player stands and dances,
 * the dancers and four cards. Story7_InTheClub receives pointers to all the pieces it directs. The
 * girl comes from the builder shared with the club entry scene, so her spots carry that scene's
 * names. The cards must exist before the accessory card can be found among them.
 */
#include "content/chapters/club/ClubScene.h"

#include "content/chapters/clubgirl/ClubGirl.h"
#include "content/chapters/kit/ChapterScene.h"
#include "content/story/StoryScripts.h"
#include "engine/core/Transform.h"
#include "engine/scene/FindObjects.h"
#include "game/chapters/club/Story7_InTheClub.h"
#include "game/chapters/clubgirl/SeduceGirlMechanics.h"
#include "game/story/CardObject.h"
#include "game/story/StoryActivities.h"

#include <array>

namespace content {
namespace {

using engine::GameObject;

// Goes to both the scene shell and the card rows, so the two cannot name different levels.
constexpr int kLevel = 9;

// Inside the club: the girl at the bar to the left, the dance floor behind the begging spot.
constexpr glm::vec3 kGirl{-3.5f, 0.0f, 6.5f};
// One step from the girl on the diagonal. She is turned to 135 degrees and the player's point to
// -45, exactly opposite, so they face each other.
constexpr glm::vec3 kInFrontOfGirl{-2.5f, 0.0f, 5.5f};
constexpr glm::vec3 kDanceFloor{1.5f, 0.0f, 8.5f};
// Beside the player's dance spot, 0.7 to the right and 0.5 further back, so the two do not stand
// inside each other.
constexpr glm::vec3 kGirlOnDanceFloor{2.2f, 0.0f, 9.0f};
constexpr glm::vec3 kBar{-5.0f, 0.0f, 8.0f};
constexpr std::array kDancers{glm::vec3{0.5f, 0.0f, 9.5f}, glm::vec3{2.8f, 0.0f, 9.8f},
                              glm::vec3{3.8f, 0.0f, 8.6f}};

// Four rows but three required cards: the shirt's final false marks it as the one that does not
// count. Changing that flag or adding a required row means changing kClubRequiredCards as well.
std::vector<CardTier> ClubCards() {
    return {
        {PricedCard("Chapter7_SeduceDance", "cardSeduceDance", "Icons/Dance", kLevel, 0, 5,
                    ActivityOfType<game::SeduceDanceStoryActivity>()),
         PricedCard(kClubAccessoryCard, "cardClubShirt", "Icons/Shirt", kLevel, 1, 3,
                    ActivityOfType<game::OpenShirtStoryActivity>(), false)},
        {PricedCard("Chapter7_Flowers", "cardFlowers", "Icons/Flowers", kLevel, 2, 8,
                    ActivityOfType<game::SeduceFlowersStoryActivity>()),
         PricedCard("Chapter7_Ring", "cardRing", "Icons/Ring", kLevel, 3, 10,
                    ActivityOfType<game::SeduceRingStoryActivity>())},
    };
}

// Searches by task name, inactive objects included, and returns the first match, or null when no
// such card has been added yet.
game::CardObject* CardTemplate(const char* task) {
    for (game::CardObject* card : engine::FindObjectsOfType<game::CardObject>(true))
        if (card->taskName == task) return card;
    return nullptr;
}

}  // namespace

std::vector<TierDesign> ClubTiers() {
    return TierDesigns(ClubCards());
}

void BuildClubScene() {
    ChapterScene scene("Club", kLevel);
    // The entrance spot is reused for the dance floor here. There is no bodyguard inside, so that
    // spot is simply where she already stands.
    game::SeduceGirlMechanics& girl = AddClubGirl(
        scene, kGirl, 135.0f,
        {.onClubEntrence = kGirlOnDanceFloor, .inClub = kBar, .inFrontOfBodyguard = kGirl});

    auto& chapter = scene.AddChapter<game::Story7_InTheClub>("Chapter7", kClubRequiredCards);
    chapter.onGirlStandPos = &scene.Point("OnGirlStandPos", kInFrontOfGirl, -45.0f);
    chapter.characterStandPosChapter6 = &scene.Point("CharacterStandPos", kBeggingSpot);
    chapter.dancePosition = &scene.Point("DancePosition", kDanceFloor);
    chapter.girl = &girl.transform();
    chapter.beginCamera = &scene.BeggingShot("Chapter7Camera");
    // The dancers, who make room on the floor for the two.
    chapter.chapter7b = &scene.Prop("Chapter7b", {}, true, &scene.chapterObject());
    AddQueue(chapter.chapter7b->transform(), kDancers);

    scene.AddCards(ClubCards());
    // Has to follow AddCards, since the search finds nothing before the cards are in the scene.
    chapter.accessoryCard = CardTemplate(kClubAccessoryCard);
    scene.Finish();
}

}  // namespace content
