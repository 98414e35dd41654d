/*
 * Tests of the car and house repairs build their scene here and inspect the result through a few
 * helpers. BuildRepairScene must run first, because it fills the pointers that the tests and
 * ShotAt use. The static helpers work on any component's subtree: they look a piece up by name,
 * then report whether it is shown or how far its first blend shape is applied. ShotAt tells
 * whether the close-up camera is framing a given piece.
 */
#pragma once

#include "content/story/RepairProps.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/shell/CustomCamera.h"
#include "game/shell/SceneCamera.h"
#include "game/story/CarProgressManager.h"
#include "game/story/HouseProgressManager.h"
#include "game/story/StoryBase.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace story_tests {

// A level scene's camera rig (the scene camera with its brain, the close-up camera), a chapter
// whose level time runs, and the car and the house from the content, past the chapter's first
// 0.1 s in which the close-up ignores requests.
class RepairSceneFixture : public testing_support::EngineFixture {
public:
    void BuildRepairScene() {
        Build([&] {
            auto& main = CreateObject("Main Camera");
            main.tag = "MainCamera";
            main.transform().SetPosition({0.0f, 2.0f, -8.0f});
            sceneCamera = &main.AddComponent<engine::Camera>();
            sceneCamera->fieldOfView = 60.0f;
            main.AddComponent<game::SceneCamera>();
            content::AddSceneCameraBrain();
            // This camera shares the main camera's position and gives the brain a view to show
            // while the close-up waits at priority 0.
            auto& wide = CreateObject("Wide").AddComponent<engine::VirtualCamera>();
            wide.transform().SetPosition({0.0f, 2.0f, -8.0f});
            auto& closeUp = CreateObject("CloseUp");
            closeCamera = &closeUp.AddComponent<engine::VirtualCamera>();
            closeCamera->priority = 0;
            closeUp.AddComponent<game::CustomCameraFunctions>();
            CreateObject("Chapter").AddComponent<game::StoryBase>();
            car = &content::BuildRepairCar(nullptr, {6.0f, 0.0f, 6.0f});
            house = &content::BuildHouseExterior(nullptr, {-6.0f, 0.0f, 8.0f});
            room = &content::BuildHouseInterior(nullptr, {0.0f, 0.0f, 20.0f});
        });
        RunFor(0.2f);
    }

    // The piece of that name anywhere under root.
    static engine::GameObject* Child(const engine::Component& root, const std::string& name) {
        return Find(root.transform(), name);
    }
    // The search is depth first: a child is compared before its own descendants, and its whole
    // subtree before the next sibling. Where names repeat, the first in that order wins. The root
    // itself is not compared, and null means no match.
    static engine::GameObject* Find(const engine::Transform& t, const std::string& name) {
        for (int i = 0; i < t.childCount(); ++i) {
            engine::Transform& child = *t.GetChild(i);
            if (child.gameObject().name() == name) return &child.gameObject();
            if (engine::GameObject* found = Find(child, name)) return found;
        }
        return nullptr;
    }
    // The path is compared as one whole name, so "A/B" does not descend from A to B. A missing
    // piece and a hidden one both give false, and a piece under an inactive parent counts as
    // hidden.
    static bool Shown(const engine::Component& root, const std::string& path) {
        engine::GameObject* object = Child(root, path);
        return object && object->activeInHierarchy();
    }
    // The piece must exist and carry a skinned mesh with at least one blend shape, as nothing is
    // checked for null on the way.
    static float Weight(const engine::Component& root, const std::string& path) {
        return Child(root, path)
            ->GetComponent<engine::SkinnedMeshRenderer>()
            ->GetBlendShapeWeight(0);
    }
    // The close-up is live and aims at that object with that offset.
    bool ShotAt(const engine::GameObject* target, glm::vec3 offset) const {
        // A null target gives false, so the result of Child can be passed in directly. The offset
        // is compared exactly, so it must be given with the same float values as the shot uses.
        return closeCamera->IsLive() && target &&
               closeCamera->lookAt.Get() == &target->transform() &&
               closeCamera->composer.trackedObjectOffset == offset;
    }

    // All of these are null until BuildRepairScene has run. They only point at objects of the
    // scene.
    engine::Camera* sceneCamera = nullptr;
    engine::VirtualCamera* closeCamera = nullptr;
    game::CarProgressManager* car = nullptr;
    game::HouseProgressManager* house = nullptr;
    game::HouseIndoorProgress* room = nullptr;
};

}  // namespace story_tests
