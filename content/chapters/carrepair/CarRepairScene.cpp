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

}  // namespace

void BuildCarRepairScene() {
    ChapterScene scene("CarStreet", 7);
    BuildRepairCar(&scene.root(), kCar);

    auto& chapter = scene.AddChapter<game::Story5_FixCar>("Chapter5", kCarRepairRequiredCards);
    chapter.goIntoCarPosition = &scene.Point("GoIntoCarPosition", kCarDoor, -60.0f);
    chapter.chapter5StandPos = &scene.Point("Chapter5StandPos", kBeggingSpot);
    chapter.beginCamera = &scene.BeggingShot("Chapter5Camera");

    scene.AddCards(CarRepairCards());
    scene.Finish();
}

}  // namespace content
