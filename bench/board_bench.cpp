// The cost of one frame of a full board (16 notes, a note carried by the finger, auto-merge
// running) against an empty frame of the same scene, reported as the ratio "vs_empty".
#include "content/economy/Board.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/TransformPlugins.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/RaycastManager.h"
#include "game/economy/ShowGridParameters.h"
#include "game/framework/Events.h"
#include "game/services/QVRemoteConfig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The level scene's board with its camera and input, shown; full or empty.
class BoardScene {
public:
    // Builds the scene and shows the board. For a full one it also presses on the note in cell 5
    // and drags it away, so the note should already be held when the constructor returns.
    explicit BoardScene(bool full) : player_(std::make_unique<engine::Player>()) {
        content::RegisterBoardResources();
        game::QVRemoteConfig::SetEnableAutoMerge(full);
        // Written before BuildBoard so the levels are in the store when the board is made. Cell 0
        // gets level 3, cell 8 gets 11, and cell 9 starts again at 3.
        if (full)
            for (int i = 0; i < content::kBoardColumns * content::kBoardRows; ++i)
                // Notes at the merge ceiling and above: auto-merge searches every second and
                // finds nothing, so the board stays full.
                engine::PrefsStore::SetInt("MoneyLevelOnGrid" + std::to_string(i), 3 + i % 9);
        {
            engine::ObjectBatch batch;
            engine::GameObject& camera = engine::GameObject::Create("Main Camera");
            camera.tag = "MainCamera";
            camera.transform().SetPosition({0.0f, 5.0f, -3.5f});
            // Aims the camera from its position at the point (0, 0, 0.8), a direction of (0, -5,
            // 4.3).
            camera.transform().SetRotation(
                engine::LookRotation(glm::vec3(0.0f, 0.0f, 0.8f) - glm::vec3(0, 5, -3.5f)));
            camera_ = &camera.AddComponent<engine::Camera>();
            content::AddTouchInput();
            board_ = content::BuildBoard(glm::vec3(0.0f));
        }
        Step();
        game::Events::InvokeEvent(game::EventName::ShowGrid,
                                  game::ShowGridParameters{"bench", true, 0.0f});
        // Half a second of game time for the shown board before anything is touched or timed.
        for (int i = 0; i < 30; ++i) Step();
        // The empty board has no note to pick up, so the lookup in cell 5 below must not run for
        // it.
        if (!full) return;
        game::Events::InvokeEvent(game::EventName::AutoMergeActive, 1e9f);
        const glm::vec3 note =
            board_.gridManager->GetSpecificGrid(5)->CurrentMoneyObject->transform().position();
        from_ = glm::vec2(camera_->WorldToScreenPoint(note));
        to_ = from_ + glm::vec2(120.0f, 200.0f);
        // Press and move each get their own frame, so the game sees a finger go down first and
        // then travel.
        engine::Input::Press(0, from_);
        Step();
        engine::Input::Move(0, to_);
        Step();
    }

    // One frame; the carried note keeps moving between two points.
    void Step() {
        // The input is set before the player steps, so this frame already sees it. Positions
        // alternate between to_ and an offset of (40, -30), a jump of 50 units each frame after
        // the first.
        if (carrying_) {
            flip_ = !flip_;
            engine::Input::Move(0, flip_ ? to_ : to_ + glm::vec2(40.0f, -30.0f));
        }
        player_->Step(kDt);
    }
    void Carry() { carrying_ = true; }
    // Asks the raycast manager rather than carrying_, so it tells whether the press really took
    // hold of a note.
    bool IsCarrying() const { return board_.raycast->IsDragging(); }

private:
    std::unique_ptr<engine::Player> player_;
    content::Board board_;
    engine::Camera* camera_ = nullptr;
    glm::vec2 from_{0.0f};
    glm::vec2 to_{0.0f};
    bool carrying_ = false;
    bool flip_ = false;
};

// Mean wall time of a frame; frames must be above zero.
double SecondsPerFrame(BoardScene& scene, int frames) {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) scene.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / frames;
}

void BM_EmptyBoardFrame(benchmark::State& state) {
    BoardScene scene(false);
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_EmptyBoardFrame);

// The empty scene lives in its own block so that its player is gone before the full scene creates
// another. Both sides of the ratio use 3000 frames of their own, independent of the iteration
// count the library picks: 30 us against 10 us gives a vs_empty of 3.
void BM_FullBoardFrame(benchmark::State& state) {
    double empty = 0.0;
    {
        BoardScene emptyScene(false);
        empty = SecondsPerFrame(emptyScene, 3000);
    }
    BoardScene scene(true);
    scene.Carry();
    // Without a held note the run would time a lighter frame under the same name, so it is
    // reported as an error instead.
    if (!scene.IsCarrying()) {
        state.SkipWithError("the finger carries no note");
        return;
    }
    const double full = SecondsPerFrame(scene, 3000);
    for (auto _ : state) scene.Step();
    state.counters["vs_empty"] = full / empty;
}
BENCHMARK(BM_FullBoardFrame);

}  // namespace

BENCHMARK_MAIN();
