/*
 * Answers questions about one scene's objects and passes scene loading on to the current player's
 * world. The SceneManager calls hold no state of their own, so they act on whichever player is
 * current. A load request is first checked against the build list; one that fails the check is
 * logged and dropped, and nothing reaches the world.
 */
#include "engine/scene/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"

#include <stdexcept>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here because destroying the owned objects needs the full GameObject type, which the
// header only forward-declares.
Scene::~Scene() = default;

// Cuts after the last slash, then before the last dot: "Levels/Boss.v2.unity" gives "Boss.v2". A
// name that starts with its only dot is kept whole.
std::string SceneNameFromPath(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.rfind('.');
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return std::string(path);
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= BuildCount()) {
        Log::Error("Scene with build index {} couldn't be loaded: the build list has {} scenes",
                   buildIndex, BuildCount());
        return;
    }
    Player::Current().world().RequestLoad(buildIndex);
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '{}' couldn't be loaded: it is not in the build list", name);
        return;
    }
    Player::Current().world().RequestLoad(index);
}

const Scene& SceneManager::ActiveScene() {
    return Player::Current().world().ActiveScene();
}

bool SceneManager::HasPendingLoad() {
    return Player::Current().world().HasPendingLoad();
}

int SceneManager::BuildCount() {
    return static_cast<int>(Player::Current().world().BuildList().size());
}

const SceneEntry& SceneManager::BuildEntry(int buildIndex) {
    // A negative index turns into a huge unsigned one, so at() throws for it as it does for one
    // past the end.
    return Player::Current().world().BuildList().at(static_cast<std::size_t>(buildIndex));
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = Player::Current().world().BuildList();
    // The first match wins. When two folders hold a scene of the same name, the full path tells
    // them apart.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (SceneNameFromPath(list[i].path) == name || list[i].path == name)
            return static_cast<int>(i);
    return -1;
}

int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    return Player::Current().world().AddSceneLoadedListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    Player::Current().world().RemoveSceneLoadedListener(id);
}

}  // namespace engine
