/*
 * Owns the SDL window, its renderer and the Presenter, and links them to the engine's screen and
 * touch input. FitScreen derives one scale from the window's height, and drawing as well as mouse
 * positions go through it, so it must be current before either is used. Events flow from
 * PumpEvents through Handle to a resize, a close flag or finger 0. The caller pumps events, draws
 * and then presents; a screenshot belongs between the last two.
 */
#include "app/window/WindowHost.h"

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

// Both libraries count their users: each host opens and closes them once.
void StartLibraries() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment skips this test, since it may need no display at all. For
    // the two display variables, empty counts as unset.
    if (!driver && (!display || !*display) && (!wayland || !*wayland))
        throw NoWindow("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NoWindow(fmt::format("no display: {}", SDL_GetError()));
    if (TTF_Init() != 0) {
        // The constructor that called this will not finish, so its destructor won't run and the
        // video system has to be closed here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoWindow(fmt::format("no text renderer: {}", TTF_GetError()));
    }
}

void StopLibraries() {
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

// Rows follow each other without padding, four bytes a pixel: in a picture 100 wide, (3, 2) starts
// at byte (200 + 3) * 4 = 812. The caller must keep x and y inside the picture, as nothing is
// checked.
glm::u8vec4 Screenshot::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool SaveBmp(const Screenshot& shot, const std::string& path) {
    // The surface borrows the picture's bytes instead of copying them, so shot must outlive it and
    // freeing the surface leaves them alone. Saving only reads them, which is why the const can be
    // cast away.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(shot.rgba.data()), shot.width, shot.height, 32, shot.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    const bool saved = surface && SDL_SaveBMP(surface, path.c_str()) == 0;
    if (!saved) engine::Log::Error("Couldn't write the picture {}: {}", path, SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

std::string FindFont() {
    // A chosen path is returned without a look at the disk; the Presenter finds out whether it
    // opens. An empty value falls through to the list.
    if (const char* chosen = std::getenv("SPARECHANGE_FONT"); chosen && *chosen) return chosen;
    static constexpr std::array kFonts{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    };
    for (const char* font : kFonts)
        if (std::error_code error; std::filesystem::exists(font, error)) return font;
    return {};
}

WindowHost::WindowHost(const std::string& title, int width, int height) {
    StartLibraries();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // One test covers both failures, because renderer_ stays null when there is no window.
    if (!renderer_) {
        // Copied before the cleanup, whose own SDL calls could replace the message.
        const std::string why = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        StopLibraries();
        throw NoWindow(fmt::format("the window could not be opened: {}", why));
    }
    const std::string font = FindFont();
    presenter_ = std::make_unique<Presenter>(renderer_, font);
    if (!presenter_->hasFont())
        engine::Log::Warning(
            "No font found{}: the window draws no text (install fonts-dejavu-core "
            "or set SPARECHANGE_FONT)",
            font.empty() ? "" : fmt::format(" at {}", font));
    // Without a player there is no screen to size, and scale_ stays 1 until FitScreen is called
    // once a player exists.
    if (engine::Player::Exists()) FitScreen();
}

// Runs opposite to the construction: the Presenter's textures need the renderer, the renderer
// needs the window, and all of them need the libraries.
WindowHost::~WindowHost() {
    LetGoOfTheFinger();
    presenter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    StopLibraries();
}

// The screen keeps the window's shape at the phone's height; the renderer scales it onto the
// window's pixels.
void WindowHost::FitScreen() {
    int pixelWidth = 1;
    int pixelHeight = 1;
    SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
    // A size of 0 would make the scale 0 and the division below meaningless.
    pixelWidth = std::max(pixelWidth, 1);
    pixelHeight = std::max(pixelHeight, 1);
    // The height alone sets the scale. An output of 540 by 960 gives 0.5 and a screen of 1080 by
    // 1920.
    scale_ = static_cast<float>(pixelHeight) / static_cast<float>(kScreenHeight);
    const int screenWidth =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelWidth) / scale_)));
    SDL_RenderSetScale(renderer_, scale_, scale_);
    presenter_->SetPixelScale(scale_);
    // The resolution is set only when it differs, so repeated calls at one size leave the engine's
    // screen alone.
    if (engine::Screen::width() != screenWidth || engine::Screen::height() != kScreenHeight)
        engine::Screen::SetResolution(screenWidth, kScreenHeight);
}

glm::ivec2 WindowHost::ToWindowPixel(glm::vec2 screen) const {
    // At scale 0.5 the point (100, 1820) becomes pixel (50, 50). Rounding means that the way back
    // through ToScreenPoint can be off by a fraction of a pixel.
    return {static_cast<int>(std::lround(screen.x * scale_)),
            static_cast<int>(std::lround((static_cast<float>(kScreenHeight) - screen.y) * scale_))};
}

glm::vec2 WindowHost::ToScreenPoint(glm::ivec2 pixel) const {
    return {static_cast<float>(pixel.x) / scale_,
            static_cast<float>(kScreenHeight) - static_cast<float>(pixel.y) / scale_};
}

std::string WindowHost::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

bool WindowHost::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // The flag is never cleared, so once a close was asked for, later calls return false as well.
    return !closeRequested_;
}

void WindowHost::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitScreen();
            // A window that loses the mouse while the button is held takes the touch away.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LetGoOfTheFinger();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                OnMouseButton(event.type == SDL_MOUSEBUTTONDOWN, {event.button.x, event.button.y});
            break;
        case SDL_MOUSEMOTION:
            OnMouseMotion({event.motion.x, event.motion.y});
            break;
        default:
            break;
    }
}

// The release may go to another window, which would leave finger 0 pressed in the game. Clearing
// the flag makes a late button-up do nothing, and a second call is harmless.
void WindowHost::LetGoOfTheFinger() {
    if (fingerDown_ && engine::Player::Exists()) engine::Input::Cancel(0);
    fingerDown_ = false;
}

// Mouse events come in window points; on a high-density screen they are fewer than pixels.
glm::ivec2 WindowHost::OutputPixel(glm::ivec2 point) const {
    int windowWidth = 1;
    int outputWidth = 1;
    SDL_GetWindowSize(window_, &windowWidth, nullptr);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, nullptr);
    // The ratio is a whole number of at least 1: a window 800 wide with 1600 pixels of output
    // gives 2, so (10, 20) becomes (20, 40).
    return point * std::max(1, outputWidth / std::max(1, windowWidth));
}

void WindowHost::OnMouseButton(bool down, glm::ivec2 pixel) {
    const glm::vec2 point = ToScreenPoint(OutputPixel(pixel));
    // Only changes of state are passed on, so Press and Release stay paired even when a button-up
    // arrives after the touch was cancelled.
    if (down && !fingerDown_) {
        engine::Input::Press(0, point);
        fingerDown_ = true;
    } else if (!down && fingerDown_) {
        engine::Input::Release(0);
        fingerDown_ = false;
    }
}

void WindowHost::OnMouseMotion(glm::ivec2 pixel) {
    const glm::vec2 point = ToScreenPoint(OutputPixel(pixel));
    // A held button drags the finger; otherwise only the mouse position changes and no touch
    // begins.
    if (fingerDown_)
        engine::Input::Move(0, point);
    else
        engine::Input::SetMousePosition(point);
}

void WindowHost::Draw() {
    presenter_->Draw();
}

void WindowHost::Present() {
    SDL_RenderPresent(renderer_);
}

Screenshot WindowHost::TakeScreenshot() const {
    Screenshot shot;
    SDL_GetRendererOutputSize(renderer_, &shot.width, &shot.height);
    // Widened before multiplying so that a large picture does not overflow int. The length matches
    // the row pitch of width * 4 passed below.
    shot.rgba.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) *
                     4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shot.rgba.data(),
                             shot.width * 4) != 0)
        throw std::runtime_error(fmt::format("the window could not be read: {}", SDL_GetError()));
    return shot;
}

}  // namespace app
