#pragma once

#include "content/services/PublisherLayer.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/CloudAnalyticsService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/MediationService.h"
#include "engine/services/ServiceJournal.h"
#include "game/services/Ads.h"
#include "game/services/Analytics.h"
#include "game/services/Notifications.h"
#include "game/services/Pallax.h"
#include "game/services/PallaxConfigObject.h"
#include "game/services/PallaxInitializer.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/ReviewPopUp.h"
#include "game/shell/GameLoop.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Builds the publisher service layer the way the first scene does, with every service
// answering only when the test says so.
class ServiceLayerFixture : public EngineFixture {
protected:
    static std::shared_ptr<const game::PallaxConfigObject> TestConfig() {
        auto config = std::make_shared<game::PallaxConfigObject>();
        config->mediation_sdkKey = "SDKKEY-1234567890";
        config->mediation_adUnitAndroidInterstitial = "inter-unit";
        config->mediation_adUnitAndroidRewarded = "reward-unit";
        config->mediation_adUnitAndroidBanner = "banner-unit";
        config->attribution_devKey = "DEVKEY-abcdefghij";
        config->attribution_iosAppId = "id123";
        return config;
    }

    static std::vector<engine::ServiceConsent> AllConsents(bool status = true) {
        std::vector<engine::ServiceConsent> consents;
        for (const char* id : {"MEDIATION", "ANALYTICS", "CLOUDANLY", "SOCIALSVC", "ATTRIBUTN"})
            consents.push_back({std::string("processor-") + id, id, status, "1", false});
        return consents;
    }

    void BuildLayer(content::PublisherBridges bridges = {}) {
        Build([&] { content::BuildPublisherLayer(TestConfig(), bridges); });
    }

    // Answers every service as a device with full consent would, one phase at a time.
    void StartLayer(content::PublisherBridges bridges = {}) {
        consent().SetConsents(AllConsents());
        BuildLayer(bridges);
        AnswerEveryService(bridges);
    }

    // Answers the services of a layer that was just built, phase by phase.
    void AnswerEveryService(content::PublisherBridges bridges = {}, bool cloudAvailable = true) {
        Step();
        if (bridges.consent) consent().AnswerReady(false);
        Step(8);
        if (bridges.mediation) mediation().CompleteInitialization();
        Step(2);
        if (bridges.cloudAnalytics)
            cloud().AnswerDependencyCheck(cloudAvailable,
                                          cloudAvailable ? "Available" : "UnavailableOther");
        Step(8);
    }

    // A scene's game loop (one that loads no level), which creates the persistent service
    // object on its first frame and keeps the game clocks. Like the first scene, it is built
    // before that frame together with the service layer (when the test builds one).
    void CreateExtensions() {
        Build([&] {
            CreateObject("GameLoop").AddComponent<game::GameLoop>().dontLoadAutoLevel = true;
        });
    }

    void Play(float seconds, float dt = kDt) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }

    static engine::ConsentService& consent() { return engine::ConsentService::Current(); }
    static engine::MediationService& mediation() { return engine::MediationService::Current(); }
    static engine::AnalyticsService& analytics() { return engine::AnalyticsService::Current(); }
    static engine::CloudAnalyticsService& cloud() {
        return engine::CloudAnalyticsService::Current();
    }
    static engine::ServiceJournal& journal() { return engine::ServiceJournal::Current(); }
};

}  // namespace testing_support
