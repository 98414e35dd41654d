/*
 * Assembles the cups game in code: shell, table, cups, feedback sets, cameras, state machine and
 * canvas. The CupManager on the table is the hub: the cups become children of its object, while
 * the feedback sets, cameras and canvas data are handed to it as pointers. The manager therefore
 * has to exist before AddFeeds and AddCameras run, and the CupFSM is pointed at it after both. No
 * round is started and no feedback played here; the helpers create objects and store values.
 */
#include "content/minigames/EnergyGameScenes.h"
#include "content/ui/Blocks.h"

#include "content/shell/ShellScenes.h"
#include "content/ui/UiElements.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/minigames/Tuto_TapToPlay.h"
#include "game/minigames/cups/Cup.h"
#include "game/minigames/cups/CupFSM.h"
#include "game/minigames/cups/CupManager.h"

#include <array>

namespace content {
namespace {

using engine::FeedbackSet;
using engine::GameObject;
using engine::Transform;

constexpr float kCupSpacing = 2.0f;
constexpr int kCups = 3;
// Two of the three cups hold a gift: a round is won two times in three.
constexpr std::array kGifts{10.0f, 10.0f};
// How high a lifted cup rises, and the times of a round's feedback: the gifts show for about
// a second and a half, a chosen cup opens in a third of a second.
constexpr float kLift = 1.5f;
constexpr float kLiftSeconds = 0.3f;
constexpr float kShowSeconds = 1.0f;
constexpr float kOpenSeconds = 0.35f;

FeedbackSet& AddFeed(Transform& parent, std::string name) {
    return GameObject::Create(std::move(name), &parent).AddComponent<FeedbackSet>();
}

// The target is left at its default, so a motion built here says how far and when, but not which
// object moves. A negative height lowers again.
FeedbackSet::Motion Lift(float by, float delay, float seconds) {
    return {.kind = FeedbackSet::MotionKind::MoveBy,
            .amount = {0.0f, by, 0.0f},
            .delay = delay,
            .duration = seconds,
            .ease = engine::Ease::OutQuad};
}

void AddFeeds(game::CupManager& table) {
    Transform& feeds = GameObject::Create("CupFeeds").transform();
    FeedbackSet& intro = AddFeed(feeds, "Intro");
    // Up from 0 to 0.3 s, held until 0.3 + 1.0 = 1.3 s, down by 1.6 s. The two moves are +1.5 and
    // -1.5 and must stay equal in size for the lift to end where it began.
    intro.motions = {Lift(kLift, 0.0f, kLiftSeconds),
                     Lift(-kLift, kLiftSeconds + kShowSeconds, kLiftSeconds)};
    FeedbackSet& select = AddFeed(feeds, "SelectOne");
    select.haptics = {{.pattern = engine::HapticPattern::SoftImpact}};
    FeedbackSet& click = AddFeed(feeds, "Click");
    click.haptics = {{.pattern = engine::HapticPattern::LightImpact}};
    FeedbackSet& open = AddFeed(feeds, "Open");
    // No lowering motion follows, so the set ends with the lift still 1.5 up.
    open.motions = {Lift(kLift, 0.0f, kOpenSeconds)};
    // The delay equals the lift's duration, so the impact comes at 0.35 s, as the lift reaches its
    // top.
    open.haptics = {{.delay = kOpenSeconds, .pattern = engine::HapticPattern::MediumImpact}};
    table.cupInitializerStateData.feedIntro = &intro;
    // This replaces the whole struct, so an opener field set before this point would be lost.
    table.cupOpenerStateData = {.feedSelectOne = &select, .feedClick = &click, .feedOpen = &open};
}

void AddCups(Transform& table) {
    for (int i = 0; i < kCups; ++i) {
        GameObject& cupObject = GameObject::Create("Cup" + std::to_string(i + 1), &table);
        // Integer division gives 3 / 2 = 1, so the cups stand at x = -2, 0 and 2, centred on the
        // table. An even count would put the row off centre by half a spacing.
        cupObject.transform().SetLocalPosition(
            {kCupSpacing * static_cast<float>(i - kCups / 2), 0.0f, 0.0f});
        auto& collider = cupObject.AddComponent<engine::BoxCollider>();
        collider.size = {1.0f, 1.2f, 1.0f};
        // Half the height of 1.2, which puts the base at the cup's origin. The block below reuses
        // both values so that what is seen matches what is hit.
        collider.center = {0.0f, 0.6f, 0.0f};
        auto& cup = cupObject.AddComponent<game::Cup>();
        // The gift is a child of the cup object and not of this one, so moving the visual alone
        // leaves the gift in place.
        cup.visual = &GameObject::Create("Visual", &cupObject.transform()).transform();
        AddBlock(cup.visual->gameObject(), collider.size, {0.8f, 0.2f, 0.25f, 1.0f},
                 collider.center);
        // Gifts go to the first cups in order: with two gifts, i = 2 gets none. Anything needed by
        // all cups has to be added above this skip.
        if (static_cast<std::size_t>(i) >= kGifts.size()) continue;
        GameObject& giftObject = GameObject::Create("EnergyGift", &cupObject.transform());
        auto& gift = giftObject.AddComponent<game::EnergyGift>();
        gift.amount = kGifts[static_cast<std::size_t>(i)];
        gift.text =
            &GameObject::Create("Amount", &giftObject.transform()).AddComponent<engine::Text>();
    }
}

void AddCameras(game::CupManager& table) {
    auto& normal = GameObject::Create("NormalCamera").AddComponent<engine::VirtualCamera>();
    normal.transform().SetPosition({0.0f, 5.0f, -7.0f});
    normal.lookAt = &table.transform();
    normal.priority = 10;
    auto& zoom = GameObject::Create("ZoomCamera").AddComponent<engine::VirtualCamera>();
    zoom.transform().SetPosition({0.0f, 2.5f, -3.0f});
    zoom.transform().SetEulerAngles({35.0f, 0.0f, 0.0f});
    // Without a composer or a lookAt target, this camera keeps the angles set above, while the
    // normal one is aimed at the table.
    zoom.hasComposer = false;
    zoom.priority = 5;
    table.showEarnedGiftStateData = {.normalCam = &normal, .zoomCam = &zoom};
}

}  // namespace

void BuildCupGameScene() {
    AddSceneShell();
    if (GameObject* camera = engine::FindWithTag("MainCamera"))
        camera->AddComponent<engine::CameraBrain>().defaultBlend = 0.5f;
    GameObject& tableObject = GameObject::Create("CupTable");
    auto& table = tableObject.AddComponent<game::CupManager>();
    AddCups(tableObject.transform());
    AddFeeds(table);
    AddCameras(table);
    // The feeds and cameras are already stored in the manager at this point; the canvas data is
    // not, and follows further down.
    tableObject.AddComponent<game::CupFSM>().cupManager = &table;

    Transform& inGame = AddEnergyGameCanvas("CupCanvas");
    auto& title = AddStretched(inGame, "RoundTitle").gameObject();
    auto& canvasData = title.AddComponent<game::CupGameCanvasData>();
    canvasData.roundNameCanvasGroup = &title.AddComponent<engine::CanvasGroup>();
    // The title starts transparent and its text empty. The text is a child of the group's object,
    // so one alpha covers it.
    canvasData.roundNameCanvasGroup->SetAlpha(0.0f);
    canvasData.roundNameText =
        &AddText(title.transform(), "RoundName", {540, 1500}, {700, 140}, "");
    table.cupGameCanvasData = &canvasData;
    AddText(inGame, "TapACup", {540, 500}, {600, 120}, "TAP THE CUP WITH THE ENERGY")
        .gameObject()
        .AddComponent<game::Tuto_TapToPlay>();
}

}  // namespace content
