#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>

namespace engine {

// A material's shader values: the main colour and named floats and colours.
class Material {
public:
    std::string name;
    glm::vec4 color{1.0f};

    float GetFloat(const std::string& property) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    glm::vec4 GetColor(const std::string& property) const {
        if (property == "_Color") return color;
        auto it = colors_.find(property);
        return it == colors_.end() ? glm::vec4(0.0f) : it->second;
    }
    void SetColor(const std::string& property, const glm::vec4& value) {
        if (property == "_Color")
            color = value;
        else
            colors_[property] = value;
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, glm::vec4> colors_;
};

}  // namespace engine
