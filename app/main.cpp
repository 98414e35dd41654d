#include "content/BuildList.h"
#include "engine/Log.h"
#include "engine/Player.h"
#include "engine/Scene.h"

#include <fmt/format.h>

int main() {
    engine::Player player({.buildList = content::BuildList()});
    player.Step(1.0f / 60.0f);
    const engine::Scene& scene = engine::SceneManager::ActiveScene();
    fmt::print("Spare Change: scene {} '{}' loaded with {} objects\n", scene.buildIndex(), scene.name(),
               scene.objects().size());
    return 0;
}
