#pragma once

#include <string>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// An image a material samples. Headless it is its size and sampling settings.
class Texture {
public:
    virtual ~Texture() = default;

    std::string name;
    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
};

enum class RenderTextureFormat { ARGB32, Depth, R8, RHalf, RFloat };

// A texture a camera renders into.
class RenderTexture : public Texture {
public:
    // depth: bits of the depth buffer, 0 for none.
    RenderTexture(int textureWidth, int textureHeight, int depthBits,
                  RenderTextureFormat textureFormat)
        : depth(depthBits), format(textureFormat) {
        width = textureWidth;
        height = textureHeight;
    }

    int depth = 0;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    int antiAliasing = 1;  // samples per pixel: 1, 2, 4 or 8
};

}  // namespace engine
