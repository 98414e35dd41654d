#pragma once

#include "content/story/MainCharacter.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "game/shell/CustomCamera.h"
#include "game/shell/SceneCamera.h"
#include "game/story/CharacterCardMechanics.h"
#include "game/story/StoryBase.h"
#include "tests/support/EngineFixture.h"

namespace story_tests {

// A level scene's camera rig (the scene camera with its brain and the close-up camera), a chapter
// whose level time runs, and the main character from its prefab.
class CharacterSceneFixture : public testing_support::EngineFixture {
protected:
    void BuildCharacterScene(bool withChapter = true) {
        Build([&] {
            auto& main = CreateObject("Main Camera");
            main.tag = "MainCamera";
            main.transform().SetPosition({0.0f, 1.5f, -6.0f});
            sceneCamera = &main.AddComponent<engine::Camera>();
            sceneCamera->fieldOfView = 60.0f;
            main.AddComponent<game::SceneCamera>();
            main.AddComponent<engine::CameraBrain>().defaultBlend = 0.5f;
            auto& wide = CreateObject("Wide").AddComponent<engine::VirtualCamera>();
            wide.transform().SetPosition({0.0f, 1.5f, -6.0f});
            player = &engine::Instantiate(content::MainCharacterPrefab());
            auto& closeUp = CreateObject("CloseUp");
            closeCamera = &closeUp.AddComponent<engine::VirtualCamera>();
            closeCamera->priority = 0;
            closeUp.AddComponent<game::CustomCameraFunctions>();
            if (withChapter) CreateObject("Chapter").AddComponent<game::StoryBase>();
        });
        Step();
        looks = player->GetComponent<game::CharacterCardMechanics>();
    }
    engine::Transform& Body(const char* body) const {
        return *player->transform().Find("mesh")->Find("charMain")->Find(body);
    }
    engine::GameObject& Piece(const char* body, const char* name) const {
        return Body(body).Find(name)->gameObject();
    }
    // A fresh character in place of the old one (a scene's start, as far as it goes).
    void NewPlayer() {
        engine::Destroy(*player);
        Step();
        Build([&] { player = &engine::Instantiate(content::MainCharacterPrefab()); });
        Step();
        looks = player->GetComponent<game::CharacterCardMechanics>();
    }

    engine::Camera* sceneCamera = nullptr;
    engine::VirtualCamera* closeCamera = nullptr;
    engine::GameObject* player = nullptr;
    game::CharacterCardMechanics* looks = nullptr;
};

}  // namespace story_tests
