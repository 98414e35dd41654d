#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A mixer's exposed parameters (a group's volume in decibels, a pitch), set by name.
class AudioMixer {
public:
    void SetFloat(std::string_view name, float value);
    // Empty when the parameter was never set.
    std::optional<float> GetFloat(std::string_view name) const;
    // Back to the mixer's own value.
    void ClearFloat(std::string_view name);

private:
    std::map<std::string, float, std::less<>> parameters_;
};

}  // namespace engine
