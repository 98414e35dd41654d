#pragma once

#include "engine/core/Ref.h"
#include "engine/services/StoreReviewService.h"
#include "game/framework/ScriptBase.h"
#include "game/framework/Singleton.h"

#include <optional>

namespace game {

// Asks for the store's in-app review once ever, after a remotely set number of card tasks.
class ReviewPopUp : public ScriptBase {
public:
    // The most recently created one.
    static engine::Ref<ReviewPopUp>& Instance() { return InstanceOf<ReviewPopUp>(); }

    static int ActivatedTaskCount();
    static void SetActivatedTaskCount(int count);
    static bool IsReviewPopUpShown();

    void CheckReview();
    static void AskReview();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine WaitForCalmThenAsk();
    engine::Routine RequestReview();

    std::optional<engine::ReviewInfo> playReviewInfo;
};

}  // namespace game
