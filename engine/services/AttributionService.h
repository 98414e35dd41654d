/*
 * Declares the recorder for attribution calls, whose getters expose the stored key and revenues by
 * reference.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Stand-in for the attribution service: start-up calls and ad-revenue events, recorded.
class AttributionService {
public:
    struct AdRevenue {
        std::string network;
        double revenue;
        std::string currency;
    };

    static AttributionService& Current();

    void InitSdk(std::string_view devKey, std::string_view appId, bool conversionListener);
    void SetIsDebug(bool debug);
    void SetCustomerUserId(std::string_view id);
    void StartAdRevenue(bool debug);
    void StartSdk();
    void LogAdRevenue(std::string_view network, double revenue, std::string_view currency);

    // Empty until InitSdk; a second InitSdk replaces it.
    const std::string& DevKey() const { return devKey_; }
    // A later LogAdRevenue may reallocate the list, so don't hold pointers to its entries across
    // calls.
    const std::vector<AdRevenue>& AdRevenues() const { return revenues_; }

private:
    std::string devKey_;
    std::vector<AdRevenue> revenues_;
};

}  // namespace engine
