/*
 * Builds a level's passers-by as object trees: a pool of walkers under one controller, and a lone
 * walker who carries a wallet. Both start from AddWalker and leave the skeleton, throw particle
 * and hand note to a deferred part, so a fresh walker is little more than a body with an animator
 * until that part runs. The prefab functions and the registration share names and builder
 * functions, so either way gives the same tree. The wallet dropper takes the walker's prefab as
 * its template, while the letters stand apart from all of this.
 */
#include "content/economy/PassersBy.h"

#include "content/economy/Board.h"
#include "content/story/HumanoidSkeleton.h"
#include "content/ui/Blocks.h"
#include "content/ui/UiElements.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/DeferredPart.h"
#include "engine/ui/Canvas.h"
#include "game/economy/BegHelperGirl.h"
#include "game/economy/BegHelperGirlController.h"
#include "game/economy/DroppedWallet.h"
#include "game/economy/LetterController.h"
#include "game/economy/WalletDropper.h"
#include "game/services/RewardedItem.h"

#include <array>
#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::HumanBone;
using engine::Transform;

constexpr const char* kHelperGirls = "Helper Girls";
constexpr const char* kWalletWalker = "Wallet Walker";
constexpr float kWalletBubbleHeight = 0.8f;
// Counts the ordinary passers-by only; the rich one comes on top, so the pool's root gets five
// walkers.
constexpr int kPassersBy = 4;
constexpr int kLooks = 3;

// Walking, and the throw that the trigger "Throw" plays once, whose event releases the note.
// Built once a process: every passer-by plays the same description.
std::shared_ptr<const engine::AnimatorController> PasserByController() {
    // Walk loops until the trigger is set, while Throw has no condition and goes back by its exit
    // time, so one trigger gives one throw. The release is timed within the throw, at 0.35 of its
    // 1.2 seconds, so kThrowRelease has to stay below kThrowLength.
    static const auto controller =
        std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
            .name = "HelperGirl",
            .parameters = {{"Happiness", engine::AnimatorParameterType::Float, 0.0f},
                           {"Throw", engine::AnimatorParameterType::Trigger, 0.0f}},
            .layers = {{.states = {
                            {.name = "Walk",
                             .loop = true,
                             .transitions = {{.destination = "Throw",
                                              .conditions = {{engine::AnimatorConditionMode::If,
                                                              "Throw", 0.0f}}}}},
                            {.name = "Throw",
                             .length = kThrowLength,
                             .transitions = {{.destination = "Walk", .hasExitTime = true}},
                             .events = {{kThrowRelease, "Throw"}}},
                        }}}});
    return controller;
}

// Each look of a passer-by its own coat; the rich one's are dark.
glm::vec4 PasserByColor(int look, bool rich) {
    static constexpr std::array<glm::vec4, 4> kCoats{{{0.85f, 0.3f, 0.5f, 1.0f},
                                                      {0.3f, 0.55f, 0.85f, 1.0f},
                                                      {0.75f, 0.7f, 0.25f, 1.0f},
                                                      {0.35f, 0.7f, 0.45f, 1.0f}}};
    // The modulo keeps the index inside the table whatever the look: 3 picks the last coat and 4
    // would wrap round to the first.
    const glm::vec4 coat = kCoats[static_cast<std::size_t>(look) % kCoats.size()];
    // Only the colour is darkened and alpha is put back to 1, or the coat would turn see-through.
    // Look 2 of a rich passer-by goes from 0.75, 0.7, 0.25 to 0.3, 0.28, 0.1.
    return rich ? glm::vec4(glm::vec3(coat) * 0.4f, 1.0f) : coat;
}

// The looks a walk picks one of.
void AddLooks(GameObject& body, game::BegHelperGirl& girl, bool rich) {
    for (int look = 1; look <= kLooks; ++look) {
        GameObject& shown = GameObject::Create("Look" + std::to_string(look), &body.transform());
        // The offset is half of the block's height of 1.7, which puts its underside at the body's
        // origin, on the street.
        AddBlock(shown, {0.5f, 1.7f, 0.35f}, PasserByColor(look, rich), {0.0f, 0.85f, 0.0f});
        girl.randomCharacters.emplace_back(&shown);
    }
}

void AddThrowParticle(GameObject& body, game::BegHelperGirl& girl) {
    auto& particle = GameObject::Create("ThrowParticle", &body.transform())
                         .AddComponent<engine::ParticleSystem>();
    particle.duration = 0.5f;
    particle.startLifetime = 0.5f;
    girl.throwParticle = &particle;
}

// The note in the left hand, shut until a walk shows it.
void AddNote(GameObject& body, game::BegHelperGirl& girl) {
    // The hand is a bone of the body's rig, so both deferred parts call AddHumanoidSkeleton before
    // this. Without a rig or a left hand the passer-by gets no note at all, and HoldNote is never
    // called.
    const auto* rig = body.GetComponent<engine::HumanoidRig>();
    Transform* hand = rig ? rig->Bone(HumanBone::LeftHand) : nullptr;
    if (!hand) return;
    GameObject& note = engine::Instantiate(NotePrefab(), hand);
    note.transform().SetLocalPosition({kNoteInHand, 0.0f, 0.0f});
    note.SetActive(false);
    girl.HoldNote(note.transform());
}

// The rich passer-by's offer over his head: paid, he throws his shower.
void AddRichOffer(game::BegHelperGirl& richMan) {
    GameObject& canvasObject = GameObject::Create("Canvas", &richMan.transform());
    canvasObject.transform().SetLocalPosition({0.0f, 2.3f, 0.0f});
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    engine::Button& button =
        AddButton(canvasObject.transform(), "Offer", {0, 0}, {1.2f, 0.5f}, "UI/Rewarded");
    auto& offer = button.gameObject().AddComponent<game::RewardedItem>();
    offer.rewardedButton = &button;
    offer.playScaleAnim = true;
    // The throw hangs on the offer's success and not on the button's click, so a tap alone doesn't
    // make him throw. The listener points at the rich man himself, under whom the offer sits.
    offer.onSuccessEvent.AddListener<&game::BegHelperGirl::ThrowMoney>(&richMan);
    canvasObject.SetActive(false);
}

// The base that both kinds of walker share. The position is set in world space, so a parent that
// stands elsewhere doesn't lift the walker off the street.
GameObject& AddWalker(Transform* parent, std::string name) {
    GameObject& body = GameObject::Create(std::move(name), parent);
    body.transform().SetPosition({0.0f, kStreetHeight, 0.0f});
    body.AddComponent<engine::Animator>().runtimeAnimatorController = PasserByController();
    return body;
}

// A passer-by of the pool is only its walker until it first comes, or until a frame after the
// scene's start: the rest is built then, before the passer-by's own hooks read it.
game::BegHelperGirl& AddPasserBy(Transform* parent, std::string name, bool rich) {
    GameObject& body = AddWalker(parent, std::move(name));
    // BegHelperGirl is added further down, after this part is registered, so the lambda can't
    // capture it and looks it up when it runs. The body is captured by reference because the part
    // belongs to it; the flag is copied, as this call has returned by then.
    engine::DeferredPart::Add(body, [&body, rich] {
        auto* girl = body.GetComponent<game::BegHelperGirl>();
        if (!girl) return;
        AddHumanoidSkeleton(body);
        AddLooks(body, *girl, rich);
        AddThrowParticle(body, *girl);
        if (rich) AddRichOffer(*girl);
        AddNote(body, *girl);
    });
    auto& girl = body.AddComponent<game::BegHelperGirl>();
    girl.isRewarded = rich;
    return girl;
}

// Fills the pool the controller draws from. The ordinary walkers go into availableGirls and the
// rich man into a field of his own, so code that goes through the list doesn't meet him. All of
// them are left inactive, and a walk has to begin by switching one on.
GameObject& BuildHelperGirls(Transform* parent) {
    GameObject& root = GameObject::Create(kHelperGirls, parent);
    auto& controller = root.AddComponent<game::BegHelperGirlController>();
    for (int i = 1; i <= kPassersBy; ++i) {
        game::BegHelperGirl& girl =
            AddPasserBy(&root.transform(), "HelperGirl" + std::to_string(i), false);
        controller.availableGirls.emplace_back(&girl);
        girl.gameObject().SetActive(false);
    }
    game::BegHelperGirl& richMan = AddPasserBy(&root.transform(), "RichMan", true);
    controller.richMan = &richMan;
    richMan.gameObject().SetActive(false);
    return root;
}

// The wallet in the walker's hand: its look and, once it lies on the pavement, the countdown
// bubble whose paid claim makes the walker throw a note.
void AddWallet(game::BegHelperGirl& walker) {
    GameObject& object = GameObject::Create("Wallet", &walker.transform());
    // The wallet is its own offer: it holds the rewarded button and the success event itself and
    // listens to that event, where the rich man has a separate RewardedItem on his button.
    auto& wallet = object.AddComponent<game::DroppedWallet>();
    wallet._modelWallet = &GameObject::Create("ModelWallet", &object.transform());
    wallet._modelGiftBox = &GameObject::Create("ModelGiftBox", &object.transform());

    GameObject& bubble = GameObject::Create("Canvas", &object.transform());
    bubble.transform().SetLocalPosition({0.0f, kWalletBubbleHeight, 0.0f});
    bubble.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::WorldSpace);
    wallet._canvas = &bubble.transform();
    auto& fill = AddElement(bubble.transform(), "Fill", {0, 0.35f}, {1.0f, 0.12f}, "UI/BarFill");
    // The bar only shows the time left, so it lets taps through.
    fill.raycastTarget = false;
    wallet._filledBar = &fill;
    engine::Button& claim =
        AddButton(bubble.transform(), "ClaimButton", {0, 0}, {1.0f, 0.5f}, "UI/Rewarded");
    wallet.rewardedButton = &claim;
    wallet.playScaleAnim = true;
    wallet.onSuccessEvent.AddListener<&game::DroppedWallet::OnClickedClaim>(&wallet);
}

// The wallet's walker is switched on and off while the scene starts, which picks one of its
// looks: its skeleton, throw particle and note wait for their frame or the first walk (the
// walker asks).
GameObject& BuildWalletWalker(Transform* parent) {
    GameObject& body = AddWalker(parent, kWalletWalker);
    // Wait keeps an activation from building this part at once, which is what the first activation
    // does for a passer-by of the pool.
    engine::DeferredPart::Add(
        body,
        [&body] {
            auto* girl = body.GetComponent<game::BegHelperGirl>();
            if (!girl) return;
            AddHumanoidSkeleton(body);
            AddThrowParticle(body, *girl);
            AddNote(body, *girl);
        },
        engine::DeferredPart::OnActivation::Wait);
    auto& walker = body.AddComponent<game::BegHelperGirl>();
    // The looks are added at once and not in the deferred part, or the activation during the
    // scene's start would find none to pick from.
    AddLooks(body, walker, false);
    AddWallet(walker);
    return body;
}

}  // namespace

engine::Prefab HelperGirlsPrefab() {
    return engine::Prefab(kHelperGirls, BuildHelperGirls);
}

engine::Prefab WalletWalkerPrefab() {
    return engine::Prefab(kWalletWalker, BuildWalletWalker);
}

void RegisterPassersByResources() {
    engine::Resources::Register(kHelperGirls, BuildHelperGirls);
    engine::Resources::Register(kWalletWalker, BuildWalletWalker);
}

void AddPassersByToLevel() {
    engine::Instantiate(HelperGirlsPrefab());
}

game::LetterController& AddLetters(bool hasLetter) {
    auto& letters = GameObject::Create("LetterController").AddComponent<game::LetterController>();
    letters.HasLetter = hasLetter;
    // The field takes a layer mask, so the layer's number becomes a single set bit: layer 5 would
    // give 32.
    letters._gridCamera = 1 << kLetterLayer;
    return letters;
}

game::WalletDropper& AddWalletDropper(std::span<const glm::vec3> path, int triggerIndex) {
    GameObject& object = GameObject::Create("WalletDropper");
    // The points become child objects in the order of the span, named from Waypoint1 on, and are
    // made before the WalletDropper is added to their parent. The span is read only here, so the
    // caller's points needn't outlive the call. An empty path gives no waypoints, and the trigger
    // index is passed on as it is, so the caller has to keep it fitting the path.
    for (std::size_t i = 0; i < path.size(); ++i)
        GameObject::Create("Waypoint" + std::to_string(i + 1), &object.transform())
            .transform()
            .SetPosition(path[i]);
    auto& dropper = object.AddComponent<game::WalletDropper>();
    dropper._triggerIndex = triggerIndex;
    dropper._walletDropperTemplate = WalletWalkerPrefab();
    return dropper;
}

}  // namespace content
