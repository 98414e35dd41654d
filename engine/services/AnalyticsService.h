#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonValue;

// The analytics service's advertisement event vocabulary.
enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class AdError {
    Undefined,
    Unknown,
    Offline,
    NoFill,
    InternalError,
    InvalidRequest,
    UnableToPrecache
};

// The stages of a progression (a level) the service counts.
enum class ProgressionStatus { Undefined, Start, Complete, Fail };

// Stand-in for the analytics service that also serves remote configuration values.
//
// Design and advertisement events are recorded (with whether submission was enabled when they
// arrived). Remote values come from a JSON object of key -> value; they are ready once the
// service is initialised and the test (or the device delay) says so.
class AnalyticsService {
public:
    struct DesignEvent {
        std::string key;
        std::optional<float> value;
        bool submitted;
    };
    struct ProgressionEvent {
        ProgressionStatus status;
        std::string progression;
        bool submitted;
    };
    struct AdEvent {
        AdAction action;
        AdType type;
        std::string network;
        std::string placement;
        std::optional<AdError> error;
        bool submitted;
    };

    static AnalyticsService& Current();

    // The service's own calls --------------------------------------------------------
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    void SetEnabledEventSubmission(bool enabled);
    bool IsEventSubmissionEnabled() const { return submission_; }
    void SetCustomId(std::string_view id);
    const std::string& CustomId() const { return customId_; }
    void SubscribeToImpressions();
    void AddDesignEvent(std::string_view key);
    void AddDesignEvent(std::string_view key, float value);
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression);
    void AddAdEvent(AdAction action, AdType type, std::string_view network,
                    std::string_view placement);
    void AddAdEvent(AdAction action, AdType type, std::string_view network,
                    std::string_view placement, AdError error);

    bool IsRemoteConfigsReady() const;
    // The value's text; empty for a key the service does not have.
    std::string GetRemoteConfigsValueAsString(std::string_view key) const;

    // Stand-in controls ----------------------------------------------------------------
    // Replaces the remote values with a JSON object's members; strings are taken as they are,
    // numbers and booleans as their JSON text. Throws std::invalid_argument for anything else.
    void LoadRemoteValues(const JsonValue& values);
    // Reads a JSON file of remote values; false (with an error logged) when it cannot.
    bool LoadRemoteValuesFile(const std::string& path);
    // The file the service fetches its values from when it starts: the one the game ships, or
    // the one it was pointed to (which wins). Without either, the values set directly stay.
    void SetDefaultRemoteValuesFile(std::string path) { defaultFile_ = std::move(path); }
    void SetRemoteValuesFile(std::string path) { pointedFile_ = std::move(path); }
    void SetRemoteValue(std::string_view key, std::string_view text);
    // Tests: the values become ready (after initialisation) exactly when told.
    void SetRemoteConfigsReady(bool ready) { remoteReady_ = ready; }
    // Device: the values become ready this many unscaled seconds after initialisation.
    void SetRemoteConfigsDelay(float seconds) { remoteDelay_ = seconds; }

    const std::vector<DesignEvent>& DesignEvents() const { return designEvents_; }
    const std::vector<ProgressionEvent>& ProgressionEvents() const { return progressionEvents_; }
    const std::vector<AdEvent>& AdEvents() const { return adEvents_; }

private:
    void RecordAd(AdEvent event);

    bool initialized_ = false;
    bool submission_ = true;
    std::string customId_;
    bool remoteReady_ = false;
    std::optional<float> remoteDelay_;
    float initializedAt_ = 0;
    std::string defaultFile_;
    std::string pointedFile_;
    std::map<std::string, std::string, std::less<>> remoteValues_;
    std::vector<DesignEvent> designEvents_;
    std::vector<ProgressionEvent> progressionEvents_;
    std::vector<AdEvent> adEvents_;
};

}  // namespace engine
