/*
 * Sets up three separate parts of the story scene: the blob shadow, the random faces with the
 * emojis, and the people in the queue. Each function creates objects, adds the game's components
 * and fills in their values, and those components do the work afterwards. State and parameter
 * names are plain strings shared between the queue's controller and the values set on each person,
 * so they have to be changed together.
 */
#include "content/story/StoryScripts.h"

#include "content/economy/Board.h"
#include "content/story/StoryCards.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Projector.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/Resources.h"
#include "game/framework/FastShadow.h"
#include "game/story/EmojiManager.h"
#include "game/story/RandomAnimationStart.h"
#include "game/story/RandomExpressionHandler.h"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr int kUiLayer = 5;
constexpr float kQueueStateSeconds = 3.0f;

// Describes three looping idle states and a clap. The Clap trigger leads from any state to the
// clap, which returns to Idle by exit time, whichever idle was playing before. No transition joins
// the idle states, so a person stays in the one it was started in until it claps.
std::shared_ptr<const engine::AnimatorController> QueueController() {
    using engine::AnimatorConditionMode;
    auto idle = [](std::string name) {
        return engine::AnimatorStateDescription{
            .name = std::move(name), .length = kQueueStateSeconds, .loop = true};
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Queue";
    // No transition here tests Impatience; it is declared for the random value that AddQueue asks
    // for by this name.
    controller->parameters = {{"Impatience", engine::AnimatorParameterType::Float},
                              {"Clap", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorLayerDescription layer;
    layer.states = {idle("Idle"),
                    idle("LookAround"),
                    idle("CheckWatch"),
                    {.name = "Clap",
                     .length = 2.0f,
                     .transitions = {{.destination = "Idle", .hasExitTime = true}}}};
    layer.anyStateTransitions = {
        {.destination = "Clap", .conditions = {{AnimatorConditionMode::If, "Clap", 0.0f}}}};
    controller->layers.push_back(std::move(layer));
    return controller;
}

// One short burst per emoji, named after it.
engine::Prefab EmojiPrefab(game::WhichEmoji emoji) {
    const std::string name(engine::EnumName(emoji));
    // The name is captured by value because the builder is stored in the prefab and runs after
    // this function has returned.
    return engine::Prefab("Emoji/" + name, [name](Transform* parent) -> GameObject& {
        GameObject& effect = GameObject::Create(name, parent);
        auto& particles = effect.AddComponent<engine::ParticleSystem>();
        // The burst starts by itself, so whoever makes a copy need not play it.
        particles.playOnAwake = true;
        particles.duration = 1.0f;
        particles.startLifetime = 1.0f;
        return effect;
    });
}

}  // namespace

void AddBlobShadow() {
    GameObject& object = GameObject::Create("FastShadow");
    object.AddComponent<engine::Camera>();
    object.AddComponent<engine::Projector>();
    auto& shadow = object.AddComponent<game::FastShadow>();
    // Both masks hold one bit per layer: the casters are layer 0 alone, while the ignored
    // receivers combine several, such as 1 << 5 = 32 for the UI and 1 << 13 = 8192 for the cards.
    shadow.LayerCaster = 1 << 0;
    shadow.LayerIgnoreReceiver =
        (1 << kMoneyLayer) | (1 << kGridLayer) | (1 << kCardLayer) | (1 << kUiLayer);
    shadow.Size = {256.0f, 256.0f};
    shadow.FalloffTex = std::make_shared<engine::Texture>();
    shadow.FalloffTex->name = "ShadowFalloff";
}

void AddExpressions(Transform& parent, Transform& player, Transform& bouncer) {
    GameObject::Create("RandomExpressionHandler", &parent)
        .AddComponent<game::RandomExpressionHandler>();
    auto& emojis = GameObject::Create("EmojiManager", &parent).AddComponent<game::EmojiManager>();
    // Prefabs are added in the order EnumValues gives, so a new emoji in the enum gets its effect
    // without a change here.
    for (game::WhichEmoji emoji : engine::EnumValues<game::WhichEmoji>())
        emojis._particles.push_back(EmojiPrefab(emoji));
    emojis._mainCharacter = &player;
    emojis._restourantBodyGuard = &bouncer;
}

void AddQueue(Transform& parent, std::span<const glm::vec3> places) {
    // One controller is shared by the whole queue; each person has an Animator of its own.
    const auto controller = QueueController();
    int number = 1;
    for (const glm::vec3& place : places) {
        GameObject& person = GameObject::Create("QueuePerson" + std::to_string(number++), &parent);
        // Set after parenting and in world space, so the places do not shift with the parent's
        // position.
        person.transform().SetPosition(place);
        person.AddComponent<engine::Animator>().runtimeAnimatorController = controller;
        auto& start = person.AddComponent<game::RandomAnimationStart>();
        // These must be state names from QueueController. Clap is left out, so nobody starts in
        // the middle of a clap.
        start.beginAnims = {"Idle", "LookAround", "CheckWatch"};
        start.randomFloats = {"Impatience"};
    }
}

}  // namespace content
