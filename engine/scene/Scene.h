#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Builds a scene's objects; runs with hooks deferred until it returns.
using SceneBuilder = std::function<void()>;

// One entry of the build list. The scene's name is the path without folders and extension.
struct SceneEntry {
    std::string path;
    SceneBuilder build;
};

std::string SceneNameFromPath(std::string_view path);

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // -1 for the scene of persistent objects.
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class World;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// Scene loading. Loads requested during a frame are carried out at the start of the next frame;
// when several are requested before then, the last request wins.
class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static const Scene& ActiveScene();
    static bool HasPendingLoad();

    static int BuildCount();
    static const SceneEntry& BuildEntry(int buildIndex);
    // -1 when no build entry has that name.
    static int BuildIndexOf(std::string_view name);

    // Called after each load, once the new scene's objects are created and enabled.
    static int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
