/*
 * Builds the object tree for the publisher services: a root with the initializer and, below it, a
 * child for each bridge switched on. The configuration is loaded separately by LoadPublisherConfig
 * and passed in, so the same one can be shared. Default remote values are set before any bridge is
 * created.
 */
#include "content/services/PublisherLayer.h"

#include "engine/core/GameObject.h"
#include "engine/services/AnalyticsService.h"
#include "game/services/PallaxAnalyticsBridge.h"
#include "game/services/PallaxAttributionBridge.h"
#include "game/services/PallaxConsentBridge.h"
#include "game/services/PallaxInitializer.h"
#include "game/services/PallaxMediationBridge.h"
#include "game/services/PallaxSocialBridge.h"

namespace content {
namespace {

// The template argument decides which component is added; the name just labels the object. An
// unwanted bridge leaves no object at all.
template <class Bridge>
void AddBridge(bool wanted, const char* name, engine::GameObject& parent) {
    if (wanted) engine::GameObject::Create(name, &parent.transform()).AddComponent<Bridge>();
}

}  // namespace

std::string PublisherConfigPath() {
    // The two literals join at compile time, so the macro has to be a string literal without a
    // closing slash.
    return SPARECHANGE_DATA_DIR "/publisher.json";
}
std::string RemoteValuesPath() {
    return SPARECHANGE_DATA_DIR "/remote_values.json";
}

std::shared_ptr<const game::PallaxConfigObject> LoadPublisherConfig(const std::string& path) {
    auto config = game::PallaxConfigObject::Load(path);
    // A failed load gives a null pointer, which the caller has to check for.
    if (!config) return nullptr;
    return std::make_shared<const game::PallaxConfigObject>(std::move(*config));
}

engine::GameObject& BuildPublisherLayer(std::shared_ptr<const game::PallaxConfigObject> config,
                                        PublisherBridges bridges) {
    engine::AnalyticsService::Current().SetDefaultRemoteValuesFile(RemoteValuesPath());
    engine::GameObject& root = engine::GameObject::Create("PallaxInitializer");
    root.AddComponent<game::PallaxInitializer>().pallaxConfigObject = std::move(config);
    // The initializer already has its configuration here. Bridges are created in this order,
    // consent first.
    AddBridge<game::PallaxConsentBridge>(bridges.consent, "PallaxConsentBridge", root);
    AddBridge<game::PallaxAttributionBridge>(bridges.attribution, "PallaxAttributionBridge", root);
    AddBridge<game::PallaxSocialBridge>(bridges.social, "PallaxSocialBridge", root);
    AddBridge<game::PallaxMediationBridge>(bridges.mediation, "PallaxMediationBridge", root);
    AddBridge<game::PallaxAnalyticsBridge>(bridges.analytics, "PallaxAnalyticsBridge", root);
    AddBridge<game::PallaxCloudAnalyticsBridge>(bridges.cloudAnalytics,
                                                "PallaxCloudAnalyticsBridge", root);
    return root;
}

}  // namespace content
