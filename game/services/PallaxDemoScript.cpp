/*
 * Draws the test buttons and turns presses into calls on the Pallax instance. The drawing callback
 * is registered while the component is enabled, and OnGUI both draws the buttons and reacts to
 * them. The banner buttons call the layer directly. The two full-screen kinds first ask whether an
 * advertisement is available and request the showing from the success callback.
 */
#include "game/services/PallaxDemoScript.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/ImmediateGui.h"
#include "game/services/Pallax.h"

#include <string>

namespace game {
namespace {

constexpr glm::vec4 kBackground{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kFontShareOfWidth = 0.035f;

void LogFailure(const char* what, const std::string& error) {
    engine::Log::Info("PallaxDemoScript: {} failed: {}", what, error);
}

}  // namespace

void PallaxDemoScript::OnEnable() {
    // The returned number is kept because OnDisable needs it to remove the drawer. The closure
    // holds this, so it must not stay registered beyond the component's life.
    drawer_ = engine::ImmediateGui::Current().AddDrawer([this] { OnGUI(); });
}

void PallaxDemoScript::OnDisable() {
    engine::ImmediateGui::Current().RemoveDrawer(drawer_);
}

void PallaxDemoScript::OnGUI() {
    engine::ImmediateGui& gui = engine::ImmediateGui::Current();
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // Turns shares of the screen into pixels. On a 1080 by 1920 screen, at(0.1, 0.15, 0.8, 0.08)
    // gives x 108, y 288, width 864 and height about 154.
    const auto at = [&](float x, float y, float w, float h) {
        return engine::GuiRect{x * width, y * height, w * width, h * height};
    };
    gui.backgroundColor = kBackground;
    // The size follows the screen width and the cast drops the fraction: 1080 * 0.035 is 37.8,
    // which gives 37.
    gui.buttonFontSize = static_cast<int>(width * kFontShareOfWidth);
    if (gui.Button(at(0.1f, 0.15f, 0.8f, 0.08f), "Show Rewarded")) ShowRewarded();
    if (gui.Button(at(0.1f, 0.25f, 0.8f, 0.08f), "Show Interstitial")) ShowInterstitial();
    if (gui.Button(at(0.1f, 0.35f, 0.35f, 0.08f), "Load Banner")) {
        engine::Log::Info("PallaxDemoScript: Load Banner");
        Pallax::Instance().MEDIATION_ShowBanner();
    }
    // Starts at 0.55 and ends at 0.9 of the width, in line with the right edge of the wide buttons
    // above.
    if (gui.Button(at(0.55f, 0.35f, 0.35f, 0.08f), "Destroy Banner")) {
        engine::Log::Info("PallaxDemoScript: Destroy Banner");
        Pallax::Instance().MEDIATION_DestroyBanner();
    }
}

void PallaxDemoScript::ShowRewarded() {
    engine::Log::Info("PallaxDemoScript: Show Rewarded");
    // The callbacks capture nothing and fetch the instance again, so they do not depend on this
    // component still existing when the answer comes.
    Pallax::Instance().MEDIATION_HasRewarded(
        [] {
            Pallax::Instance().MEDIATION_ShowRewarded(
                "", [] { engine::Log::Info("PallaxDemoScript: rewarded shown"); },
                [](std::string error) { LogFailure("Show Rewarded", error); });
        },
        [](std::string error) { LogFailure("Has Rewarded", error); });
}

void PallaxDemoScript::ShowInterstitial() {
    engine::Log::Info("PallaxDemoScript: Show Interstitial");
    // Same two steps as for the rewarded kind; the name given to LogFailure tells which of them
    // failed.
    Pallax::Instance().MEDIATION_HasInterstitial(
        [] {
            Pallax::Instance().MEDIATION_ShowInterstitial(
                "", [] { engine::Log::Info("PallaxDemoScript: interstitial shown"); },
                [](std::string error) { LogFailure("Show Interstitial", error); });
        },
        [](std::string error) { LogFailure("Has Interstitial", error); });
}

}  // namespace game
