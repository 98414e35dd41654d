/*
 * Turns the current game scene into SDL draw calls, once per call of Draw. The world goes first,
 * sorted far to near because there is no depth buffer, then the overlay canvases in sorting order.
 * Both paths share the same projection helpers, where a null camera means the coordinates are
 * screen points already. Shapes end up as triangles from FillPolygon and OutlinePolygon, and texts
 * as textures kept in a cache that Draw ages by its frame counter. The renderer is borrowed, so it
 * and the font library must outlive the Presenter.
 */
#include "app/window/Presenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace app {
namespace {

using engine::Camera;
using engine::GameObject;

// World texts without a size of their own are drawn this tall, in world units.
constexpr float kWorldLabelHeight = 0.12f;
// The tallest a canvas text is drawn, as a share of the screen's height.
constexpr float kLargestTextShare = 0.1f;
// Half an edge's width, in screen points.
constexpr float kEdgeHalfWidth = 1.5f;
// How much of a sprite's tint shows, so what lies on it stays readable.
constexpr float kSpriteOpacity = 0.3f;
// A text not drawn for this many frames gives its texture back.
constexpr std::uint64_t kTextFramesKept = 30;

// Clamping comes before the cast, since a channel above 1 would not fit in a byte. A channel of
// 0.5 becomes 127.5 and rounds to 128.
SDL_Color ToSdl(glm::vec4 color) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// The colour part of a text's cache key, red in the top byte: opaque red gives 0xFF0000FF. Colours
// that round to the same bytes share one texture. Each channel is widened before its shift so red
// does not run into a sign bit.
std::uint32_t Packed(glm::vec4 color) {
    const SDL_Color c = ToSdl(color);
    return std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a;
}

float ScreenHeight() {
    return static_cast<float>(engine::Screen::height());
}

// A screen point (origin bottom left) as the window draws it (origin top left).
glm::vec2 ToWindow(glm::vec2 screen) {
    // Uses the engine's screen height, not the window's pixels, because the renderer's scale is
    // applied later. On a screen 1920 tall, y 100 becomes 1820.
    return {screen.x, ScreenHeight() - screen.y};
}

// Where a world point shows in the window; none behind the camera's near plane. Without a
// camera the point is already a screen point (a screen-overlay canvas).
std::optional<glm::vec2> Project(const Camera* camera, const glm::vec3& world) {
    if (!camera) return ToWindow(glm::vec2(world));
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // Written as a negated test so that a depth that is not a number is refused too. A point
    // exactly on the near plane is also refused, which is why BoxOutline cuts slightly beyond it.
    if (!(screen.z > camera->nearClipPlane)) return std::nullopt;
    return ToWindow(glm::vec2(screen));
}

// Twice the signed area of the triangle o, a, b. Its sign tells which way the path turns at a:
// (0,0), (1,0), (0,1) gives 1, the last two swapped give -1, and points on one line give 0.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, in order round it.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
    // The sweep below needs the points ordered by x, with ties broken by y, or it would leave out
    // corners.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    // Room for both chains before the surplus points are popped; k is the number of points in use.
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    // Builds one side of the hull from left to right. A point that does not make a strict turn is
    // popped again, so duplicates and points along a straight edge disappear.
    for (const glm::vec2 p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Builds the other side from right to left. The limit is k + 1 so that popping stops at the
    // rightmost point and never eats into the finished first chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        const glm::vec2 p = points[i - 1];
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The second chain ends on the starting point, which is already in the list. For the four
    // corners of a square k is 5 here and 4 points remain.
    hull.resize(k - 1);
    return hull;
}

// Fills with a fan of triangles from the first point, so the polygon must be convex and its points
// in order round it. Four points give the triangles 0,1,2 and 0,2,3.
void FillPolygon(SDL_Renderer* renderer, const std::vector<glm::vec2>& polygon, glm::vec4 color) {
    // Besides having no area, a shorter list would make the unsigned size() - 2 below wrap round
    // to a huge number.
    if (polygon.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(polygon.size());
    for (const glm::vec2 p : polygon) vertices.push_back({{p.x, p.y}, c, {0, 0}});
    std::vector<int> indices;
    indices.reserve((polygon.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    // Without a texture the vertex colours are used alone, blended by the renderer's draw blend
    // mode that Draw sets.
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// The edge as thin quads in one batch: the renderer's own lines are split into dots when the
// window is scaled, far too many for an edge that runs off the screen.
void OutlinePolygon(SDL_Renderer* renderer, const std::vector<glm::vec2>& polygon,
                    glm::vec4 color) {
    if (polygon.size() < 2) return;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(polygon.size() * 4);
    indices.reserve(polygon.size() * 6);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        // The modulo joins the last point back to the first, closing the outline.
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        const glm::vec2 along = b - a;
        const float length = glm::length(along);
        // Hull can't return repeated neighbours, but an element squashed to nothing can have them,
        // and dividing by a zero length would spoil the vertices.
        if (!(length > 0.0f)) continue;
        // The edge's normal, cut to half the width. An edge of (10, 0) gives (0, 10) * 0.15 = (0,
        // 1.5), so the quad is 3 points wide.
        const glm::vec2 side = glm::vec2(-along.y, along.x) * (kEdgeHalfWidth / length);
        // Indices start from the vertices stored so far rather than from i * 4, because skipped
        // edges add none.
        const int first = static_cast<int>(vertices.size());
        for (const glm::vec2 p : {a - side, a + side, b + side, b - side})
            vertices.push_back({{p.x, p.y}, c, {0, 0}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// The outline of a world box as the camera sees it, the part behind the near plane cut off.
std::vector<glm::vec2> BoxOutline(const Camera& camera, const engine::Bounds& box) {
    std::array<glm::vec3, 8> corners{};
    std::array<float, 8> depth{};
    // One percent beyond the near plane, so that the points made by cutting an edge here still
    // pass Project's strict test.
    const float near = camera.nearClipPlane * 1.01f;
    for (std::size_t corner = 0; corner < 8; ++corner) {
        // The three low bits of the corner's number choose its side on x, y and z: corner 5 is 101
        // in binary, so +x, -y, +z.
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        corners[corner] = box.center + sign * box.extents;
        // Measured from the cutting plane, so a negative value marks a corner that has to be cut
        // off.
        depth[corner] = camera.WorldToScreenPoint(corners[corner]).z - near;
    }
    std::vector<glm::vec2> shown;
    for (std::size_t a = 0; a < 8; ++a) {
        if (depth[a] >= 0.0f)
            if (const auto point = Project(&camera, corners[a])) shown.push_back(*point);
        // The edges from this corner along each axis, each once.
        for (std::size_t axis : {1u, 2u, 4u}) {
            // Setting a bit that is already set gives b == a, so an edge is taken just from its
            // lower-numbered end. Corner 2 leads to 3 and 6, and the box's 12 edges come up once
            // each.
            const std::size_t b = a | axis;
            if (b == a || (depth[a] >= 0.0f) == (depth[b] >= 0.0f)) continue;
            // How far along the edge the cut lies: depths 3 and -1 give 3 / 4 = 0.75. The ends lie
            // on different sides, so the divisor can't be zero.
            const float t = depth[a] / (depth[a] - depth[b]);
            if (const auto point = Project(&camera, glm::mix(corners[a], corners[b], t)))
                shown.push_back(*point);
        }
    }
    // A box is convex, so the hull of its projected points is its silhouette. A box entirely
    // behind the plane gives an empty list, which the polygon functions skip.
    return Hull(std::move(shown));
}

// The corners of an element's rectangle in the window, round it; none when one is behind the
// camera.
std::optional<std::array<glm::vec2, 4>> RectCorners(const engine::Transform& transform,
                                                    const engine::Rect& rect,
                                                    const Camera* camera) {
    const glm::vec2 lo = rect.min();
    const glm::vec2 hi = rect.max();
    // Listed round the rectangle, not row by row; the fan in FillPolygon and the edges in
    // OutlinePolygon both follow this order.
    const std::array<glm::vec2, 4> local{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    std::array<glm::vec2, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto point = Project(camera, transform.TransformPoint(glm::vec3(local[i], 0.0f)));
        if (!point) return std::nullopt;
        out[i] = *point;
    }
    return out;
}

// How long a step in the element's plane, from a local point, shows in the window.
float ShownLength(const engine::Transform& transform, glm::vec2 at, glm::vec2 step,
                  const Camera* camera) {
    const auto a = Project(camera, transform.TransformPoint(glm::vec3(at, 0.0f)));
    const auto b = Project(camera, transform.TransformPoint(glm::vec3(at + step, 0.0f)));
    // An end that can't be projected counts as length 0, and DrawLabel then drops the text for
    // being too small.
    return a && b ? glm::length(*b - *a) : 0.0f;
}

bool Shown(const engine::Component& component) {
    return component.enabled() && !component.IsDestroyRequested();
}

bool Live(const GameObject& object) {
    return !object.IsDestroyRequested() && object.activeInHierarchy();
}

// Unlike Project this also answers for points behind the camera, so DrawWorld can sort first and
// skip them afterwards.
float Depth(const Camera& camera, const glm::vec3& world) {
    return camera.WorldToScreenPoint(world).z;
}

}  // namespace

Presenter::Presenter(SDL_Renderer* renderer, const std::string& fontFile)
    : renderer_(renderer), fontFile_(fontFile) {
    // Opens the font once as a test. If that fails the name is cleared, so hasFont turns false and
    // DrawLabel gives up early instead of retrying the file for each text. The font library must
    // be running by now.
    if (!fontFile_.empty() && !Font(16)) fontFile_.clear();
}

// Textures belong to the renderer and fonts to the font library, so this has to run before either
// of those is shut down.
Presenter::~Presenter() {
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* Presenter::Font(int pixels) {
    // Bounds both the glyph size and the cache, which holds at most 397 sizes. A request for 900
    // pixels shares the 400 pixel font. A font that fails to open is not remembered and is tried
    // again on the next call.
    pixels = std::clamp(pixels, 4, 400);
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixels);
    if (font) fonts_.emplace(pixels, font);
    return font;
}

// Returns the texture for a text, rendering it on first use, or null when a step fails; failures
// are not cached. The pointer stays valid while other texts are added, because map nodes do not
// move, and DrawLabel relies on that when it fetches the shadow. It ends when ForgetUnusedTexts
// drops the entry.
const Presenter::CachedText* Presenter::Rendered(const std::string& text, int pixels,
                                                 glm::vec4 color, int wrapPixels) {
    TextKey key{text, pixels, Packed(color), wrapPixels};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = Font(pixels);
        if (!font) return nullptr;
        SDL_Surface* surface =
            wrapPixels > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color),
                                                            static_cast<Uint32>(wrapPixels))
                           : TTF_RenderUTF8_Blended(font, text.c_str(), ToSdl(color));
        if (!surface) return nullptr;
        CachedText made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
        // The texture has its own copy of the pixels and the size is already noted, so the surface
        // goes whether or not the texture was made.
        SDL_FreeSurface(surface);
        if (!made.texture) return nullptr;
        it = texts_.emplace(std::move(key), made).first;
    }
    // Stamps new entries as well as found ones; a new one left at 0 could be dropped at the end of
    // the very frame that made it.
    it->second.lastUsed = frame_;
    return &it->second;
}

void Presenter::ForgetUnusedTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in frame 100 survives frame 130 and goes in frame 131. The stamp is
        // never ahead of frame_, so the unsigned difference can't wrap.
        if (frame_ - it->second.lastUsed > kTextFramesKept) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Renders at the window's pixel size and then divides back to screen points, because the
// renderer's scale multiplies again. With size 40 and scale 0.5 the font is 20 pixels; a 100 by 24
// texture is placed as 200 by 48 points and lands on 100 by 24 pixels, unstretched.
void Presenter::DrawLabel(const std::string& text, glm::vec2 center, float size, glm::vec4 color,
                          float wrapWidth, std::optional<glm::vec4> shadow) {
    if (!hasFont() || text.empty() || color.a <= 0.0f || size < 2.0f) return;
    const int pixels = static_cast<int>(std::lround(size * pixelScale_));
    const int wrap = wrapWidth > 0.0f ? static_cast<int>(std::lround(wrapWidth * pixelScale_)) : 0;
    const CachedText* rendered = Rendered(text, pixels, color, wrap);
    if (!rendered) return;
    const float w = static_cast<float>(rendered->width) / pixelScale_;
    const float h = static_cast<float>(rendered->height) / pixelScale_;
    SDL_FRect to{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    if (shadow) {
        // Six percent of the text size but at least one point: size 40 moves the shadow 2.4 right
        // and down. It is drawn before the text so that it lies underneath, and if it can't be
        // rendered the text still appears.
        const float offset = std::max(1.0f, size * 0.06f);
        if (const CachedText* dark = Rendered(text, pixels, *shadow, wrap)) {
            SDL_FRect under = to;
            under.x += offset;
            under.y += offset;
            SDL_RenderCopyF(renderer_, dark->texture, nullptr, &under);
        }
    }
    SDL_RenderCopyF(renderer_, rendered->texture, nullptr, &to);
}

void Presenter::Draw() {
    // Advanced before anything is drawn, so that the texts of this picture carry its number when
    // ForgetUnusedTexts compares them.
    ++frame_;
    const Camera* camera = Camera::main();
    const glm::vec4 clear = camera ? camera->backgroundColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    // Translucent panes, edges and faint outlines depend on this; without it their alpha would be
    // ignored.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (camera) DrawWorld(*camera);

    std::vector<const engine::Canvas*> overlays;
    for (const engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
        if (Shown(*canvas) && canvas->isRootCanvas() &&
            canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay)
            overlays.push_back(canvas);
    // Lower orders are drawn first and end up underneath. Canvases with equal sortingOrder go by
    // enableOrder, so the later one lies on top.
    std::stable_sort(overlays.begin(), overlays.end(), [](const auto* a, const auto* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enableOrder() < b->enableOrder();
    });
    for (const engine::Canvas* canvas : overlays) DrawCanvas(*canvas, nullptr);
    ForgetUnusedTexts();
}

// Far things first: boxes, world texts and world-space canvases sorted by their depth.
void Presenter::DrawWorld(const Camera& camera) {
    // The component stays owned by its object, so an item is good only for the current picture.
    struct Item {
        float depth = 0;
        const engine::Component* what = nullptr;
    };
    std::vector<Item> items;
    engine::Player::Current().world().ForEachObject([&](GameObject& object) {
        if (!Live(object)) return;
        const glm::vec3 at = object.transform().position();
        for (const auto& component : object.components()) {
            const engine::Component* c = component.get();
            if (!Shown(*c)) continue;
            // The first matching kind decides, so a component is listed at most once. Texts and
            // canvases are moved slightly nearer to win against what they sit on: at depth 5, a
            // box keeps 5, a canvas gets 4.98 and a text 4.95, which draws them in that order. A
            // Text that has a canvas is left to DrawElements.
            if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(c))
                items.push_back({Depth(camera, renderer->bounds().center), c});
            else if (const auto* collider = dynamic_cast<const engine::Collider*>(c);
                     collider && !object.GetComponent<engine::MeshRenderer>())
                items.push_back({Depth(camera, collider->bounds().center), c});
            else if (dynamic_cast<const engine::TextMesh*>(c))
                items.push_back({Depth(camera, at) - 0.05f, c});
            else if (const auto* canvas = dynamic_cast<const engine::Canvas*>(c);
                     canvas && canvas->isRootCanvas() &&
                     canvas->renderMode() == engine::RenderMode::WorldSpace)
                items.push_back({Depth(camera, at) - 0.02f, c});
            else if (const auto* text = dynamic_cast<const engine::Text*>(c);
                     text && !text->canvas())
                items.push_back({Depth(camera, at) - 0.05f, c});
        }
    });
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // The camera's up rather than the object's, so a label's height does not depend on how its
    // object is turned.
    const glm::vec3 up = camera.transform().up();
    for (const Item& item : items) {
        // Goes by the sorting depth, which for boxes is that of the centre. Boxes that pass can
        // still reach behind the plane, and BoxOutline cuts those.
        if (item.depth <= camera.nearClipPlane) continue;
        const engine::Component* c = item.what;
        if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(c)) {
            const std::vector<glm::vec2> shape = BoxOutline(camera, renderer->bounds());
            const glm::vec4 color = renderer->material.color;
            FillPolygon(renderer_, shape, color);
            OutlinePolygon(renderer_, shape, glm::vec4(glm::vec3(color) * 0.55f, color.a));
        } else if (const auto* collider = dynamic_cast<const engine::Collider*>(c)) {
            OutlinePolygon(renderer_, BoxOutline(camera, collider->bounds()),
                           {0.85f, 0.85f, 0.85f, 0.35f});
        } else if (const auto* canvas = dynamic_cast<const engine::Canvas*>(c)) {
            DrawCanvas(*canvas, &camera);
        } else {
            const glm::vec3 at = c->gameObject().transform().position();
            const auto center = Project(&camera, at);
            // The shown distance between the object and a point 0.12 units above it is the text
            // size. Where a unit covers 100 points that is 12, and a TextMesh with characterSize 2
            // gets 24.
            const auto top = Project(&camera, at + up * kWorldLabelHeight);
            if (!center || !top) continue;
            const float size = glm::length(*top - *center);
            if (const auto* mesh = dynamic_cast<const engine::TextMesh*>(c))
                DrawLabel(mesh->text, *center, size * mesh->characterSize, mesh->color, 0.0f);
            else if (const auto* text = dynamic_cast<const engine::Text*>(c))
                DrawLabel(engine::RichText::Plain(text->text), *center, size, text->color, 0.0f);
        }
    }
}

void Presenter::DrawCanvas(const engine::Canvas& canvas, const Camera* camera) {
    DrawElements(canvas.gameObject(), camera);
}

// An object's images and texts, then its children's, in hierarchy order; a disabled canvas
// hides what is under it.
void Presenter::DrawElements(const GameObject& object, const Camera* camera) {
    // An inactive object ends the descent, so children need only their own flag checked: their
    // parent has already passed.
    if (!object.activeSelf() || object.IsDestroyRequested()) return;
    if (const auto* canvas = object.GetComponent<engine::Canvas>(); canvas && !Shown(*canvas))
        return;
    for (const auto& component : object.components()) {
        if (!Shown(*component)) continue;
        if (const auto* image = dynamic_cast<const engine::Image*>(component.get()))
            DrawImage(*image, camera);
        else if (const auto* text = dynamic_cast<const engine::Text*>(component.get()))
            DrawText(*text, camera);
    }
    // Children come after their parent's own components and in sibling order, so later ones cover
    // earlier ones.
    for (const engine::Transform* child : object.transform().children())
        DrawElements(child->gameObject(), camera);
}

void Presenter::DrawImage(const engine::Image& image, const Camera* camera) {
    const engine::UIRect* rect = image.rectTransform();
    const float alpha = image.EffectiveAlpha();
    if (!rect || alpha <= 0.0f) return;
    engine::Rect area = rect->rect();
    // Shrinks a copy of the rectangle before projection, so the filled part follows the element's
    // rotation and perspective. A width of 200 with fillAmount 0.25 becomes 50.
    area.size.x *= image.fillAmount();
    const auto corners = RectCorners(image.transform(), area, camera);
    if (!corners) return;
    const std::vector<glm::vec2> polygon(corners->begin(), corners->end());
    // A sprite's art is not here: its rectangle shows as a tinted pane with an edge.
    const bool sprite = !image.sprite.empty();
    // EffectiveAlpha stands in for the colour's own alpha. At 0.8 a sprite's pane is filled with
    // 0.8 * 0.3 = 0.24 while its edge keeps 0.8.
    FillPolygon(renderer_, polygon,
                glm::vec4(glm::vec3(image.color), alpha * (sprite ? kSpriteOpacity : 1.0f)));
    if (sprite) OutlinePolygon(renderer_, polygon, glm::vec4(glm::vec3(image.color), alpha));
}

void Presenter::DrawText(const engine::Text& text, const Camera* camera) {
    const float alpha = text.EffectiveAlpha();
    if (text.text.empty() || alpha <= 0.0f) return;
    const engine::UIRect* rect = text.rectTransform();
    // Without a rectangle the text is placed by an empty one, and neither the height limit nor
    // wrapping applies.
    const engine::Rect area = rect ? rect->rect() : engine::Rect{};
    const auto center =
        Project(camera, text.transform().TransformPoint(glm::vec3(area.center(), 0.0f)));
    if (!center) return;
    const engine::Transform& transform = text.transform();
    // A text is no taller than its rectangle, nor than a tenth of the screen.
    float size =
        ShownLength(transform, area.center(), {static_cast<float>(text.fontSize), 0.0f}, camera);
    // Limits apply to lengths as shown, after scale and perspective. A text of 300 points in a
    // rectangle 120 high is drawn at 120; in one 400 high on a 1920 screen it stops at 192.
    if (rect)
        size = std::min(size, ShownLength(transform, area.min(), {0.0f, area.size.y}, camera));
    size = std::min(size, ScreenHeight() * kLargestTextShare);
    const float wrap = rect && text.enableWordWrapping
                           ? ShownLength(transform, area.min(), {area.size.x, 0.0f}, camera)
                           : 0.0f;
    // A light text gets its outline's colour as a shadow.
    std::optional<glm::vec4> shadow;
    // Weighted brightness, with green counting most: white scores 1 and pure green 0.6, so both
    // get a shadow, while pure red at 0.3 does not. The shadow's alpha is multiplied by the text's
    // so that they fade together.
    if (glm::dot(glm::vec3(text.color), glm::vec3(0.3f, 0.6f, 0.1f)) > 0.5f)
        shadow = glm::vec4(glm::vec3(text.outlineColor), alpha * text.outlineColor.a);
    DrawLabel(engine::RichText::Plain(text.text), *center, size,
              glm::vec4(glm::vec3(text.color), alpha), wrap, shadow);
}

}  // namespace app
