/*
 * Creates what the level scenes share and offers makers for what differs. The constructor builds
 * the shell, street, beggar and letters; a chapter is then added, the makers fill the scene, and
 * Finish closes it. Points, shots and activities go under the chapter once there is one, and under
 * the root before that, while characters and props default to the root.
 */
#include "content/chapters/kit/ChapterScene.h"

#include "content/economy/Board.h"
#include "content/economy/PassersBy.h"
#include "content/shell/Hints.h"
#include "content/shell/ShellDressing.h"
#include "content/shell/ShellScenes.h"
#include "content/story/CharacterAnimators.h"
#include "content/story/MainCharacter.h"
#include "content/story/RepairProps.h"
#include "content/story/StoryProps.h"
#include "content/story/StoryScripts.h"
#include "content/ui/Blocks.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/FindObjects.h"
#include "game/economy/BegCamera.h"
#include "game/economy/BegController.h"
#include "game/story/NavMeshUtility.h"
#include "game/story/StoryActivities.h"
#include "game/story/StoryBase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr float kBrainBlend = 0.5f;

// The street the beggar sits in: the pavement and the house fronts behind him.
void AddStreet(Transform& root) {
    // The block is 0.1 thick and centred at -0.05, so its top lies at height 0, where the
    // characters' feet are.
    AddBlock(GameObject::Create("Pavement", &root), {30.0f, 0.1f, 40.0f}, kStreetColor,
             {0.0f, -0.05f, 15.0f});
    AddBlock(GameObject::Create("HouseFronts", &root), {30.0f, 8.0f, 0.5f}, kWallColor,
             kBeggingSpot + glm::vec3(0.0f, 4.0f, 3.5f));
}

// The begging cameras look at the beggar on the begging spot along the begging shot's line, each
// from its own distance, so the main one stands where the begging shot stands.
void AimBegCameras() {
    // The line runs from the shot to the beggar: (0, -6, 14), about 15.2 long.
    const glm::vec3 line = kBeggingSpot - kBeggingShotPosition;
    const float full = glm::length(line);
    const glm::quat along = glm::quatLookAtLH(glm::normalize(line), glm::vec3(0, 1, 0));
    for (engine::VirtualCamera* camera : engine::FindObjectsOfType<engine::VirtualCamera>(true)) {
        if (!camera->GetComponent<game::BegCamera>()) continue;
        // The main camera is recognised by its object name; under another name it would keep its
        // own distance and field of view.
        const bool main = camera->gameObject().name() == "BegCamera";
        const float distance = main ? full : camera->framing.cameraDistance;
        camera->transform().SetRotation(along);
        camera->framing.cameraDistance = distance;
        // The offset is how far the line falls over this camera's distance: 6 at the full length,
        // 3 at half of it.
        camera->composer.trackedObjectOffset = {0.0f, -line.y * distance / full, 0.0f};
        if (main) camera->lens.fieldOfView = kBeggingShotFov;
    }
}

}  // namespace

// The shell comes first because AimBegCameras searches the scene for the cameras it brings. The
// root must exist before the street is hung on it, and the beggar before his balloon.
ChapterScene::ChapterScene(std::string rootName, int level, bool hasLetter) : level_(level) {
    BuildLevelPlaceholderScene();
    AimBegCameras();
    AddSceneCameraBrain(kBrainBlend);
    root_ = &GameObject::Create(std::move(rootName)).transform();
    AddStreet(*root_);
    player_ = &BuildBeggar(kBeggingSpot).transform();
    AddTalkBalloon(*player_, game::TalkingOwner::Player);
    AddLetters(hasLetter);
}

// AddChapter calls this once chapter_ is set, so the start point lands under the chapter. Being
// outside the template, it lets the header merely declare StoryBase. A chapter may overwrite
// beginPosition afterwards.
void ChapterScene::Wire(game::StoryBase& chapter, int requiredCards) {
    chapter.requiredCardToEnd = requiredCards;
    chapter.beginPosition = &Point("BeginPosition", kBeggingSpot);
}

// Takes a world position, whatever the parent. A yaw of 0 leaves the rotation as created.
Transform& ChapterScene::Point(std::string name, glm::vec3 at, float yaw) const {
    GameObject& point = GameObject::Create(std::move(name), chapter_ ? chapter_ : root_);
    point.transform().SetPosition(at);
    if (yaw != 0.0f) point.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    return point.transform();
}

GameObject& ChapterScene::Shot(std::string name, glm::vec3 at, glm::vec3 angles, float fov) const {
    GameObject& shot = GameObject::Create(std::move(name), chapter_ ? chapter_ : root_);
    shot.transform().SetPosition(at);
    shot.transform().SetEulerAngles(angles);
    auto& camera = shot.AddComponent<engine::VirtualCamera>();
    camera.lens.fieldOfView = fov;
    shot.SetActive(false);
    return shot;
}

// The shot looks level along +z, unlike the tilted begging cameras; the beggar is about 23 degrees
// below its axis.
GameObject& ChapterScene::BeggingShot(std::string name) const {
    return Shot(std::move(name), kBeggingShotPosition, glm::vec3(0.0f));
}

// Builds the animator from the kit's lists, so a trigger, state or float the chapter uses has to
// be listed there.
GameObject& ChapterScene::Npc(const NpcKit& kit) const {
    GameObject& body = GameObject::Create(kit.name, root_);
    body.transform().SetPosition(kit.at);
    body.transform().SetEulerAngles({0.0f, kit.yaw, 0.0f});
    body.AddComponent<engine::Animator>().runtimeAnimatorController =
        NpcController(kit.name, kit.triggers, kit.states, kit.floats);
    // Callers that fetch the NavMeshUtility must set walks, or GetComponent finds nothing.
    if (kit.walks) {
        body.AddComponent<engine::NavMeshAgent>();
        body.AddComponent<game::NavMeshUtility>();
    }
    if (kit.balloon != game::TalkingOwner::None) AddTalkBalloon(body.transform(), kit.balloon);
    // A body 1.7 high centred at 0.85 has its feet at the object's origin.
    AddBlock(body, {0.5f, 1.7f, 0.4f}, kCharacterColor, {0.0f, 0.85f, 0.0f});
    return body;
}

Transform& ChapterScene::Landlady(glm::vec3 at, float yaw) const {
    GameObject& landlady = engine::Instantiate(LandladyPrefab(), root_);
    landlady.transform().SetPosition(at);
    landlady.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    AddTalkBalloon(landlady.transform(), game::TalkingOwner::LandladyGirl);
    return landlady.transform();
}

// The position is local to the parent, unlike Point's: an empty one puts the prop exactly at its
// parent's origin.
GameObject& ChapterScene::Prop(std::string name, glm::vec3 at, bool shown,
                               Transform* parent) const {
    GameObject& prop = GameObject::Create(std::move(name), parent ? parent : root_);
    prop.transform().SetLocalPosition(at);
    prop.SetActive(shown);
    return prop;
}

engine::ParticleSystem& ChapterScene::Particles(std::string name, glm::vec3 at,
                                                Transform* parent) const {
    return Prop(std::move(name), at, true, parent).AddComponent<engine::ParticleSystem>();
}

// The slots are placed in the world by the board and belong to the root, while the activities
// belong to the chapter, so call this after AddChapter.
void ChapterScene::AddCards(const std::vector<CardTier>& tiers) {
    Transform& activities =
        GameObject::Create("Activities", chapter_ ? chapter_ : root_).transform();
    Transform& slots = GameObject::Create("CardSlots", root_).transform();
    slots.SetPosition(kLevelBoardPosition + kCardSlotsOffset);
    // The callback finds each design's activity in the same rows the designs came from. It
    // captures by reference, so it must not be kept beyond this call.
    BuildCardSlots(&slots, TierDesigns(tiers), [&](const CardDesign& design) {
        return AddActivityFromRows(activities, design, tiers);
    });
}

// The hints hang 2 units above the begging spot. The level number given to the constructor is used
// here, for the dressing.
void ChapterScene::Finish() {
    AddScreenFade();
    AddCloseUpCamera();
    AddHints(kBeggingSpot + glm::vec3(0.0f, 2.0f, 0.0f));
    AddBlobShadow();
    // The map keeps this scene's street on at its level.
    AddShellDressing(*root_, level_);
}

// With the default base of 5, the card at place 3 pays 5 + 2 * 3 = 11 diamonds.
CardRow StoryCardRow(const char* task, const char* title, const char* icon, int level, int place,
                     game::StoryCard card, int baseDiamonds) {
    return PricedCard(task, title, icon, level, place, baseDiamonds + 2 * place,
                      ActivityOfCard<game::GeneralStoryActivity>(card));
}

// The holder stays active and carries the position; only its two children trade visibility, so
// both looks share one spot. The name is copied, not moved, because both children's names are
// built from it.
PropSwap AddPropSwap(Transform& parent, std::string name, glm::vec3 at) {
    GameObject& holder = GameObject::Create(name, &parent);
    holder.transform().SetLocalPosition(at);
    PropSwap swap;
    swap.oldLook = &GameObject::Create(name + "_Old", &holder.transform());
    swap.newLook = &GameObject::Create(name + "_New", &holder.transform());
    swap.newLook->SetActive(false);
    return swap;
}

}  // namespace content
