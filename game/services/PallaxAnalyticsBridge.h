#pragma once

#include "engine/core/Component.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/CloudAnalyticsService.h"
#include "game/services/IPallaxThirdPartySdk.h"

#include <string>

namespace game {

// Bridge to the analytics service that also serves remote values: design events for the
// layer's custom events, submitted only with consent.
class PallaxAnalyticsBridge : public engine::Component, public IPallaxThirdPartySdk {
public:
    std::string DpsTemplateIdOrName() const override { return "ANALYTICS"; }
    void Initialize(const PrivacyFunctions& privacy, engine::Transform* pallaxTransform) override;
    void CustomEvent(const std::string& key, float value);
    // The level's progression event.
    void LevelEvent(engine::ProgressionStatus status, int level);

protected:
    void OnCreate() override;

private:
    bool _hasConsent = false;
};

// Bridge to the cloud analytics service: named events with one "value" parameter, sent only
// once its dependency check has passed.
class PallaxCloudAnalyticsBridge : public engine::Component,
                                   public IPallaxThirdPartySdkAsyncInitialization {
public:
    std::string DpsTemplateIdOrName() const override { return "CLOUDANLY"; }
    engine::Routine InitializeAsync(PrivacyFunctions privacy,
                                    engine::Transform* pallaxTransform) override;
    void CustomEvent(const std::string& key, float value);
    void CustomEvent(const std::string& key, const engine::EventParameters& parameters);
    // "level_start", "level_complete" or "level_fail" with the level as parameter "level".
    void LevelEvent(engine::ProgressionStatus status, int level);

protected:
    void OnCreate() override;

private:
    void OnDependencies(bool available, const std::string& status, PrivacyFunctions privacy);

    bool _hasConsent = false;
    bool _initialized = false;
    bool _error = false;
};

}  // namespace game
