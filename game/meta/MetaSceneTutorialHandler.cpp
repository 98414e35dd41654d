/*
 * Keeps an arrow turned towards the bed's canvas while the player can buy a first upgrade.
 * Creation decides whether the tutorial is needed at all, the arrow is then aimed each frame, and
 * the first spending event removes everything.
 */
#include "game/meta/MetaSceneTutorialHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "game/meta/MetaItem.h"

namespace game {

void MetaSceneTutorialHandler::OnCreate() {
    bool anyUpgraded = false;
    for (MetaItem* item : engine::FindObjectsOfType<MetaItem>(true)) {
        if (item->ActiveItemIndex() > 0) anyUpgraded = true;
        if (item->GetItemType() == ItemType::Bed) _bed = item;
    }
    if (anyUpgraded || !_bed || _bed->ActiveItemIndex() > 0 || !_bed->IsAffordable()) {
        DisableTutorial();
        return;
    }
    if (_arrow) _arrowTransform = &_arrow->transform();
}

void MetaSceneTutorialHandler::OnEnable() {
    AddEvent<&MetaSceneTutorialHandler::OnCoinSpent>(EventName::CoinSpent);
}

void MetaSceneTutorialHandler::OnStart() {
    PointAtBed();
}

void MetaSceneTutorialHandler::OnUpdate() {
    PointAtBed();
}

void MetaSceneTutorialHandler::PointAtBed() {
    if (removed_ || !_arrowTransform || !_bed) return;
    const glm::vec3 arrow = _arrowTransform->position();
    const glm::vec3 canvas = _bed->CanvasPos();
    // Taking the arrow's own height keeps it level and makes the distance horizontal. An arrow at
    // (0, 1, 0) and a canvas at (3, 0, 4) are 5 apart, so it shows.
    const glm::vec3 at{canvas.x, arrow.y, canvas.z};
    _arrowTransform->LookAt(at);
    _arrow->SetActive(glm::distance(arrow, at) > kShownFartherThan);
}

void MetaSceneTutorialHandler::OnCoinSpent(int) {
    DisableTutorial();
}

void MetaSceneTutorialHandler::DisableTutorial() {
    if (removed_) return;
    // Set first, so repeated calls do nothing and a later update can't show the arrow again.
    removed_ = true;
    if (_arrow) _arrow->SetActive(false);
    gameObject().SetActive(false);
    if (_buyBedText) _buyBedText->SetActive(false);
    engine::Destroy(gameObject());
}

}  // namespace game
