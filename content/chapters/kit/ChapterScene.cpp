#include "content/chapters/kit/ChapterScene.h"

#include "content/economy/Board.h"
#include "content/economy/PassersBy.h"
#include "content/shell/Hints.h"
#include "content/shell/ShellDressing.h"
#include "content/shell/ShellScenes.h"
#include "content/story/CharacterAnimators.h"
#include "content/story/MainCharacter.h"
#include "content/story/StoryProps.h"
#include "content/story/StoryScripts.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/FindObjects.h"
#include "game/economy/BegCamera.h"
#include "game/economy/BegController.h"
#include "game/story/NavMeshUtility.h"
#include "game/story/StoryBase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr float kBrainBlend = 0.5f;

// The begging cameras look at the beggar on the begging spot along the begging shot's line, each
// from its own distance, so the main one stands where the begging shot stands.
void AimBegCameras() {
    const glm::vec3 line = kBeggingSpot - kBeggingShotPosition;
    const float full = glm::length(line);
    const glm::quat along = glm::quatLookAtLH(glm::normalize(line), glm::vec3(0, 1, 0));
    for (engine::VirtualCamera* camera : engine::FindObjectsOfType<engine::VirtualCamera>(true)) {
        if (!camera->GetComponent<game::BegCamera>()) continue;
        const bool main = camera->gameObject().name() == "BegCamera";
        const float distance = main ? full : camera->framing.cameraDistance;
        camera->transform().SetRotation(along);
        camera->framing.cameraDistance = distance;
        camera->composer.trackedObjectOffset = {0.0f, -line.y * distance / full, 0.0f};
        if (main) camera->lens.fieldOfView = kBeggingShotFov;
    }
}

void AddCameraBrain() {
    GameObject* camera = engine::FindWithTag("MainCamera");
    if (!camera) return;
    camera->AddComponent<engine::CameraBrain>().defaultBlend = kBrainBlend;
}

}  // namespace

std::int64_t ChapterPrice(int level, int place) {
    // Chapter one's cards, cheap to dear; each later chapter costs half as much again.
    static constexpr std::array<double, 8> kFirstChapter{5, 10, 15, 25, 40, 60, 90, 135};
    const double base = kFirstChapter[static_cast<std::size_t>(
        std::clamp(place, 0, static_cast<int>(kFirstChapter.size()) - 1))];
    const double price = base * std::pow(1.5, std::max(level, 1) - 1);
    const double step = price < 100.0 ? 5.0 : 25.0;
    return static_cast<std::int64_t>(std::round(price / step) * step);
}

std::vector<TierDesign> TierDesigns(const std::vector<CardTier>& tiers) {
    std::vector<TierDesign> designs;
    for (const CardTier& tier : tiers) {
        TierDesign& row = designs.emplace_back();
        for (const CardRow& card : tier) row.push_back(card.design);
    }
    return designs;
}

ChapterScene::ChapterScene(std::string rootName, bool hasLetter) {
    BuildLevelPlaceholderScene();
    AimBegCameras();
    AddCameraBrain();
    root_ = &GameObject::Create(std::move(rootName)).transform();
    player_ = &BuildBeggar(kBeggingSpot).transform();
    AddTalkBalloon(*player_, game::TalkingOwner::Player);
    AddLetters(hasLetter);
}

void ChapterScene::Wire(game::StoryBase& chapter, int requiredCards) {
    chapter.requiredCardToEnd = requiredCards;
    chapter.beginPosition = &Point("BeginPosition", kBeggingSpot);
}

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

GameObject& ChapterScene::BeggingShot(std::string name) const {
    return Shot(std::move(name), kBeggingShotPosition, glm::vec3(0.0f));
}

GameObject& ChapterScene::Npc(const NpcKit& kit) const {
    GameObject& body = GameObject::Create(kit.name, root_);
    body.transform().SetPosition(kit.at);
    body.transform().SetEulerAngles({0.0f, kit.yaw, 0.0f});
    body.AddComponent<engine::Animator>().runtimeAnimatorController =
        NpcController(kit.name, kit.triggers, kit.states);
    if (kit.walks) {
        body.AddComponent<engine::NavMeshAgent>();
        body.AddComponent<game::NavMeshUtility>();
    }
    if (kit.balloon != game::TalkingOwner::None) AddTalkBalloon(body.transform(), kit.balloon);
    return body;
}

GameObject& ChapterScene::Prop(std::string name, glm::vec3 at, bool shown,
                               Transform* parent) const {
    GameObject& prop = GameObject::Create(std::move(name), parent ? parent : root_);
    prop.transform().SetLocalPosition(at);
    prop.SetActive(shown);
    return prop;
}

void ChapterScene::AddCards(const std::vector<CardTier>& tiers) {
    Transform& activities =
        GameObject::Create("Activities", chapter_ ? chapter_ : root_).transform();
    const std::vector<TierDesign> designs = TierDesigns(tiers);
    Transform& slots = GameObject::Create("CardSlots", root_).transform();
    slots.SetPosition(kLevelBoardPosition + kCardSlotsOffset);
    BuildCardSlots(&slots, designs, [&](const CardDesign& design) -> game::StoryActivityBase* {
        for (const CardTier& tier : tiers)
            for (const CardRow& card : tier)
                if (card.design.taskName == design.taskName && card.activity) {
                    GameObject& holder =
                        GameObject::Create(design.taskName + " Activity", &activities);
                    return &card.activity(holder);
                }
        return nullptr;
    });
}

void ChapterScene::Finish() {
    AddScreenFade();
    AddCloseUpCamera();
    AddHints(kBeggingSpot + glm::vec3(0.0f, 2.0f, 0.0f));
    AddBlobShadow();
    AddShellDressing(*root_);
}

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
