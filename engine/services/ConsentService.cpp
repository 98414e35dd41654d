/*
 * Holds the consent callbacks and the cached consents, and delivers answers either from outside
 * or, in device mode, through the scheduler. Initialize leads to AnswerReady or AnswerError, and
 * ShowFirstLayer leads to AnswerDialog, which updates the cache. An answer with no matching
 * callback stored throws std::logic_error.
 */
#include "engine/services/ConsentService.h"

#include "engine/core/Player.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServiceScheduler.h"

#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kService = "Consent";
constexpr float kDeviceAnswerSeconds = 0.3f;

void Journal(std::string_view call, std::string args = {}) {
    ServiceJournal::Current().Record(kService, call, std::move(args));
}

}  // namespace

ConsentService& ConsentService::Current() {
    return Player::Current().Module<ConsentService>();
}

void ConsentService::Initialize(ReadyCallback onReady, ErrorCallback onError) {
    Journal("Initialize");
    onReady_ = std::move(onReady);
    onError_ = std::move(onError);
    if (!device_) return;
    const bool ask = *device_;
    ServiceScheduler::Current().After(kDeviceAnswerSeconds, [this, ask] { AnswerReady(ask); });
}

void ConsentService::ShowFirstLayer(AnswerCallback onAnswer) {
    Journal("ShowFirstLayer");
    onAnswer_ = std::move(onAnswer);
    if (!device_) return;
    ServiceScheduler::Current().After(kDeviceAnswerSeconds, [this] {
        // The copy is made when the timer fires, so consents set during the wait are included.
        // With an empty cache the answer is an empty list.
        std::vector<ServiceConsent> accepted = consents_;
        for (ServiceConsent& c : accepted) c.status = true;
        AnswerDialog(std::move(accepted));
    });
}

void ConsentService::UseDevice(bool askWithDialog) {
    device_ = askWithDialog;
}

void ConsentService::AnswerReady(bool shouldCollectConsent) {
    if (!onReady_) throw std::logic_error("The consent service was not initialised");
    // The callback stays stored, unlike the dialog's, so one Initialize can be answered more than
    // once.
    onReady_(shouldCollectConsent);
}

void ConsentService::AnswerError(std::string_view message) {
    if (!onError_) throw std::logic_error("The consent service was not initialised");
    onError_(std::string(message));
}

void ConsentService::AnswerDialog(std::vector<ServiceConsent> consents) {
    if (!onAnswer_) throw std::logic_error("No consent dialog is on screen");
    consents_ = std::move(consents);
    // The cache is already updated and onAnswer_ cleared when the callback runs, so inside it
    // IsDialogShown() is false and a new dialog may be opened.
    AnswerCallback answer = std::exchange(onAnswer_, {});
    answer(consents_);
}

}  // namespace engine
