#pragma once

#include "game/services/PallaxConfigObject.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace content {

// Which service bridges the layer's initializer carries.
struct PublisherBridges {
    bool consent = true;
    bool attribution = true;
    bool social = true;
    bool mediation = true;
    bool analytics = true;
    bool cloudAnalytics = true;
};

// The publisher configuration and the remote values the game ships with.
std::string PublisherConfigPath();
std::string RemoteValuesPath();

// The publisher configuration read from its file (null, with an error logged, when unusable).
std::shared_ptr<const game::PallaxConfigObject> LoadPublisherConfig(
    const std::string& path = PublisherConfigPath());

// Creates the initializer object of the publisher service layer with one child per bridge,
// in the active scene; call it inside the scene's builder. It also tells the analytics
// service where the shipped remote values are.
engine::GameObject& BuildPublisherLayer(std::shared_ptr<const game::PallaxConfigObject> config,
                                        PublisherBridges bridges = {});

}  // namespace content
