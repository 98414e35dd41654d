#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Stand-in for the social service: initialisation and its privacy settings only.
// Initialisation answers at once, successfully unless told to fail.
class SocialService {
public:
    static SocialService& Current();

    bool IsInitialized() const { return initialized_; }
    void Init(std::function<void(bool ok)> onDone);
    void SetDataProcessingOptions(std::vector<std::string> options);
    void SetAutoLogAppEventsEnabled(bool enabled);
    void ActivateApp();

    void SetInitFails(bool fails) { initFails_ = fails; }

private:
    bool initialized_ = false;
    bool initFails_ = false;
};

}  // namespace engine
