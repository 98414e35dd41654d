#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace app {

// Draws the engine's state in a window: every rendered object (a mesh renderer by its bounds,
// a collider without one as a faint outline) projected through the main camera, world texts,
// and every canvas with its images and texts, overlays last. Coordinates are the engine's
// screen points; the renderer's scale maps them onto the window.
class Presenter {
public:
    // fontFile: a TrueType font for the texts; empty or unreadable draws no text.
    Presenter(SDL_Renderer* renderer, const std::string& fontFile);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    bool hasFont() const { return !fontFile_.empty(); }
    // Pixels of the window per screen point, for sharp text.
    void SetPixelScale(float scale) { pixelScale_ = scale; }
    // Draws one picture of the current scene (no present).
    void Draw();

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, std::uint32_t, int>;

    void DrawWorld(const engine::Camera& camera);
    void DrawCanvas(const engine::Canvas& canvas, const engine::Camera* camera);
    void DrawElements(const engine::GameObject& object, const engine::Camera* camera);
    void DrawImage(const engine::Image& image, const engine::Camera* camera);
    void DrawText(const engine::Text& text, const engine::Camera* camera);
    // Text centred on a screen point, wrapped at wrapWidth screen points when above 0.
    void DrawLabel(const std::string& text, glm::vec2 center, float size, glm::vec4 color,
                   float wrapWidth, std::optional<glm::vec4> shadow = std::nullopt);
    const CachedText* Rendered(const std::string& text, int pixels, glm::vec4 color,
                               int wrapPixels);
    TTF_Font* Font(int pixels);
    void ForgetUnusedTexts();

    SDL_Renderer* renderer_;
    std::string fontFile_;
    float pixelScale_ = 1.0f;
    std::uint64_t frame_ = 0;
    std::map<int, TTF_Font*> fonts_;
    std::map<TextKey, CachedText> texts_;
};

}  // namespace app
