/*
 * Stages the street fight: four gangsters, the landlady, the props to throw and six move cards.
 * StoryFightCharacter sits on the player and holds the gang, the props and the boomerang's path,
 * while Story_Fight directs the chapter and points back to it. The fight component is therefore
 * filled first and the chapter after it. Places in the street are handed over in two ways, as
 * pointers in fields and as points found by names that Story_Fight defines.
 */
#include "content/chapters/fight/StreetFightScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/chapters/fight/Gangster.h"
#include "game/chapters/fight/StoryFightCharacter.h"
#include "game/chapters/fight/Story_Fight.h"
#include "game/story/LandladyHelper.h"
#include "game/story/StoryActivities.h"

#include <array>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using game::CustomAnimationState;
using game::StoryCard;

// The street behind the board: the landlady to the left with the gang around her; once the
// character steps in, the gang faces them across the street, the big one at the back.
constexpr glm::vec3 kLandlady{-3.5f, 0.0f, 8.5f};
// A ring around the landlady at (-3.5, 8.5): right, left, behind and in front of her. Index 3 is
// the big gangster, as in kIdle.
constexpr std::array kThreat{glm::vec3{-2.6f, 0.0f, 8.8f}, glm::vec3{-4.4f, 0.0f, 9.0f},
                             glm::vec3{-3.5f, 0.0f, 9.8f}, glm::vec3{-3.5f, 0.0f, 7.4f}};
// Matches kThreat by index and turns each one inwards: the one on her right looks left (-90), the
// one on her left looks right (90), and so on. Reorder both arrays together.
constexpr std::array kThreatYaw{-90.0f, 90.0f, 180.0f, 0.0f};
// The first three are the normal gangsters and the last, furthest back at z 9.0, is the big one;
// AddGang depends on that order.
constexpr std::array kIdle{glm::vec3{0.0f, 0.0f, 7.0f}, glm::vec3{-1.5f, 0.0f, 7.5f},
                           glm::vec3{1.5f, 0.0f, 7.5f}, glm::vec3{0.0f, 0.0f, 9.0f}};
constexpr float kFacingTheCharacter = 180.0f;
constexpr glm::vec3 kFirstMove{2.0f, 0.0f, 5.0f};
constexpr glm::vec3 kFlyingKickSpot{0.0f, 0.0f, 5.8f};
constexpr glm::vec3 kHurricaneKickSpot{0.4f, 0.0f, 6.0f};
constexpr glm::vec3 kEnd{-7.0f, 0.0f, 9.0f};
constexpr glm::vec3 kMysteriousMan{5.5f, 0.0f, 10.0f};
// The boomerang's round: out past the big gangster and back to the thrower.
constexpr std::array kBoomerangRound{glm::vec3{1.5f, 1.5f, 7.0f}, glm::vec3{0.0f, 2.0f, 10.0f},
                                     glm::vec3{-1.5f, 1.5f, 7.0f}, glm::vec3{0.0f, 1.2f, 4.5f}};

// Builds one fight card: the place sets the price through ChapterPrice, and the returned function
// makes the activity.
CardRow Move(const char* task, const char* title, const char* icon, int place, int diamonds,
             StoryCard card, CustomAnimationState state) {
    // The lambda captures card and state by value because it runs after Move has returned;
    // references would dangle. Each card object gets a FightActivity of its own, told which card
    // it is and which animation to play.
    return {{.taskName = task,
             .titleKey = title,
             .icon = icon,
             .goal = ChapterPrice(10, place),
             .diamonds = diamonds},
            [card, state](GameObject& object) -> game::StoryActivityBase& {
                auto& activity = object.AddComponent<game::FightActivity>();
                activity._cardType = card;
                activity.animationState = state;
                return activity;
            }};
}

// The places run from 0 to 5 over the three tiers, and diamonds go up by tier: 3, 5, 10. Both
// enums are opened in this function only, which lets a row name its card and its animation without
// prefixes.
std::vector<CardTier> StreetFightCards() {
    using enum StoryCard;
    using enum CustomAnimationState;
    return {
        {Move("Fight_ThrowChicken", "cardThrowChicken", "Icons/Chicken", 0, 3, Fight_ThrowChicken,
              ThrowChicken),
         Move("Fight_ThrowCone", "cardThrowCone", "Icons/Cone", 1, 3, Fight_ThrowCone, ThrowCone)},
        {Move("Fight_ThrowTrash", "cardThrowTrash", "Icons/Trash", 2, 5, Fight_ThrowTrash,
              ThrowTrash),
         Move("Fight_HurricaneKick", "cardHurricaneKick", "Icons/HurricaneKick", 3, 5,
              Fight_HurricaneKick, HurricaneKick)},
        {Move("Fight_FlyingKick", "cardFlyingKick", "Icons/FlyingKick", 4, 10, Fight_FlyingKick,
              FlyingKick),
         Move("Fight_ThrowBoomerang", "cardThrowBoomerang", "Icons/Boomerang", 5, 10,
              Fight_ThrowBoomerang, ThrowBoomerang)},
    };
}

// The normal and the big gangster share one body setup and differ just in the IsBig flag.
game::Gangster& AddGangster(const ChapterScene& scene, std::string name, glm::vec3 at, bool big) {
    GameObject& body = scene.Npc(
        {.name = std::move(name),
         .at = at,
         .yaw = kFacingTheCharacter,
         .triggers = {"Reset"},
         .states = {"Idle", "Threat1", "Threat2", "Threat3", "HeadHit", "ReactBack", "FlyBack",
                    "LookOverShoulder", "ChickenDance", "SillyDance", "SillyDance2"},
         .floats = {"Mood"}});
    auto& gangster = body.AddComponent<game::Gangster>();
    gangster.IsBig = big;
    Transform& self = body.transform();
    // The effects are children of the gangster and so move with him: feathers at height 1.0, stars
    // and burst at 1.9.
    gangster.featherParticle = &scene.Particles("Feathers", {0.0f, 1.0f, 0.0f}, &self);
    gangster.stunParticle = &scene.Particles("StunStars", {0.0f, 1.9f, 0.0f}, &self);
    gangster.stunExplosionParticle = &scene.Particles("StunBurst", {0.0f, 1.9f, 0.0f}, &self);
    return gangster;
}

void AddGang(const ChapterScene& scene, game::StoryFightCharacter& fight) {
    // Index, name and place go together: i = 0 gives "Gangster1" at kIdle[0]. Slot 3 is kept for
    // the big one below.
    for (std::size_t i = 0; i < 3; ++i)
        fight.gangsters[i] =
            &AddGangster(scene, "Gangster" + std::to_string(i + 1), kIdle[i], false);
    fight.gangsters[3] = &AddGangster(scene, "BigGangster", kIdle[3], true);
    // The two paths start in opposite states, the normal gangsters' path on and the big one's off.
    fight._pathNormalGangsters = &scene.Prop("PathNormalGangsters", {}, true);
    fight._pathBigGangsters = &scene.Prop("PathBigGangsters", {}, false);
}

// The props the character holds until it throws them, and the boomerang's round.
void AddFightProps(const ChapterScene& scene, game::StoryFightCharacter& fight) {
    // The hand hangs on the player, so the props below it follow the player until they are thrown.
    Transform& hand =
        scene.Prop("FightHand", {0.3f, 1.2f, 0.4f}, true, &scene.player()).transform();
    fight.chicken = &scene.Prop("Chicken", {}, false, &hand);
    fight.cone = &scene.Prop("Cone", {}, false, &hand);
    fight.trash = &scene.Prop("Trash", {}, false, &hand);
    fight.boomerang = &scene.Prop("Boomerang", {}, false, &hand);
    // The points are appended in flight order, BoomerangPath1 to BoomerangPath4. A second call
    // would add the round again.
    for (std::size_t i = 0; i < kBoomerangRound.size(); ++i)
        fight.boomerangPath.push_back(
            &scene.Point("BoomerangPath" + std::to_string(i + 1), kBoomerangRound[i]));
}

}  // namespace

std::vector<TierDesign> StreetFightTiers() {
    return TierDesigns(StreetFightCards());
}

void BuildStreetFightScene() {
    ChapterScene scene("FightStreet", 10);
    // Added to the player's object before the chapter exists, as the chapter stores its address.
    auto& fight = scene.player().gameObject().AddComponent<game::StoryFightCharacter>();
    AddGang(scene, fight);
    AddFightProps(scene, fight);
    fight.bigGangsterCamera =
        &scene.Shot("BigGangsterCamera", {1.5f, 2.5f, 3.0f}, {10.0f, -10.0f, 0.0f}, 45.0f);

    auto& chapter = scene.AddChapter<game::Story_Fight>("StoryFight", kStreetFightRequiredCards);
    chapter._player = &scene.player();
    chapter._storyFightCharacter = &fight;
    chapter.fightWaitTarget = &scene.Point("FightWaitTarget", kBeggingSpot, 180.0f);
    chapter.firstMoveTarget = &scene.Point("FirstMoveTarget", kFirstMove);
    chapter.fightPosition = &scene.Point("FightPosition", kFlyingKickSpot);
    chapter.fightPosition2 = &scene.Point("FightPosition2", kHurricaneKickSpot);
    chapter.endPosition = &scene.Point("EndPosition", kEnd);
    // The same position as the front gangster's idle place, taken from kIdle so that it follows
    // any change there.
    chapter.gangLookAtTarget = &scene.Point("GangLookAtTarget", kIdle[0]);
    // The returned points are not stored, so their names are the way to reach them, and those come
    // from Story_Fight. The loop counts by kThreat, so kThreatYaw, kIdle and both name lists need
    // at least as many entries.
    for (std::size_t i = 0; i < kThreat.size(); ++i) {
        scene.Point(std::string(game::Story_Fight::kThreatPoints[i]), kThreat[i], kThreatYaw[i]);
        scene.Point(std::string(game::Story_Fight::kIdlePoints[i]), kIdle[i], kFacingTheCharacter);
    }
    chapter.beginCamera = &scene.BeggingShot("StoryFightCamera");
    // The opening shot over the landlady, live until the intro lowers it and hands over.
    GameObject& entry =
        scene.Shot("CinematicEntryCamera", {-2.0f, 8.0f, 2.0f}, {35.0f, -20.0f, 0.0f});
    // Both lines are needed for the opening: the camera has to be active, and its priority has to
    // beat the begging shot's for it to be the live one.
    entry.GetComponent<engine::VirtualCamera>()->priority = 30;
    entry.SetActive(true);
    chapter.cinematicEntryCam = &entry.transform();

    Transform& landlady = scene.Landlady(kLandlady, kFacingTheCharacter);
    chapter._landladyGirl = &landlady;
    // The helper is dereferenced on the next line, so the landlady must have been built with one,
    // and the order of these lines matters.
    chapter._landladyHelper = landlady.gameObject().GetComponent<game::LandladyHelper>();
    chapter._landladyNavMeshUtility = chapter._landladyHelper->NavMeshUtility;

    // The spawner gets only a reference point here; no man is placed in the scene by this
    // function.
    chapter.mystManSpawner._referenceTransform =
        &scene.Point("MysteriousManBench", kMysteriousMan, 200.0f);
    chapter.mystManSpawner._isNavActive = false;

    // The rows are built afresh from the same function as StreetFightTiers, so scene and design
    // agree on prices and order.
    scene.AddCards(StreetFightCards());
    scene.Finish();
}

}  // namespace content
