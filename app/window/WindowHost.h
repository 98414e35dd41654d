#pragma once

#include "app/window/Presenter.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace app {

// The window could not be opened: what says why (no display, no video driver, ...).
class NoWindow : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture read back from the window: rows from the top, 8-bit RGBA.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    glm::u8vec4 At(int x, int y) const;
};

// Writes the picture to a BMP file; false (with SDL's reason in the log) when it cannot.
bool SaveBmp(const Screenshot& shot, const std::string& path);

// The desktop window the game shows in: it keeps the engine's screen at the window's shape (as
// tall as a phone's screen, so the layout reads as on a phone), turns the left mouse button into
// finger 0 and draws the engine's state each frame.
class WindowHost {
public:
    // The engine's screen is this many points tall, whatever the window's size.
    static constexpr int kScreenHeight = 1920;

    // Opens the window (size in window pixels). Throws NoWindow when there is no display.
    WindowHost(const std::string& title, int width, int height);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Sets the engine's screen (the current player's) to the window's shape; the host does it
    // again whenever the window is resized.
    void FitScreen();
    // Hands the waiting window events to the engine; false once the window was asked to close.
    bool PumpEvents();
    // One event, as PumpEvents hands it on.
    void Handle(const SDL_Event& event);
    // Draws the engine's current state; Present shows it. A screenshot reads what was drawn
    // since the last present.
    void Draw();
    void Present();
    void DrawAndPresent() {
        Draw();
        Present();
    }
    Screenshot TakeScreenshot() const;

    // Window pixels per screen point.
    float scale() const { return scale_; }
    // A screen point (origin bottom left) as a window pixel (origin top left), and back.
    glm::ivec2 ToWindowPixel(glm::vec2 screen) const;
    glm::vec2 ToScreenPoint(glm::ivec2 pixel) const;
    // The drawing back end SDL chose (a GPU's, or software).
    std::string rendererName() const;
    bool hasFont() const { return presenter_ && presenter_->hasFont(); }
    bool closeRequested() const { return closeRequested_; }

private:
    glm::ivec2 OutputPixel(glm::ivec2 point) const;
    // Cancels finger 0 when the mouse holds it (and a game still runs).
    void LetGoOfTheFinger();
    void OnMouseButton(bool down, glm::ivec2 pixel);
    void OnMouseMotion(glm::ivec2 pixel);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    float scale_ = 1.0f;
    bool fingerDown_ = false;
    bool closeRequested_ = false;
};

// The font the host's texts use: SPARECHANGE_FONT when set, else a Debian font package's; empty
// when none is there.
std::string FindFont();

}  // namespace app
