/*
 * Builds the HUD of a level, the smaller one of the meta house and the beg cameras, and wires the
 * game's controllers to them through pointers and listeners. Counters and bars go on the "GameHud"
 * canvas; pop-ups and result screens go on "OffersCanvas", which is sorted above it. Pop-ups start
 * inactive, and several get their contents from deferred parts, which hold a Ref to their
 * controller and test it before use. The bursts load icons by the names that RegisterHudResources
 * registers, so that call comes first.
 */
#include "content/shell/Hud.h"

#include "content/economy/MarketPanels.h"
#include "content/meta/QuestPanel.h"
#include "content/ui/UiElements.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/input/WalkInput.h"
#include "engine/scene/DeferredPart.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/economy/AutoBegPopUp.h"
#include "game/economy/AutoBegTextSetter.h"
#include "game/economy/BegBar.h"
#include "game/economy/BegCamera.h"
#include "game/economy/BegLevelAdvText.h"
#include "game/economy/BeggingPopUp.h"
#include "game/economy/InGameMarket.h"
#include "game/economy/LevelBar.h"
#include "game/hud/ExpUITracker.h"
#include "game/hud/OtherUI.h"
#include "game/hud/ScreenSpaceCharacterBoneTracker.h"
#include "game/hud/SuccessUI.h"
#include "game/services/RewardedItem.h"
#include "game/shell/ChapterCompletedPanel.h"
#include "game/shell/DollarUIAnim.h"
#include "game/shell/EnergyUIAnim.h"
#include "game/shell/HudCounters.h"

#include <functional>
#include <string>
#include <utility>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// These names are used both to register the prefabs and to load them, so the two sides can't drift
// apart.
constexpr const char* kDiamondIcon = "UI/FlyingDiamond";
constexpr const char* kEnergyIcon = "UI/FlyingEnergy";
constexpr const char* kExpLabel = "UI/ExpLabel";
constexpr glm::vec2 kIconSize{72, 72};
constexpr glm::vec2 kExpLabelSize{160, 60};

GameObject& BuildIcon(Transform* parent, const char* name, const char* sprite) {
    return AddElement(*parent, name, {0, 0}, kIconSize, sprite).gameObject();
}

GameObject& BuildExpLabel(Transform* parent) {
    return AddText(*parent, "ExpLabel", {0, 0}, kExpLabelSize, "+exp").gameObject();
}

void AddDiamonds(Transform& hud) {
    auto& icon = AddElement(hud, "DiamondIcon", {240, 1830}, kIconSize, "UI/Diamond");
    auto& count = AddText(hud, "DiamondText", {360, 1830}, {160, 80}, "0");
    count.gameObject().AddComponent<game::MoneyText>();
    auto& burst = AddStretched(hud, "DiamondBurst").gameObject().AddComponent<game::DollarUIAnim>();
    burst.uiIcon = engine::Resources::Load(kDiamondIcon);
    // The target is the counter's own icon, so moving the icon moves the end of the burst with it.
    burst.uiIconTarget = &icon.transform();
    burst.beginScale = 1.2f;
}

GameObject& AddEnergy(Transform& hud) {
    auto& icon = AddElement(hud, "EnergyIcon", {500, 1830}, kIconSize, "UI/Energy");
    auto& number = AddText(hud, "EnergyNumber", {600, 1830}, {120, 80}, "0");
    // The counter sits on the icon and is given the number's label, unlike the diamonds, whose
    // MoneyText sits on the label itself. The number is a child of the HUD, so deactivating the
    // returned icon object stops the counter but leaves the number on screen.
    auto& counter = icon.gameObject().AddComponent<game::EnergyText>();
    counter.moneyText = &number;
    counter.energyIcon = &icon;
    auto& burst = AddStretched(hud, "EnergyBurst").gameObject().AddComponent<game::EnergyUIAnim>();
    burst.uiIcon = engine::Resources::Load(kEnergyIcon);
    burst.uiIconTarget = &icon.transform();
    burst.beginScale = 1.2f;
    return icon.gameObject();
}

// The "+exp" labels at the character's head, which end at the experience bar.
void AddExpLabels(Transform& hud) {
    Transform& labels = AddStretched(hud, "ExpLabels").transform();
    auto& tracker = labels.gameObject().AddComponent<game::ExpUITracker>();
    GameObject& end = BuildExpLabel(&labels);
    // The builder places the label at {0, 0}; this moves it to the experience bar's height, just
    // inside the bar's left end at x 540 - 250 = 290.
    end.GetComponent<engine::UIRect>()->SetAnchoredPosition({300, 1650});
    // The copies come from the same builder and are called "ExpLabel", so the end marker gets a
    // name that tells it apart from them.
    end.SetName("ExpLabelEnd");
    end.SetActive(false);
    tracker.expObject = &end;
    tracker.expObjectCopy = engine::Resources::Load(kExpLabel);
    tracker.worldOffset = {0.0f, 0.3f, 0.0f};
}

void AddExperienceBar(Transform& hud) {
    auto& level = AddText(hud, "HudLevelText", {540, 1740}, {300, 80}, "");
    level.gameObject().AddComponent<game::LevelText>();

    auto& rank = AddText(hud, "CharacterLevelText", {160, 1650}, {240, 70}, "");
    rank.gameObject().AddComponent<game::CharacterLevelUI>()._levelText = &rank;
    // On a level-up the badge pops out over the character's chest.
    rank.gameObject().AddComponent<game::ScreenSpaceCharacterBoneTracker>().worldOffset = {
        0.0f, 0.35f, 0.0f};

    auto& back = AddElement(hud, "ExpBar", {540, 1650}, {500, 50}, "UI/BarBack");
    Transform& bar = back.transform();
    auto& levelBar = back.gameObject().AddComponent<game::LevelBar>();
    // Positions inside the bar count from its corner: a 500 by 50 fill centred on {250, 25} covers
    // the bar exactly.
    levelBar.fillMask = &AddElement(bar, "ExpBarFill", {250, 25}, {500, 50}, "UI/BarFill");
    levelBar.progressText = &AddText(bar, "ExpBarProgress", {250, 25}, {300, 50}, "");
    // The two points mark the ends of the bar at x 0 and 500, and the marker starts on the lower
    // one. A change of the bar's width has to be carried over to the fill and the upper point.
    levelBar.minPoint = &AddElement(bar, "ExpBarMin", {0, 25}, {2, 2}, "").transform();
    levelBar.maxPoint = &AddElement(bar, "ExpBarMax", {500, 25}, {2, 2}, "").transform();
    levelBar.expUI =
        &AddElement(bar, "ExpBarMarker", {0, 25}, {40, 60}, "UI/BarMarker").transform();
    // A child of the HUD and not of the bar: it starts at x 800, just right of the bar's end at
    // 790.
    levelBar.dayText = &AddText(hud, "DayText", {900, 1650}, {200, 70}, "");
}

// A hidden pop-up's window with its rewarded button and the decline button.
struct Offer {
    // Plain pointers that own nothing; the objects belong to the scene.
    game::RewardedItem* claim;
    engine::Button* loseIt;
    Transform* window;
};

// A hidden pop-up: its root carries its canvas group.
engine::CanvasGroup& AddOfferRoot(Transform& canvas, std::string name) {
    GameObject& object = AddStretched(canvas, std::move(name)).gameObject();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    // Transparent, closed to touches and inactive: whoever shows the pop-up has to lift all three.
    // Callers reach the root object through the returned group.
    group.SetAlpha(0.0f);
    group.blocksRaycasts = false;
    object.SetActive(false);
    return group;
}

// Positions are inside the 800 by 700 window, so x 400 is its middle. The title spans y 500 to 620
// and the claim button 190 to 330, which leaves the band from 330 to 500 free for what an offer
// adds itself.
Offer AddOfferWindow(GameObject& offer, std::string title) {
    Transform& window =
        AddElement(offer.transform(), "Window", {540, 1000}, {800, 700}, "UI/Panel").transform();
    AddText(window, "Title", {400, 560}, {700, 120}, std::move(title));
    engine::Button& claim = AddButton(window, "ClaimButton", {400, 260}, {420, 140}, "UI/Button");
    // Claim handlers are added to this component's onSuccessEvent and not to the button's onClick,
    // so the reward hangs on the success event and not directly on the tap.
    auto& rewarded = claim.gameObject().AddComponent<game::RewardedItem>();
    rewarded.rewardedButton = &claim;
    engine::Button& loseIt = AddButton(window, "LoseItButton", {400, 90}, {300, 90}, "UI/Close");
    return {&rewarded, &loseIt, &window};
}

// A pop-up whose window is built when it first shows or in a frame after the scene's start; fill
// then wires what its controller reads of the window.
engine::CanvasGroup& AddOffer(Transform& canvas, std::string name, std::string title,
                              std::function<void(const Offer&)> fill) {
    engine::CanvasGroup& group = AddOfferRoot(canvas, std::move(name));
    GameObject& object = group.gameObject();
    // The lambda keeps a reference to the pop-up's root, which is the object the part is attached
    // to. It moves the title out when it runs, which is why it is mutable and good for one run
    // only.
    engine::DeferredPart::Add(
        object, [&object, title = std::move(title), fill = std::move(fill)]() mutable {
            // The Offer is a temporary that dies after this call: fill may copy its pointers but
            // must not keep a reference to it.
            fill(AddOfferWindow(object, std::move(title)));
        });
    // The window doesn't exist yet at this point, so callers can set up only the root; anything
    // that touches the buttons belongs in fill.
    return group;
}

// Built with the scene: its claim and decline buttons are the first of their names.
void AddBegLevelOffer(Transform& canvas, engine::CanvasGroup& hud) {
    engine::CanvasGroup& group = AddOfferRoot(canvas, "NewBeggingPopUp");
    const Offer offer = AddOfferWindow(group.gameObject(), "NEW BEGGING!");
    // The controller goes on the canvas because the pop-up's root starts inactive.
    auto& popUp = canvas.gameObject().AddComponent<game::BeggingPopUp>();
    popUp.inGameCanvasGroup = &hud;
    popUp.beggingPopUp = &group.gameObject();
    // The decline button has a group of its own inside the pop-up's, so it can stay hidden while
    // the rest shows and be revealed separately. Until then it takes no touches either.
    auto& loseItGroup = offer.loseIt->gameObject().AddComponent<engine::CanvasGroup>();
    loseItGroup.SetAlpha(0.0f);
    loseItGroup.blocksRaycasts = false;
    popUp.loseItButton = &loseItGroup;
    popUp.claimButton = &offer.claim->transform();
    // What the offered beg level is worth.
    auto& worth = AddText(*offer.window, "BegLevelAdvText", {400, 420}, {700, 100}, "")
                      .gameObject()
                      .AddComponent<game::BegLevelAdvText>();
    worth.prefix = "BEGGING +";
    worth.suffix = "%";
    worth.percentMultiplier = 10.0f;
    worth.begLevelOffset = 1;
    // Plain pointers do here: the controller sits on the canvas that also holds these buttons, and
    // the window is built at once.
    offer.claim->onSuccessEvent.AddListener<&game::BeggingPopUp::ClaimNewBegging>(&popUp);
    offer.loseIt->onClick.AddListener<&game::BeggingPopUp::LoseIt>(&popUp);
}

void AddAutoBegOffer(Transform& canvas, Transform& hud) {
    auto& popUp = canvas.gameObject().AddComponent<game::AutoBegPopUp>();
    // The window is built in a later frame, when the controller may be gone, so the lambda keeps a
    // Ref and not the local reference.
    engine::Ref<game::AutoBegPopUp> owner(&popUp);
    engine::CanvasGroup& group =
        AddOffer(canvas, "AutoBegPopUp", "AUTO BEG", [owner](const Offer& offer) {
            // The caption doesn't need the controller, so it is added before the check; without an
            // owner only the listeners are left out.
            auto& caption = offer.claim->gameObject().AddComponent<game::AutoBegTextSetter>();
            caption.text = &AddText(offer.claim->transform(), "Caption", {210, 70}, {400, 130}, "");
            if (!owner) return;
            offer.claim->onSuccessEvent.AddListener<&game::AutoBegPopUp::OnAdSuccess>(owner.Get());
            // The typed pointer picks the LoseIt that takes no arguments, and it is constexpr
            // because it serves as a template argument.
            constexpr void (game::AutoBegPopUp::*decline)() = &game::AutoBegPopUp::LoseIt;
            offer.loseIt->onClick.AddListener<decline>(owner.Get());
        });
    popUp.popUp = &group.gameObject();
    // The timer is a child of the HUD and not of the pop-up, so it can show after the pop-up has
    // closed. Its ring and the fill inside share size and centre, so the fill lies exactly over
    // the ring.
    GameObject& timer =
        AddElement(hud, "AutoBegTimer", {540, 1250}, {160, 160}, "UI/Ring").gameObject();
    popUp.autoBegFillImg = &AddElement(timer.transform(), "Fill", {80, 80}, {160, 160}, "UI/Ring");
    timer.SetActive(false);
}

void AddBegBar(Transform& hud) {
    auto& back = AddElement(hud, "BegBar", {540, 420}, {600, 60}, "UI/BarBack");
    auto& group = back.gameObject().AddComponent<engine::CanvasGroup>();
    // The bar is hidden by its group alone; the object stays active, and with it the BegBar
    // component on it.
    group.SetAlpha(0.0f);
    group.blocksRaycasts = false;
    auto& bar = back.gameObject().AddComponent<game::BegBar>();
    bar.fillImg = &AddElement(back.transform(), "BegBarFill", {300, 30}, {600, 60}, "UI/BarFill");
    // All captions share one spot above the bar, from y 70 to 150 over its 60 units of height, so
    // no more than one should be active at a time.
    auto caption = [&](std::string name, std::string shown) {
        GameObject& text =
            AddText(back.transform(), std::move(name), {300, 110}, {600, 80}, std::move(shown))
                .gameObject();
        text.SetActive(false);
        return &text;
    };
    bar.maxText = caption("MaxText", "MAX!");
    bar.tryHarderText = caption("TryHarderText", "TRY HARDER!");
    bar.tapToBegText = caption("TapToBegText", "TAP TO BEG");
}

// One beg camera behind the begging spot; flags pick its mode.
game::BegCamera& AddBegCamera(std::string name, float distance, float fov, float shake) {
    GameObject& object = GameObject::Create(std::move(name));
    auto& vCam = object.AddComponent<engine::VirtualCamera>();
    // The beg cameras all start at the same priority, so none of them is preferred over another
    // until something raises it.
    vCam.priority = 0;
    vCam.framing.enabled = true;
    vCam.framing.cameraDistance = distance;
    vCam.framing.screenY = 0.6f;
    vCam.lens.fieldOfView = fov;
    vCam.noise.amplitudeGain = shake;
    return object.AddComponent<game::BegCamera>();
}

void AddEnergyPanel(Transform& canvas, game::OtherUI& hub) {
    engine::Ref<game::OtherUI> owner(&hub);
    engine::CanvasGroup& group =
        AddOffer(canvas, "OutOfEnergyPanel", "OUT OF ENERGY", [owner](const Offer& offer) {
            // At y 340 to 460 the button fits the free band between the claim button and the
            // title.
            engine::Button& energyGame =
                AddButton(*offer.window, "EnergyGameButton", {400, 400}, {420, 120}, "UI/Button");
            if (!owner) return;
            offer.claim->onSuccessEvent.AddListener<&game::OtherUI::EarnEnergyWithAd>(owner.Get());
            // A lambda is needed because HideEnergyPanel takes an argument. It tests the Ref
            // again, since the tap can come long after the window was built.
            offer.loseIt->onClick.AddListener([owner] {
                if (owner) owner->HideEnergyPanel(true);
            });
            energyGame.onClick.AddListener<&game::OtherUI::EarnEnergyWithGame>(owner.Get());
        });
    hub.outOfEnergyPanel = &group.gameObject();
}

// The banner's pieces are built when the level ends, or in a frame after the scene's start.
void AddLevelEndPanel(Transform& canvas, game::OtherUI& hub) {
    GameObject& panel = AddStretched(canvas, "LevelEndDiamondPanel").gameObject();
    panel.SetActive(false);
    engine::DeferredPart::Add(panel, [&panel, owner = engine::Ref<game::OtherUI>(&hub)] {
        // The banner component is added after this part is registered, so it is looked up when the
        // part runs and not captured.
        auto* banner = panel.GetComponent<game::ChapterCompletedPanel>();
        if (!banner) return;
        Transform& t = panel.transform();
        banner->bg1 = &AddElement(t, "Bg1", {540, 1100}, {1080, 160}, "UI/Panel");
        banner->bg2 = &AddElement(t, "Bg2", {540, 940}, {1080, 160}, "UI/Panel");
        banner->text = &AddText(t, "Title", {540, 1100}, {900, 140}, "CHAPTER COMPLETED");
        banner->shine = &AddElement(t, "Shine", {540, 760}, {500, 500}, "UI/Ring");
        auto& reward = AddStretched(t, "DiamondReward");
        banner->diamondReward = &reward.gameObject().AddComponent<engine::CanvasGroup>();
        banner->rewardText = &AddText(reward.transform(), "RewardText", {540, 760}, {400, 120}, "");
        // The hub and the banner share one reward label: what either writes there replaces the
        // other's text. The banner is filled even when the hub is gone.
        if (owner) owner->diamondText = banner->rewardText;
    });
    panel.AddComponent<game::ChapterCompletedPanel>();
    hub.levelEndDiamondPanel = &panel;
}

// A hidden full-screen result screen that fades in. Its title, and what fill adds, are built
// when it first shows or in a frame after the scene's start.
GameObject& AddResultScreen(Transform& parent, std::string name, std::string title,
                            std::function<void(Transform&)> fill = {}) {
    GameObject& screen = AddStretched(parent, std::move(name)).gameObject();
    auto& group = screen.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.blocksRaycasts = false;
    screen.SetActive(false);
    engine::DeferredPart::Add(
        screen, [&screen, title = std::move(title), fill = std::move(fill)]() mutable {
            AddText(screen.transform(), "Title", {540, 1400}, {800, 140}, std::move(title));
            // The fail screen passes no fill, and calling an empty std::function would throw.
            if (fill) fill(screen.transform());
        });
    return screen;
}

void AddSuccessScreen(Transform& canvas, GameObject& hud, GameObject& adSafety) {
    // The SuccessUI sits on a root that stays active, while the two screens under it start
    // inactive and are switched by themselves.
    GameObject& root = AddStretched(canvas, "SuccessUI").gameObject();
    auto& success = root.AddComponent<game::SuccessUI>();
    success.successObj = &AddResultScreen(
        root.transform(), "SuccessScreen", "LEVEL COMPLETED",
        [owner = engine::Ref<game::SuccessUI>(&success)](Transform& screen) {
            // The label and the button are made before the owner check, so the screen has its full
            // look even without a controller to serve them.
            auto& multiplier = AddText(screen, "Multiplier", {540, 1200}, {300, 100}, "");
            engine::Button& next = AddButton(screen, "NextLevelButton", {540, 500}, {420, 140});
            if (!owner) return;
            owner->multiplierText = &multiplier;
            next.onClick.AddListener<&game::SuccessUI::NextLevel>(owner.Get());
        });
    success.failObj = &AddResultScreen(root.transform(), "FailScreen", "LEVEL FAILED");
    success.inGameUI = &hud;
    success.adSafety = &adSafety;
    // The guard is made earlier, without its button, because the button's listener needs the
    // SuccessUI that exists only now.
    AddButton(adSafety.transform(), "ResumeButton", {540, 960}, {420, 140})
        .onClick.AddListener<&game::SuccessUI::AdResume>(&success);
    // Placed under the root and not under a result screen, so the floating texts don't depend on
    // either screen being active.
    GameObject::Create("ParentOfFloatingTexts", &root.transform());
}

// The guard over a game an advertisement left paused: it covers the pop-ups and panels and
// takes every touch but its resume button's. Hidden until the success screen shows it.
GameObject& AddAdSafety(Transform& canvas) {
    GameObject& guard = AddStretched(canvas, "AdSafety").gameObject();
    guard.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
    guard.SetActive(false);
    return guard;
}

}  // namespace

void AddBegCameras() {
    // This one sets neither flag and is the only one that shakes; the other two choose their mode
    // through a flag.
    AddBegCamera("BegCamera", 7.0f, 55.0f, 2.0f);
    AddBegCamera("NewBeggingCamera", 4.0f, 45.0f, 0.0f).useAsNewWayOfBeggingCamera = true;
    AddBegCamera("StatWindowCamera", 5.0f, 50.0f, 0.0f).useAsStatWindowCamera = true;
}

void RegisterHudResources() {
    static constexpr const char* kSprites[] = {"UI/Diamond", "UI/Energy",    "UI/BarBack",
                                               "UI/BarFill", "UI/BarMarker", "UI/Ring"};
    RegisterSprites(kSprites);
    // A registered builder gets only the parent, so the lambdas fix the name and the sprite.
    // BuildExpLabel already has that form and is registered as it is. The flying icons use the
    // same sprites as the counters they fly to.
    engine::Resources::Register(kDiamondIcon, [](Transform* parent) -> GameObject& {
        return BuildIcon(parent, "FlyingDiamond", "UI/Diamond");
    });
    engine::Resources::Register(kEnergyIcon, [](Transform* parent) -> GameObject& {
        return BuildIcon(parent, "FlyingEnergy", "UI/Energy");
    });
    engine::Resources::Register(kExpLabel, BuildExpLabel);
}

void AddMetaHouseHud(engine::WalkInput& walking) {
    auto& canvas = GameObject::Create("GameHud").AddComponent<engine::Canvas>();
    Transform& hud = canvas.transform();
    AddDiamonds(hud);
    auto& pad = AddElement(hud, "Joystick", {540, 380}, {520, 520}, "UI/Ring");
    auto& knob = AddElement(pad.transform(), "Handle", {260, 260}, {160, 160}, "UI/Ring");
    // The knob lies over the middle of the pad; if it took touches, those that start there
    // wouldn't reach the joystick, which sits on the pad.
    knob.raycastTarget = false;
    auto& stick = pad.gameObject().AddComponent<engine::OnScreenJoystick>();
    stick.target = &walking;
    stick.handle = &knob.transform();
    stick.radius = 200.0f;
    pad.gameObject().SetActive(false);

    auto& over = GameObject::Create("OffersCanvas").AddComponent<engine::Canvas>();
    over.sortingOrder = 2;
    GameObject& adSafety = AddAdSafety(over.transform());
    AddMarketPanels(over.transform(), hud);
    // This HUD has no canvas group, so the quest panel gets null in its place.
    AddQuestPanel(over.transform(), hud, nullptr);
    AddSuccessScreen(over.transform(), canvas.gameObject(), adSafety);
    // AddSuccessScreen doesn't return its controller, so it is looked up in the scene; this counts
    // on there being a single SuccessUI.
    if (auto* success = engine::FindObjectOfType<game::SuccessUI>(true))
        success->joystick = &pad.gameObject();
}

void AddHud(engine::Button& statsButton) {
    auto& canvas = GameObject::Create("GameHud").AddComponent<engine::Canvas>();
    // One group over the whole HUD lets the beg offer, the hub and the quest panel fade or block
    // all of it at once.
    auto& hudGroup = canvas.gameObject().AddComponent<engine::CanvasGroup>();
    Transform& hud = canvas.transform();
    AddDiamonds(hud);
    GameObject& energy = AddEnergy(hud);
    AddExperienceBar(hud);
    AddExpLabels(hud);
    AddBegBar(hud);

    // Over the HUD and the stats button.
    auto& offers = GameObject::Create("OffersCanvas").AddComponent<engine::Canvas>();
    offers.sortingOrder = 2;
    // Made before the success screen, which adds the resume button to it and keeps a pointer to
    // it.
    GameObject& adSafety = AddAdSafety(offers.transform());
    AddBegLevelOffer(offers.transform(), hudGroup);
    AddAutoBegOffer(offers.transform(), hud);

    auto& hub = offers.gameObject().AddComponent<game::OtherUI>();
    hub.inGameCanvasGroup = &hudGroup;
    hub.energyUI = &energy;
    hub.statsButton = &statsButton;
    // The hint is optional: without a child of that name the hub's field is left as it was.
    if (Transform* hint = statsButton.transform().Find("StatsButtonHint"))
        hub.statOpenerTutorial = &hint->gameObject();
    for (game::InGameMarket* market : AddMarketPanels(offers.transform(), hud))
        hub.inGameMarkets.push_back(market);
    AddQuestPanel(offers.transform(), hud, &hudGroup);
    // Searched for by name after the quest panel is built. If no paddle is found, the hub's two
    // achievement fields stay unset, so a renamed paddle drops them without an error.
    if (Transform* tab = hud.Find("QuestPaddle")) {
        hub.achievementsCanvasGroup = tab->gameObject().GetComponent<engine::CanvasGroup>();
        hub.achievementsButton =
            tab->Find("QuestButton")->gameObject().GetComponent<engine::Button>();
    }
    // Both panels write to the hub, now and from their deferred parts, so the hub has to exist
    // before them.
    AddEnergyPanel(offers.transform(), hub);
    AddLevelEndPanel(offers.transform(), hub);
    AddSuccessScreen(offers.transform(), canvas.gameObject(), adSafety);
}

}  // namespace content
