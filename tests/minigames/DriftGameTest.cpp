/*
 * Drives the drift game's car by distance along its road, presses and lifts a finger at chosen
 * places, and checks the car's path, the energy paid and the track saved for the next play. The
 * places come from the road's own list of crossings, so the same helpers serve all three tracks.
 * EnterTrack has to come first, because it saves the track index before the scene starts and takes
 * hold of the car that the other helpers use. The last test needs no scene: it places poles along
 * a hand-made road.
 */
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/SmoothLine.h"
#include "game/framework/SmoothLineRoadCreator.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/drift/DriftGameManager.h"
#include "game/minigames/drift/DriftPlayer.h"
#include "game/minigames/drift/DriftTrack.h"
#include "game/shell/GameLoop.h"
#include "tests/minigames/EnergyGameRun.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using game::DriftPlayer;
using game::EnergyGameResult;
using game::EventName;
using game::GameLoop;
using game::SmoothLineCreation::SmoothLine;
using shell_tests::Object;

constexpr std::string_view kTrackKey = "DriftGameLevelIndexPrefs";

class DriftGameTest : public minigame_tests::EnergyGameRun {
protected:
    void EnterTrack(int savedIndex) {
        saved.Put(kTrackKey, savedIndex);
        EnterGame("Car Game");
        car_ = engine::FindObjectOfType<DriftPlayer>();
    }
    // Held from the start: a stopped car is no longer found among the enabled.
    DriftPlayer& Car() { return *car_; }
    SmoothLine& Road() { return *Car().smoothLine(); }
    // The list holds one leading value and then an entry and an exit distance per corner, so
    // corner k enters at index 2k + 1 and leaves at 2k + 2.
    const std::vector<float>& Crossings() {
        return Road().carAtIntersectionDistanceTravelledPairLocation;
    }
    // Integer division drops the leading value: 5 distances give 2 corners.
    int Corners() { return static_cast<int>(Crossings().size() / 2); }
    // With nothing saved yet the index counts as 0.
    int SavedTrack() {
        const engine::PrefValue* value = saved.Find(kTrackKey);
        return value ? std::get<int>(*value) : 0;
    }
    // Runs until the car has come that far along the road (or the play ends).
    bool DriveTo(float distance) {
        // The wait also ends when the car is switched off, so a crash does not use up the whole
        // timeout. The check after it then turns that case into false, even if the car had come
        // far enough.
        return RunUntil([&] { return !Car().enabled() || Car().ClosestDstTravelled() >= distance; },
                        20.0f) &&
               Car().enabled();
    }
    // Hooks corner k (from 0) just before its crossing and lets go at that share of it.
    void TakeCorner(int k, float letGo, glm::vec2 finger = {540.0f, 1000.0f}) {
        // With an entry at 10, an exit at 20 and a share of 0.85, the finger goes down at 9 and up
        // at 18.5. Both happen at the first check at or past the place, so the real share can be
        // slightly larger.
        const float entry = Crossings()[static_cast<std::size_t>(2 * k + 1)];
        const float exit = Crossings()[static_cast<std::size_t>(2 * k + 2)];
        ASSERT_TRUE(DriveTo(entry - 1.0f));
        engine::Input::Press(0, finger);
        ASSERT_TRUE(DriveTo(entry + letGo * (exit - entry)));
        engine::Input::Release(0);
        // The release is only queued as input until a frame runs, and this step lets the car act
        // on it.
        Step();
    }
    const EnergyGameResult& Result() {
        return bus.Last(EventName::EnergyGameCompleted).As<EnergyGameResult>();
    }

    engine::Ref<DriftPlayer> car_;
};

TEST_F(DriftGameTest, TheSavedTrackIsPlayedWithAPolePerCornerAndTheIndexWithinTheTracks) {
    struct Case {
        int saved;
        int played;
    };
    // An index saved by a build with more tracks, or a broken one, still names a track here.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{4, 1}, Case{-1, 2}}) {
        // With three tracks, 4 wraps to 4 - 3 = 1 and -1 wraps to -1 + 3 = 2.
        EnterTrack(c.saved);
        const auto& manager = game::DriftGameManager::Ins();
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->levels.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(manager->levels[i]->activeSelf(), static_cast<int>(i) == c.played) << c.saved;
        EXPECT_EQ(manager->smoothLine.Get(), &Road());
        game::DriftPoleManager& poles = *manager->driftPoleManager;
        const auto& anchors = Road().anchors;
        // The first and last anchors are the ends of the road and get no pole, so pole i stands at
        // anchor i + 1.
        ASSERT_EQ(static_cast<int>(poles.driftHoleList.size()),
                  static_cast<int>(anchors.size()) - 2);
        for (std::size_t i = 0; i < poles.driftHoleList.size(); ++i)
            EXPECT_EQ(poles.driftHoleList[i]->transform().position(), anchors[i + 1].position);
        EXPECT_EQ(static_cast<int>(poles.ExitDistances().size()), Corners());
        EXPECT_EQ(minigame_tests::AnalyticsTexts(bus).back(), "InGame:EnergyGames:Started:Drift");
        // Every track starts along +z from the car, which drives on by itself.
        const float z = Car().transform().position().z;
        RunFor(1.0f);
        // One second of driving covers 9 units, with no sideways drift at all.
        EXPECT_NEAR(Car().transform().position().z, z + 9.0f, 1e-3f);
        EXPECT_EQ(Car().transform().position().x, 0.0f);
        Stop();
        // The bus outlives the play, so it is emptied to keep the next case from reading this
        // one's events.
        bus.Clear();
    }
}

TEST_F(DriftGameTest, HookedRoundEveryCornerTheCarWinsPaysEachPickupAtOnceAndMovesToTheNextTrack) {
    for (int track : {0, 1, 2}) {
        // The total is logged while the track is entered, so the log has to be emptied before that
        // and not after.
        log.Clear();
        EnterTrack(track);
        GameLoop::SetEnergy(1.0f);
        const int corners = Corners();
        EXPECT_TRUE(log.Contains("Total Energy Count = " + std::to_string(corners))) << track;
        // Positions are copied before the drive, so the checks below do not depend on the pickups
        // still being there. They are matched to the corners by index, which needs the search to
        // return them in road order.
        std::vector<glm::vec3> pickups;
        for (auto* pickup : engine::FindObjectsOfType<game::DriftEnergy>())
            pickups.push_back(pickup->transform().position());
        ASSERT_EQ(static_cast<int>(pickups.size()), corners);
        for (int k = 0; k < corners; ++k) {
            const float exit = Crossings()[static_cast<std::size_t>(2 * k + 2)];
            // Each pickup lies on the road 2 units past its corner's exit, so driving to 3 units
            // past it is sure to have crossed the pickup.
            EXPECT_LT(glm::distance(pickups[static_cast<std::size_t>(k)],
                                    Road().GetPointAtTravelledDistance(
                                        exit + 2.0f, game::SmoothLineCreation::MoveType::Stop)),
                      1e-4f);
            TakeCorner(k, 0.85f);
            EXPECT_TRUE(Car().enabled()) << "track " << track << " corner " << k;
            // Past the corner the pole is used up and the pickup paid.
            ASSERT_TRUE(DriveTo(exit + 3.0f)) << track;
            EXPECT_EQ(static_cast<int>(Car().driftPoleManager()->driftHoleList.size()),
                      corners - k - 1);
            EXPECT_EQ(Car().EarnedEnergy(), k + 1) << track;
            // Starting from 1, the balance reads 2 after the first corner and grows by 1 with each
            // further one.
            EXPECT_FLOAT_EQ(GameLoop::Energy(), 1.0f + static_cast<float>(k + 1)) << track;
        }
        ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::EnergyGameCompleted) > 0; }, 10.0f))
            << track;
        EXPECT_EQ(Result().Item1, corners);
        EXPECT_EQ(Result().Item2, "Drift");
        EXPECT_FALSE(Car().enabled());
        // Winning moves the saved index on, and the last track leads back to the first: (2 + 1) %
        // 3 = 0.
        EXPECT_EQ(SavedTrack(), (track + 1) % 3);
        // A stopped winner never dies afterwards, wherever it is put.
        Car().transform().SetPosition({500.0f, 0.0f, 500.0f});
        Step(3);
        EXPECT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
        // The fire plays when a car dies, as the test of the unhooked car shows, so its silence
        // proves that no death followed the win.
        EXPECT_FALSE(Car().fireParticles[0]->isPlaying());
        Stop();
        bus.Clear();
    }
}

TEST_F(DriftGameTest, ACarLeftUnhookedLeavesTheRoadAndDiesOnTheSameTrack) {
    EnterTrack(1);
    const glm::vec3 start = Car().transform().position();
    // No finger ever touches the screen, so the car gets no pole to turn around.
    ASSERT_TRUE(RunUntil([&] { return !Car().enabled(); }, 10.0f));
    // It drove straight on along +z off the first corner.
    EXPECT_NEAR(Car().transform().position().x, start.x, 1e-3f);
    EXPECT_GT(Car().transform().position().z, Crossings()[1]);
    EXPECT_TRUE(Car().fireParticles[0]->isPlaying());
    EXPECT_FALSE(Car().wheelSmokeParticlesAlways[0]->isEmitting());
    ASSERT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
    EXPECT_EQ(Result().Item1, 0);
    // Losing leaves the saved index alone, so the same track comes up again.
    EXPECT_EQ(SavedTrack(), 1);
    // A further second off the road must not report the same death twice.
    RunFor(1.0f);
    EXPECT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
}

TEST_F(DriftGameTest, WhereTheFingerLetsGoDecidesTheWayOn) {
    struct Case {
        float letGo;
        bool survives;
        float percent;  // where the release was taken
    };
    // Halfway the car steers toward the road where it let go and runs wide; most of the way
    // through it steers toward the road after the corner.
    for (const Case& c : {Case{0.5f, false, 0.5f}, Case{0.8f, true, 0.8f}}) {
        EnterTrack(0);
        TakeCorner(0, c.letGo);
        // The release falls on a frame and not exactly on the share asked for, hence the tolerance
        // of 0.03.
        EXPECT_NEAR(Car().CarIntersectionPercentLocationWhenPressedUp(), c.percent, 0.03f);
        const float exit = Crossings()[2];
        // DriveTo gives false once the car is switched off, so its result doubles as the answer to
        // whether the car survived 6 units past the corner.
        EXPECT_EQ(DriveTo(exit + 6.0f), c.survives) << c.letGo;
        Stop();
    }
}

TEST_F(DriftGameTest, AHookCirclesItsPoleWithARopeNoLongerThanTheWayToItAndLeavesTrails) {
    EnterTrack(0);
    const float entry = Crossings()[1];
    // Hooking 6 units ahead leaves a straight stretch before the turn, so the loop below sees both
    // kinds of movement.
    ASSERT_TRUE(DriveTo(entry - 6.0f));
    engine::Input::Press(0, {540.0f, 1000.0f});
    Step();
    ASSERT_TRUE(Car().IsHooked());
    game::DriftPole* pole = Car().CurrPole();
    ASSERT_EQ(pole, Car().driftPoleManager()->driftHoleList.front().Get());
    engine::Transform& rope = *Car().hookT;
    EXPECT_TRUE(rope.gameObject().activeSelf());
    // Held before the corner the car drives straight on, then rounds the pole at one radius.
    float radius = -1.0f;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        glm::vec3 toPole = pole->transform().position() - Car().transform().position();
        // Only the distance on the ground counts, whatever the heights of pole and car.
        toPole.y = 0.0f;
        // Held to the way to the pole as the frame began; the car comes a frame's drive nearer.
        EXPECT_LE(rope.localScale().z, glm::length(toPole) + Car().forwardSpeed * kDt + 1e-4f);
        if (!Car().IsCircling()) {
            EXPECT_NEAR(Car().transform().position().x, 0.0f, 1e-3f);
            continue;
        }
        if (radius < 0.0f) radius = glm::length(toPole);
        EXPECT_NEAR(glm::length(toPole), radius, 1e-3f);
    }
    // This also fails if the car never circled in the 90 frames, since the radius would still be
    // -1.
    EXPECT_NEAR(radius, 4.0f, 0.2f);
    // The trail has to be fetched while it still hangs under the wheel, because letting go moves
    // it to another parent.
    auto* leftTrail =
        Car().backLeftWheel->gameObject().GetComponentInChildren<engine::TrailRenderer>();
    ASSERT_NE(leftTrail, nullptr);
    EXPECT_TRUE(Car().wheelSmokeParticles[0]->isEmitting());
    engine::Input::Release(0);
    Step();
    EXPECT_FALSE(rope.gameObject().activeSelf());
    EXPECT_FALSE(Car().IsHooked());
    // Under the holder the trail no longer follows the wheel, so the mark stays where it was
    // drawn; its time and autodestruct settings then let it fade and remove itself.
    EXPECT_EQ(leftTrail->transform().parent()->gameObject().name(), "Trail Holder");
    EXPECT_EQ(leftTrail->time, 8.0f);
    EXPECT_TRUE(leftTrail->autodestruct);
    EXPECT_FALSE(Car().wheelSmokeParticles[0]->isEmitting());
}

TEST_F(DriftGameTest, APressOnTheInterfaceIsNoHookButALiftThereStillLetsGo) {
    EnterTrack(0);
    // The icon's position is used directly as a screen point, so the press lands on an interface
    // element.
    const glm::vec3 icon = Object("EnergyIcon").transform().position();
    engine::Input::Press(0, {icon.x, icon.y});
    Step();
    EXPECT_FALSE(Car().IsHooked());
    // While the finger rests there the car's own update does not move it.
    const glm::vec3 held = Car().transform().position();
    Step(5);
    EXPECT_EQ(Car().transform().position(), held);
    engine::Input::Release(0);
    Step();
    // After the lift, a press on open screen hooks as usual. The finger then slides onto the icon
    // before it lifts: where a touch began decides whether it hooks, but not whether it lets go.
    engine::Input::Press(0, {540.0f, 1000.0f});
    Step();
    ASSERT_TRUE(Car().IsHooked());
    engine::Input::Move(0, {icon.x, icon.y});
    Step();
    engine::Input::Release(0);
    Step();
    EXPECT_FALSE(Car().IsHooked());
    EXPECT_FALSE(Car().hookT->gameObject().activeSelf());
}

TEST_F(DriftGameTest, TheHintShowsTheHoldBeforeTheFirstCornerAndTheReleaseOnceNearlyThrough) {
    EnterTrack(0);
    auto& tuto = *engine::FindObjectOfType<game::DriftTuto>();
    engine::CanvasGroup& hold = *tuto.tutorials[0];
    engine::CanvasGroup& release = *tuto.tutorials[2];
    const float entry = Crossings()[1];
    const float exit = Crossings()[2];
    ASSERT_TRUE(DriveTo(entry - 2.3f));  // a frame's drive short of the hint
    EXPECT_FALSE(tuto.isShowTapAndHold);
    EXPECT_EQ(hold.alpha(), 0.0f);
    // The hint has to appear between 2.3 and 1.5 units before the entry; the 0.35 seconds after
    // that give its fade time to reach full alpha.
    ASSERT_TRUE(DriveTo(entry - 1.5f));
    RunFor(0.35f);
    EXPECT_TRUE(tuto.isShowTapAndHold);
    EXPECT_FLOAT_EQ(hold.alpha(), 1.0f);
    engine::Input::Press(0, {540.0f, 1000.0f});
    ASSERT_TRUE(DriveTo(entry + 0.88f * (exit - entry)));
    // The release hint is still hidden at 88% of the corner and has to come on by 91%, so its
    // threshold lies between the two.
    EXPECT_EQ(release.alpha(), 0.0f);
    ASSERT_TRUE(DriveTo(entry + 0.91f * (exit - entry)));
    engine::Input::Release(0);
    RunFor(0.35f);
    EXPECT_FLOAT_EQ(release.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(hold.alpha(), 0.0f);
    RunFor(1.5f);
    // Once both hints have been shown the component switches itself off, and the panels are
    // deactivated and not merely transparent.
    EXPECT_FALSE(tuto.enabled());
    EXPECT_FALSE(release.gameObject().activeSelf());
    EXPECT_FALSE(hold.gameObject().activeSelf());
}

// Poles on a path of chosen corners, away from any scene.
class DriftPolesTest : public testing_support::EngineFixture {};

TEST_F(DriftPolesTest, CornersCloserThanAboutHalfAUnitShareOnePole) {
    // The template is registered before the build because the manager's setup below loads it by
    // this path.
    engine::Resources::Register("Test/DriftPole",
                                [](engine::Transform* parent) -> engine::GameObject& {
                                    return engine::GameObject::Create("Pole", parent);
                                });
    game::DriftPoleManager* poles = nullptr;
    Build([&] {
        auto& line = CreateObject("Path").AddComponent<SmoothLine>();
        // Of six anchors the two ends get no pole, which leaves anchors 1 to 4 as the corners
        // under test.
        line.nodes.assign(6, glm::vec3(0.0f));
        line.anchors.resize(6);
        line.anchors[1].position = {0.0f, 0.0f, 0.0f};
        line.anchors[2].position = {0.44f, 3.0f, 0.0f};  // 0.1936 away, flat: shares
        line.anchors[3].position = {0.0f, 0.0f, 0.45f};  // 0.2025 away: a pole of its own
        line.anchors[4].position = {5.0f, 0.0f, 5.0f};
        // Two corners' worth of crossings, with exits at 2 and 4. The exit list follows these
        // distances and not the number of poles, which is 3 here.
        line.carAtIntersectionDistanceTravelledPairLocation = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
        poles = &CreateObject("Poles").AddComponent<game::DriftPoleManager>();
        poles->smoothLine = &line;
        poles->driftHoleTemplate = engine::Resources::Load("Test/DriftPole");
    });
    // Anchor 2 shares the pole of anchor 1 despite being 3 units higher, because height is left
    // out of the distance; anchors 3 and 4 get their own, which makes three.
    ASSERT_EQ(poles->driftHoleList.size(), 3u);
    EXPECT_EQ(poles->driftHoleList[1]->transform().position(), glm::vec3(0.0f, 0.0f, 0.45f));
    EXPECT_EQ(poles->ExitDistances(), (std::vector<float>{2.0f, 4.0f}));
    const game::PointIndexDistance nearest = poles->GetClosestPoleData({4.0f, 0.0f, 4.0f});
    // The index counts poles and not anchors: the pole at (5, 0, 5) belongs to anchor 4 but is
    // third in the list.
    EXPECT_EQ(nearest.index, 2);
}

}  // namespace
