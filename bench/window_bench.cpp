// The desktop window's frame: the time to draw the engine's state and present it, per scene,
// against the 16.7 ms frame of 60 frames a second. Each scene starts from a fresh game: a level
// scene at its level, the meta house and the energy games as the game loads them; the scripted
// player plays it a few seconds first, then every frame it plays is drawn and timed (the engine's
// step is not). Prints each scene's median, 99th percentile and worst, then chapter one and the
// heaviest scene (the highest median).
//
// Usage: window_bench [--frames N] [--scene NAME] [--pictures FOLDER]   (needs a display:
//        tests/window/with-virtual-display gives one; --scene times only that one, --pictures
//        keeps each scene's last picture there as NAME.bmp)
#include "app/PlaySession.h"
#include "app/window/WindowHost.h"
#include "content/BuildList.h"
#include "engine/core/Player.h"
#include "engine/scene/Scene.h"
#include "engine/services/DeviceServices.h"
#include "game/shell/LevelFlow.h"
#include "game/shell/MetaHouseFlow.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr float kWarmUpSeconds = 2.0f;

struct Figures {
    std::string scene;
    double median = 0;
    double p99 = 0;
    double worst = 0;
};

double At(std::vector<double>& sorted, double share) {
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

struct Scene {
    std::string name;
    std::function<void()> enter;
    bool allFlags = false;  // with every remote feature flag on
};

// One scene from a fresh game: reached by enter (on the first level's scene), warmed up, timed.
std::optional<Figures> TimeScene(app::WindowHost& host, const Scene& scene, int frames,
                                 std::string_view pictures) {
    engine::DeviceServiceOptions services;
    // The bedroom is played only while its feature flag is on.
    if (scene.allFlags)
        services.remoteValuesFile = SPARECHANGE_DATA_DIR "/remote_values_all_flags.json";
    auto player = app::StartGame(nullptr, services);
    host.FitScreen();
    std::FILE* quiet = std::fopen("/dev/null", "w");
    app::PlayGoal goal;
    goal.levels = -1;
    std::optional<Figures> figures;
    {
        app::PlaySession session(*player, goal, quiet);
        const auto play = [&](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
                if (!session.PlayFrame()) return false;
            return true;
        };
        while (engine::SceneManager::ActiveScene().buildIndex() < 1 && play(1.0f / 60)) {
        }
        scene.enter();
        if (play(kWarmUpSeconds)) {
            figures.emplace();
            figures->scene = engine::SceneManager::ActiveScene().name();
            std::vector<double> ms;
            for (int i = 0; i < frames && session.PlayFrame(); ++i) {
                host.PumpEvents();
                const auto before = std::chrono::steady_clock::now();
                host.DrawAndPresent();
                ms.push_back(std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - before)
                                 .count());
            }
            if (!pictures.empty()) {
                host.Draw();
                app::SaveBmp(host.TakeScreenshot(),
                             fmt::format("{}/{}.bmp", pictures, figures->scene));
                host.Present();
            }
            std::sort(ms.begin(), ms.end());
            if (ms.empty()) return std::nullopt;
            figures->median = At(ms, 0.5);
            figures->p99 = At(ms, 0.99);
            figures->worst = ms.back();
        }
        session.Finish();
    }
    std::fclose(quiet);
    return figures;
}

void Print(const char* what, const Figures& f) {
    fmt::print(
        "{:<14} {:<28} median {:6.2f} ms ({:4.0f}% of the frame)  p99 {:6.2f} ms  worst "
        "{:6.2f} ms\n",
        what, f.scene, f.median, 100 * f.median / kFrameMs, f.p99, f.worst);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string_view only;
    std::string_view pictures;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const std::string_view value = argv[i + 1];
        if (flag == "--frames")
            std::from_chars(value.data(), value.data() + value.size(), frames);
        else if (flag == "--scene")
            only = value;
        else if (flag == "--pictures")
            pictures = value;
    }
    std::optional<app::WindowHost> host;
    try {
        host.emplace("window bench", 540, 960);
    } catch (const app::NoWindow& e) {
        fmt::print(stderr, "window_bench: {} (tests/window/with-virtual-display gives one)\n",
                   e.what());
        return 1;
    }
    fmt::print("Draw and present, {} frames a scene, {} renderer, window 540 x 960\n", frames,
               host->rendererName());
    std::vector<Scene> scenes;
    for (int level = 1; level <= static_cast<int>(content::kLevelScenes.size()); ++level) {
        const std::string_view name = content::kLevelScenes[static_cast<std::size_t>(level - 1)];
        scenes.push_back({std::string(name), [level] { game::LevelFlow::LoadSpecificLevel(level); },
                          name == "Level06_Bedroom"});
    }
    // The house is entered from an ended level, as the success screen's Next enters it.
    scenes.push_back({"MetaHouse", [] {
                          game::LevelFlow::LevelEnd();
                          game::MetaHouseFlow::EnterHouse();
                      }});
    for (const char* game : {"Crossy Road", "Cup Game", "Plank", "Car Game"})
        scenes.push_back({game, [game] { game::LevelFlow::LoadCustomScene(game); }});

    std::vector<Figures> all;
    for (const Scene& scene : scenes) {
        if (!only.empty() && scene.name != only) continue;
        const std::optional<Figures> figures = TimeScene(*host, scene, frames, pictures);
        if (!figures) {
            fmt::print("{:<14} {:<28} stopped before it could be timed\n", "", scene.name);
            continue;
        }
        Print("", *figures);
        all.push_back(*figures);
    }
    if (all.empty()) return 1;
    fmt::print("\n");
    const auto first = std::find_if(all.begin(), all.end(), [](const Figures& f) {
        return f.scene == content::kLevelScenes.front();
    });
    if (first != all.end()) Print("chapter one", *first);
    Print("heaviest", *std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
              return a.median < b.median;
          }));
    return 0;
}
