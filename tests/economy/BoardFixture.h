#pragma once

#include "content/economy/Board.h"
#include "content/story/StoryCards.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/TransformPlugins.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoneySpawner.h"
#include "game/economy/RaycastManager.h"
#include "game/economy/ShowGridParameters.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/framework/Events.h"
#include "game/story/CardObject.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace testing_support {

// The level scene's board at the origin, seen by a main camera from above and behind, with touch
// input; optionally one open card behind the board's top row. The helpers read and drive it.
class BoardScene {
public:
    using MoneyValue = game::MoneyValue;
    static constexpr int kCells = content::kBoardColumns * content::kBoardRows;

    // The scene's objects; in a scene builder (their hooks run once the builder returns).
    void BuildBoardScene(std::int64_t cardGoal) {
        content::RegisterBoardResources();
        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0.0f, 5.0f, -3.5f});
        camera.transform().SetRotation(
            engine::LookRotation(glm::vec3(0.0f, 0.0f, 0.8f) - glm::vec3(0, 5, -3.5f)));
        camera.AddComponent<engine::Camera>();
        content::AddTouchInput();
        board = content::BuildBoard(glm::vec3(0.0f));
        card = nullptr;
        if (cardGoal > 0) AddCard(cardGoal);
    }
    // After the scene's first frame.
    void OpenCard() {
        if (card) card->ColliderSetActive(true);
    }
    static void ShowBoardNow(bool show = true) {
        game::Events::InvokeEvent(game::EventName::ShowGrid,
                                  game::ShowGridParameters{"test", show, 0.0f});
    }

    game::GridValueHolder& Cell(int index) { return *board.gridManager->GetSpecificGrid(index); }
    game::MoneyObject* NoteOn(int index) { return Cell(index).CurrentMoneyObject.Get(); }
    MoneyValue TierOn(int index) {
        game::MoneyObject* note = NoteOn(index);
        return note ? note->GetcurrentMoneyValue() : MoneyValue::Null;
    }

    static void Spawn(game::SpawnMoneySituation situation, MoneyValue value, int index,
                      game::SpawnedMoneyType type) {
        game::Events::InvokeEvent(
            game::EventName::SpawnMoneyOnGrid,
            game::SpawnMoneyOnGridParameters{situation, value, glm::vec3(0.0f), index, type});
    }
    // A passer-by's note onto the cell the board picks.
    static void Throw(MoneyValue value) {
        Spawn(game::SpawnMoneySituation::onEmptyGrid, value, 0,
              game::SpawnedMoneyType::PeopleThrowedMoneyToBoard);
    }
    static void Put(int index, MoneyValue value) {
        Spawn(game::SpawnMoneySituation::onSpecificGrid, value, index,
              game::SpawnedMoneyType::Unidentified);
    }

    static int SavedTier(int index) {
        return engine::PrefsStore::GetInt("MoneyLevelOnGrid" + std::to_string(index), 99);
    }
    std::vector<int> SavedBoard() const {
        std::vector<int> saved;
        for (int i = 0; i < kCells; ++i) saved.push_back(SavedTier(i));
        return saved;
    }
    // What the cells hold in memory: the tier of the note lying on each, 99 for none.
    std::vector<int> LiveBoard() {
        std::vector<int> live;
        for (int i = 0; i < kCells; ++i) live.push_back(static_cast<int>(TierOn(i)));
        return live;
    }

    glm::vec2 ScreenAt(const glm::vec3& world) const {
        return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world));
    }
    // The finger point that puts the cross-hair over a world point.
    glm::vec2 FingerFor(const glm::vec3& target) const {
        const glm::vec3 offset = game::RaycastManager::fingerOffset;
        return ScreenAt({target.x - offset.x, content::kCrossHairSurfaceY, target.z - offset.z});
    }
    glm::vec2 OverCell(int index) { return FingerFor(Cell(index).transform().position()); }
    // Half a unit in front of the card's collider.
    glm::vec2 OverCard() const {
        const auto& collider = *card->_collider;
        return FingerFor(card->transform().position() + collider.center -
                         glm::vec3(0.0f, 0.0f, collider.size.z * 0.5f + 0.5f));
    }

    content::Board board;
    game::CardObject* card = nullptr;

private:
    void AddCard(std::int64_t goal) {
        engine::GameObject& object = engine::Instantiate(content::CardLayout(), nullptr);
        object.transform().SetPosition(content::kCardSlotsOffset);
        card = object.GetComponent<game::CardObject>();
        card->taskName = "TestCard";
        card->CurrentCard.CardGoal = goal;
    }
};

class BoardFixture : public EngineFixture, public BoardScene {
protected:
    // Builds the scene over the saved values set so far and runs its first frame.
    void BuildScene(std::int64_t cardGoal = 0) {
        Build([&] { BuildBoardScene(cardGoal); });
        Step();
        OpenCard();
    }
    void ShowBoard(bool show = true) {
        ShowBoardNow(show);
        RunFor(0.3f);
    }
    // Picks the note on a cell up, carries it to `to` and lets go, then lets the moves settle.
    void Drag(int fromCell, glm::vec2 to) {
        Stroke(ScreenAt(NoteOn(fromCell)->transform().position()), to);
        RunFor(0.4f);
    }
    // A touch on a letter's envelope opens it: a letter is carried by the rim of its piece.
    void DragByRim(int fromCell, glm::vec2 to) {
        constexpr float kRim = 0.37f;  // past the envelope's half width, within the piece's
        Stroke(ScreenAt(NoteOn(fromCell)->transform().position() + glm::vec3(kRim, 0.0f, 0.0f)),
               to);
        RunFor(0.4f);
    }
};

}  // namespace testing_support
