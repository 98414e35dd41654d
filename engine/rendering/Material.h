/*
 * Stores a material's shader name and its property values by name, with a separate map for each
 * kind of value, so one name can hold a float, a colour and a texture at once. Reading an unset
 * property gives zero or null instead of failing.
 */
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

// A material's shader values: the main colour and named floats, colours and textures.
class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;
    glm::vec4 color{1.0f};

    float GetFloat(const std::string& property) const {
        auto it = floats_.find(property);
        // Uses find because operator[] would insert an entry and cannot be called on a const map.
        return it == floats_.end() ? 0.0f : it->second;
    }
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    glm::vec4 GetColor(const std::string& property) const {
        // "_Color" stands for the public color field, so both ways of access agree and the map
        // never holds that name.
        if (property == "_Color") return color;
        auto it = colors_.find(property);
        // An unset colour has alpha 0 too, unlike the main colour, which starts as opaque white.
        return it == colors_.end() ? glm::vec4(0.0f) : it->second;
    }
    void SetColor(const std::string& property, const glm::vec4& value) {
        if (property == "_Color")
            color = value;
        else
            colors_[property] = value;
    }

    std::shared_ptr<Texture> GetTexture(const std::string& property) const {
        auto it = textures_.find(property);
        return it == textures_.end() ? nullptr : it->second;
    }
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
        // Shares ownership of the texture; a stored null reads back the same as an unset property.
        textures_[property] = std::move(texture);
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
