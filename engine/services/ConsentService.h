#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One service's consent as the consent-management service keeps it.
struct ServiceConsent {
    std::string dataProcessor;
    std::string templateId;
    bool status = false;
    std::string version;
    bool isEssential = false;
};

// Stand-in for the consent-management service.
//
// Initialize answers through its ready callback (telling whether consent must still be
// collected) or its error callback. The test answers step by step (AnswerReady, AnswerError,
// AnswerDialog); on a device (UseDevice) it answers on its own, and the dialog is accepted.
class ConsentService {
public:
    using ReadyCallback = std::function<void(bool shouldCollectConsent)>;
    using ErrorCallback = std::function<void(std::string message)>;
    using AnswerCallback = std::function<void(std::vector<ServiceConsent>)>;

    static ConsentService& Current();

    // The service's own calls -------------------------------------------------------
    void Initialize(ReadyCallback onReady, ErrorCallback onError);
    void ShowFirstLayer(AnswerCallback onAnswer);
    const std::vector<ServiceConsent>& CachedConsents() const { return consents_; }
    const std::string& ControllerId() const { return controllerId_; }
    bool CcpaOptedOut() const { return ccpaOptedOut_; }

    // Stand-in controls ----------------------------------------------------------------
    void SetConsents(std::vector<ServiceConsent> consents) { consents_ = std::move(consents); }
    void SetControllerId(std::string id) { controllerId_ = std::move(id); }
    void SetCcpaOptedOut(bool optedOut) { ccpaOptedOut_ = optedOut; }
    // The device answers that consent is known (cached), or asks for it with the dialog.
    void UseDevice(bool askWithDialog);
    void AnswerReady(bool shouldCollectConsent);
    void AnswerError(std::string_view message);
    // The player's answer to the dialog on screen; the consents become the cached ones.
    void AnswerDialog(std::vector<ServiceConsent> consents);
    bool IsDialogShown() const { return static_cast<bool>(onAnswer_); }

private:
    ReadyCallback onReady_;
    ErrorCallback onError_;
    AnswerCallback onAnswer_;
    std::vector<ServiceConsent> consents_;
    std::string controllerId_ = "controller-0001";
    bool ccpaOptedOut_ = false;
    std::optional<bool> device_;
};

}  // namespace engine
