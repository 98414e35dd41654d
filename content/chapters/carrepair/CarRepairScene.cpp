#include "content/chapters/carrepair/CarRepairScene.h"

#include "content/chapters/kit/ChapterScene.h"
#include "content/story/RepairProps.h"
#include "engine/core/Transform.h"
#include "game/chapters/carrepair/Story5_FixCar.h"

namespace content {
namespace {

// The broken car stands to the left of the begging spot, its door towards the board.
constexpr glm::vec3 kCar{-4.0f, 0.0f, 7.0f};
constexpr glm::vec3 kCarDoor{-2.8f, 0.0f, 6.2f};

std::vector<CardTier> CarRepairRows() {
    std::vector<CardTier> rows;
    for (const TierDesign& tier : CarRepairTiers()) {
        CardTier& row = rows.emplace_back();
        for (const CardDesign& design : tier)
            row.push_back(
                {design, [design](engine::GameObject& holder) -> game::StoryActivityBase& {
                     return *RepairActivity(holder.transform(), design);
                 }});
    }
    return rows;
}

}  // namespace

void BuildCarRepairScene() {
    ChapterScene scene("CarStreet");
    BuildRepairCar(&scene.root(), kCar);

    auto& chapter = scene.AddChapter<game::Story5_FixCar>("Chapter5", kCarRepairRequiredCards);
    chapter.goIntoCarPosition = &scene.Point("GoIntoCarPosition", kCarDoor, -60.0f);
    chapter.chapter5StandPos = &scene.Point("Chapter5StandPos", kBeggingSpot);
    chapter.beginCamera = &scene.BeggingShot("Chapter5Camera");

    scene.AddCards(CarRepairRows());
    scene.Finish();
}

}  // namespace content
