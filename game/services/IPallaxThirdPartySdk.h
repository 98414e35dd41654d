#pragma once

#include "engine/core/Routine.h"
#include "game/services/OwnedFunction.h"

#include <string>

namespace engine {
class Transform;
}

namespace game {

// The consent answers every service bridge starts with, filled by the consent bridge.
struct PrivacyFunctions {
    OwnedFunction<std::string()> FuncPrivacyGetUserId;
    OwnedFunction<bool(std::string)> FuncPrivacyGetConsentByDpsTemplateIdOrName;
    OwnedFunction<bool()> FuncPrivacyGetCcpaFlag;
    OwnedFunction<bool()> FuncPrivacyGetCoppaFlag;
    OwnedFunction<bool()> FuncPrivacyGetAttFlag;
};

// A service bridge that starts synchronously.
class IPallaxThirdPartySdk {
public:
    virtual ~IPallaxThirdPartySdk() = default;
    // The consent template that governs this service.
    virtual std::string DpsTemplateIdOrName() const = 0;
    virtual void Initialize(const PrivacyFunctions& privacy,
                            engine::Transform* pallaxTransform) = 0;
};

// A service bridge whose start ends when its routine does.
class IPallaxThirdPartySdkAsyncInitialization {
public:
    virtual ~IPallaxThirdPartySdkAsyncInitialization() = default;
    virtual std::string DpsTemplateIdOrName() const = 0;
    virtual engine::Routine InitializeAsync(PrivacyFunctions privacy,
                                            engine::Transform* pallaxTransform) = 0;
};

}  // namespace game
