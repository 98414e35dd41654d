#include "content/BuildList.h"

#include "engine/GameObject.h"

namespace content {

std::vector<engine::SceneEntry> BuildList() {
    return {
        {"Scenes/Splash.scene", [] { engine::GameObject::Create("Splash"); }},
    };
}

}  // namespace content
