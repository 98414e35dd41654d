/*
 * Plays a fresh game through a window with mouse events the test makes itself, and holds the drawn
 * picture against the engine's state. Events are queued with SDL in window pixels; each frame then
 * pumps the queue, steps the session and draws. The first test begs until two equal notes lie on
 * the board, then compares picture and notes before and after a merge by counting patches of
 * colour. The second resizes the window and checks where a press lands on the screen.
 */
#include "app/PlaySession.h"
#include "app/window/WindowHost.h"
#include "bot/SceneView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "game/economy/MoneyObject.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// Fewer pixels than this of one colour is a fleck (a corner between texts), not a note.
constexpr int kLeastNotePixels = 60;

// The window over a fresh game, played by the mouse the test moves.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        quiet_ = std::fopen("/dev/null", "w");
        player_ = app::StartGame(nullptr, {});
        host_ = std::make_unique<app::WindowHost>("window test", kWindowWidth, kWindowHeight);
        host_->FitScreen();
        app::PlayGoal goal;
        goal.levels = -1;
        goal.scripted = false;
        session_ = std::make_unique<app::PlaySession>(*player_, goal, quiet_);
    }
    // Goes backwards through SetUp: the session was built on the player and the stream, so it is
    // dropped before either, and the stream is closed last.
    void TearDown() override {
        session_.reset();
        host_.reset();
        player_.reset();
        std::fclose(quiet_);
    }

    // One frame as the window plays it: its events, the engine's step, the picture.
    void Frame() {
        host_->PumpEvents();
        // A failed assertion returns from Frame alone and skips the drawing, so the loops in
        // Frames and FramesUntil test HasFatalFailure to stop.
        ASSERT_TRUE(session_->PlayFrame());
        host_->DrawAndPresent();
    }
    void Frames(int count) {
        for (int i = 0; i < count && !HasFatalFailure(); ++i) Frame();
    }
    // The limit is a count of frames at 60 per second, so 3.0 seconds allows 180. The condition is
    // tried before each frame and once more after the last; one that already holds plays no frame.
    bool FramesUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !HasFatalFailure(); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Only queues the event; the game sees it when the next Frame pumps the queue, so callers
    // follow each call with Frames.
    void Mouse(Uint32 type, glm::vec2 screen) {
        const glm::ivec2 pixel = host_->ToWindowPixel(screen);
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = pixel.x;
            event.motion.y = pixel.y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = pixel.x;
            event.button.y = pixel.y;
        }
        SDL_PushEvent(&event);
    }
    void Press(glm::vec2 screen) {
        Mouse(SDL_MOUSEBUTTONDOWN, screen);
        Frames(3);
        Mouse(SDL_MOUSEBUTTONUP, screen);
        Frames(6);
    }
    // Moves in twelve equal steps of two frames rather than one jump; with the 4 frames held first
    // and the 6 after the lift, a drag takes 34 frames.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frames(4);
        for (int step = 1; step <= 12; ++step) {
            Mouse(SDL_MOUSEMOTION, glm::mix(from, to, static_cast<float>(step) / 12.0f));
            Frames(2);
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
        Frames(6);
    }

    std::FILE* quiet_ = nullptr;
    std::unique_ptr<engine::Player> player_;
    std::unique_ptr<app::WindowHost> host_;
    std::unique_ptr<app::PlaySession> session_;
};

// The board's notes as the engine holds them: each note's drawn look (its active tier's
// renderer), with the colour the content gave that tier.
struct HeldNote {
    glm::vec4 color;
    int tier = 0;
};
// Adds one entry per renderer found under a note, so the totals match the picture only while a
// note shows a single renderer.
std::vector<HeldNote> NotesHeld() {
    std::vector<HeldNote> notes;
    for (const bot::SceneView::Note& note : bot::SceneView::Notes())
        for (const auto* look :
             note.money->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
            notes.push_back({look->material.color, note.tier});
    return notes;
}

// Where the board's cells are drawn, in window pixels.
struct Region {
    glm::ivec2 min{0};
    glm::ivec2 max{0};
};
// Projects two opposite corners of each cell's box and keeps the smallest and largest x and y, so
// it doesn't matter which corner lands higher in the window. With no cell tagged, the bounds stay
// inverted and CountPatches scans nothing.
Region BoardRegion(const app::WindowHost& host) {
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    const engine::Camera& camera = *engine::Camera::main();
    for (engine::GameObject* cell : engine::FindGameObjectsWithTag("Hole")) {
        const engine::Bounds box = cell->GetComponent<engine::MeshRenderer>()->bounds();
        for (const glm::vec3 corner : {box.min(), box.max()}) {
            const glm::vec2 pixel(host.ToWindowPixel(glm::vec2(camera.WorldToScreenPoint(corner))));
            lo = glm::min(lo, pixel);
            hi = glm::max(hi, pixel);
        }
    }
    return {glm::ivec2(lo) - 20, glm::ivec2(hi) + 20};
}

// Compares red, green and blue and ignores alpha. A channel of 0.5 becomes 128 on the 0 to 255
// scale, so 125 to 131 pass.
bool Near(glm::u8vec4 pixel, glm::vec4 color) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(pixel[c]) - static_cast<int>(std::lround(color[c] * 255))) >
            3)
            return false;
    return true;
}

// The patches of a colour in the region of the picture: its notes, counted from the pixels.
int CountPatches(const app::Screenshot& shot, const Region& region, glm::vec4 color) {
    const glm::ivec2 lo = glm::max(region.min, glm::ivec2(0));
    const glm::ivec2 hi = glm::min(region.max, glm::ivec2(shot.width - 1, shot.height - 1));
    std::vector<char> seen(static_cast<std::size_t>(shot.width * shot.height), 0);
    int patches = 0;
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) {
            if (seen[static_cast<std::size_t>(y * shot.width + x)] || !Near(shot.At(x, y), color))
                continue;
            int pixels = 0;
            std::vector<glm::ivec2> open{{x, y}};
            // Marked when put on the stack, not when taken off, so a pixel reached from two
            // neighbours is counted once.
            seen[static_cast<std::size_t>(y * shot.width + x)] = 1;
            while (!open.empty()) {
                const glm::ivec2 p = open.back();
                open.pop_back();
                ++pixels;
                // Spreads to the four side neighbours, so areas that touch only at a corner stay
                // separate patches; notes of one colour that touch along an edge would count as
                // one.
                for (const glm::ivec2 step :
                     {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                    const glm::ivec2 q = p + step;
                    if (q.x < lo.x || q.y < lo.y || q.x > hi.x || q.y > hi.y) continue;
                    char& mark = seen[static_cast<std::size_t>(q.y * shot.width + q.x)];
                    if (mark || !Near(shot.At(q.x, q.y), color)) continue;
                    mark = 1;
                    open.push_back(q);
                }
            }
            if (pixels >= kLeastNotePixels) ++patches;
        }
    return patches;
}

void SaveForLooking(const app::Screenshot& shot) {
    if (const char* path = std::getenv("SPARECHANGE_WINDOW_SHOT"); path && *path)
        app::SaveBmp(shot, path);
}

// The picture against the engine: per note colour, as many patches on the board as notes.
void ExpectBoardDrawnAsHeld(app::WindowHost& host) {
    // The notes are read and the picture drawn with no engine step in between, so both show the
    // same moment. The screenshot comes before Present, as a back buffer need not keep its
    // contents after the swap.
    const std::vector<HeldNote> held = NotesHeld();
    host.Draw();
    const app::Screenshot shot = host.TakeScreenshot();
    host.Present();
    SaveForLooking(shot);
    std::map<int, std::pair<glm::vec4, int>> byTier;
    for (const HeldNote& note : held) {
        byTier[note.tier].first = note.color;
        ++byTier[note.tier].second;
    }
    const Region region = BoardRegion(host);
    int drawn = 0;
    for (const auto& [tier, colorAndCount] : byTier) {
        const int patches = CountPatches(shot, region, colorAndCount.first);
        EXPECT_EQ(patches, colorAndCount.second) << "notes of tier " << tier + 1;
        drawn += patches;
    }
    EXPECT_EQ(drawn, static_cast<int>(held.size()));
}

TEST_F(WindowFixture, TheMouseBegsAndMergesAndTheBoardIsDrawnAsTheEngineHoldsIt) {
    ASSERT_TRUE(FramesUntil(bot::SceneView::BoardLive, 120.0f)) << "chapter one's board opens";
    EXPECT_EQ(engine::SceneManager::ActiveScene().buildIndex(), 1);
    EXPECT_TRUE(host_->hasFont());
    ASSERT_TRUE(bot::SceneView::Notes().empty());

    int presses = 0;
    for (; presses < 200 && !bot::SceneView::MergeablePair(bot::SceneView::Notes()); ++presses)
        Press(bot::SceneView::BegSpot());
    ASSERT_GE(presses, 3);
    ASSERT_TRUE(bot::SceneView::MergeablePair(bot::SceneView::Notes()))
        << presses << " presses on the beggar brought no two equal notes";

    // Once the passers-by have thrown what the presses earned, the board keeps still.
    std::size_t lastCount = 0;
    int stillFrames = 0;
    FramesUntil(
        [&] {
            const std::size_t count = bot::SceneView::Notes().size();
            // A change in the count starts the wait over; more than 180 equal frames, about three
            // seconds, end it. The result is not asserted, so after 60 seconds the comparison runs
            // regardless.
            stillFrames = count == lastCount ? stillFrames + 1 : 0;
            lastCount = count;
            return stillFrames > 180;
        },
        60.0f);
    ExpectBoardDrawnAsHeld(*host_);

    const auto pair = bot::SceneView::MergeablePair(bot::SceneView::Notes());
    ASSERT_TRUE(pair);
    const int tier = pair->first.tier;
    const auto countOf = [](int t) {
        const auto notes = bot::SceneView::Notes();
        return std::count_if(notes.begin(), notes.end(),
                             [t](const bot::SceneView::Note& n) { return n.tier == t; });
    };
    // A merge shows as one more note of the next tier; comparing with the count before allows for
    // such notes already lying there.
    const auto higherBefore = countOf(tier + 1);
    Drag(pair->first.screen, pair->second.screen);
    ASSERT_TRUE(FramesUntil([&] { return countOf(tier + 1) > higherBefore; }, 3.0f))
        << "the drag merged two notes of tier " << tier + 1;
    Frames(60);
    ExpectBoardDrawnAsHeld(*host_);
}

// A resized window gives the engine its new shape at the phone's height, and the mouse lands
// where the window shows it: the window's middle is the screen's middle.
TEST_F(WindowFixture, AResizedWindowKeepsTheScreenAndTheMouseInStep) {
    Frames(2);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 960, 480);
    // The height stays 1920 and the width follows the window's shape: 960 / 480 * 1920 = 3840,
    // four screen units to a window pixel.
    ASSERT_TRUE(FramesUntil([] { return engine::Screen::width() == 3840; }, 2.0f))
        << "the screen is " << engine::Screen::width() << " x " << engine::Screen::height();
    EXPECT_EQ(engine::Screen::height(), 1920);

    // Built by hand in window pixels instead of through Mouse, so the check does not lean on
    // ToWindowPixel.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 480;
    press.button.y = 120;
    SDL_PushEvent(&press);
    Frames(1);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
    // Window x gives 480 * 4 = 1920. Window y counts from the top and screen y from the bottom, so
    // 1920 - 120 * 4 = 1440. The tolerance of 4 is one window pixel.
    EXPECT_NEAR(engine::Input::GetTouch(0).position.x, 1920.0f, 4.0f);
    EXPECT_NEAR(engine::Input::GetTouch(0).position.y, 1440.0f, 4.0f);  // a quarter down
}

}  // namespace
