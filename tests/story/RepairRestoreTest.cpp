#include "content/economy/Board.h"
#include "content/shell/Localization.h"
#include "content/shell/ShellScenes.h"
#include "content/story/MainCharacter.h"
#include "content/story/RepairProps.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "game/story/CarProgressManager.h"
#include "game/story/CardObject.h"
#include "game/story/CardSpawner.h"
#include "game/story/HouseProgressManager.h"
#include "tests/story/TestChapter.h"
#include "tests/support/RunFixture.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

namespace story_tests {
namespace {

// A level scene as a repair chapter's would be: the shell's level, the close-up rig, the car and
// the house, and card slots whose cards start the repairs. The chapter never ends, so the paid
// cards stay paid for the next run.
void BuildRepairLevel(const std::vector<content::TierDesign>& tiers) {
    content::BuildLevelPlaceholderScene();
    content::AddSceneCameraBrain();
    content::AddCloseUpCamera();
    content::BuildRepairCar(nullptr, {6.0f, 0.0f, 6.0f});
    content::BuildHouseExterior(nullptr, {-6.0f, 0.0f, 8.0f});
    engine::Transform& activities = engine::GameObject::Create("Activities").transform();
    auto& spawner =
        content::BuildCardSlots(nullptr, tiers, [&activities](const content::CardDesign& design) {
            return content::RepairActivity(activities, design);
        });
    spawner.transform().SetPosition(content::kLevelBoardPosition + content::kCardSlotsOffset);
    engine::GameObject::Create("Chapter").AddComponent<TestChapter>().requiredCardToEnd = 99;
}

// What a player sees of a piece and everything under it: which pieces are shown, their blend
// weights and scales.
std::map<std::string, std::string> Look(const engine::Transform& root) {
    std::map<std::string, std::string> seen;
    for (int i = 0; i < root.childCount(); ++i) {
        const engine::Transform& child = *root.GetChild(i);
        const engine::GameObject& object = child.gameObject();
        if (!object.activeInHierarchy()) continue;
        std::string look = fmt::format("scale {}", child.localScale().x);
        if (auto* mesh = object.GetComponent<engine::SkinnedMeshRenderer>())
            look += fmt::format(", weight {}", mesh->GetBlendShapeWeight(0));
        seen[object.name()] = look;
        for (auto& [name, below] : Look(child)) seen[name] = below;
    }
    return seen;
}

class RepairRestoreTest : public testing_support::RunFixture {
protected:
    RepairRestoreTest()
        : RunFixture([this] {
              content::RegisterLocalization();
              content::RegisterShellSprites();
              content::RegisterCharacterResources();
              std::vector<engine::SceneEntry> scenes;
              for (int i = 1; i <= 3; ++i)
                  scenes.push_back({fmt::format("Scenes/Levels/Level{:02}.scene", i),
                                    [this] { BuildRepairLevel(tiers); }});
              scenes.push_back({"Scenes/MetaHouse.scene", content::BuildNotYetBuiltScene});
              return scenes;
          }) {}

    static game::CardObject* Shown(const std::string& taskName) {
        for (auto& slot : engine::FindObjectOfType<game::CardSpawner>()->_cardPos) {
            if (!slot || slot->childCount() == 0) continue;
            auto* card = slot->GetChild(0)->gameObject().GetComponent<game::CardObject>();
            if (card && card->taskName == taskName) return card;
        }
        return nullptr;
    }
    // Pays every card, tier by tier in the order the tier lists them, each after the last one's
    // staging has run out.
    void PayAll() {
        for (const content::TierDesign& tier : tiers)
            for (const content::CardDesign& design : tier) {
                game::CardObject* card = Shown(design.taskName);
                ASSERT_NE(card, nullptr) << design.taskName << " is not shown";
                card->AddMoneyToCardValue(static_cast<int>(card->CardGoal()));
                RunFor(2.7f);
            }
        RunFor(2.0f);
    }
    // Whether a shot made the close-up camera live in the frames run (it waits at priority 0).
    bool CloseUpSeenWithin(float seconds) {
        bool seen = false;
        RunUntil(
            [&] {
                for (auto* camera : engine::FindObjectsOfType<engine::VirtualCamera>())
                    seen = seen ||
                           (camera->gameObject().name() == "CloseUpCamera" && camera->priority > 0);
                return false;
            },
            seconds);
        return seen;
    }
    template <class T>
    static const engine::Transform& Root() {
        return engine::FindObjectOfType<T>(true)->transform();
    }
    std::vector<content::TierDesign> tiers;
};

// The car's cards paid in either order of the first tier: the live repairs and the restore of
// the next run end with the same car, the windows on the repaired body.
class CarRestoreTest : public RepairRestoreTest, public testing::WithParamInterface<bool> {};

TEST_P(CarRestoreTest, TheRestoredCarLooksAsTheRepairedOneWhicheverCardCameFirst) {
    tiers = content::CarRepairTiers();
    ASSERT_EQ(tiers.front().front().taskName, "Chapter5_FixBody");
    if (GetParam()) std::swap(tiers.front()[0], tiers.front()[1]);
    Start();
    RunFor(0.7f);
    PayAll();
    const auto repaired = Look(Root<game::CarProgressManager>());
    EXPECT_TRUE(repaired.contains("GlassOnRepairedBody"));
    EXPECT_FALSE(repaired.contains("GlassOnDentedBody"));

    Restart();
    EXPECT_FALSE(CloseUpSeenWithin(3.0f))
        << "the restore's shots come in the chapter's first 0.1 s";
    EXPECT_EQ(Look(Root<game::CarProgressManager>()), repaired);
}

INSTANTIATE_TEST_SUITE_P(BothCardOrders, CarRestoreTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "GlassFirst" : "BodyFirst";
                         });

TEST_F(RepairRestoreTest, TheHouseRestoresPlanksAndWindowsAtOnceAndRepaintsInHalfASecond) {
    tiers = content::HouseExteriorTiers();
    Start();
    RunFor(0.7f);
    PayAll();
    const auto repaired = Look(Root<game::HouseProgressManager>());
    EXPECT_FALSE(repaired.contains("WoodPlank1"));
    EXPECT_TRUE(repaired.contains("RoofNew") && repaired.contains("WindowNew"));

    Restart();
    Step(2);
    auto restored = Look(Root<game::HouseProgressManager>());
    EXPECT_FALSE(restored.contains("WoodPlank1") || restored.contains("WindowOld"));
    EXPECT_TRUE(restored.contains("WindowNew"));
    EXPECT_TRUE(restored.contains("RoofOld")) << "the roof's restore takes its 0.5 s";
    EXPECT_FALSE(CloseUpSeenWithin(1.0f));
    EXPECT_EQ(Look(Root<game::HouseProgressManager>()), repaired);
}

}  // namespace
}  // namespace story_tests
