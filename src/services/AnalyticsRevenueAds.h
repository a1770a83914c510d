#pragma once
// Ad-revenue events: one impression is sent twice, as "ad_impression_qev" and
// as "ad_impression", with the same eight parameters. Unlike the other game
// events these have no guard.
#include <string>
#include <vector>

#include "platform/Analytics.h"

struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;
    std::string AdFormat;
};

class AnalyticsRevenueAds {
  public:
    AnalyticsRevenueAds() = delete;

    // The mediation platform's name as sent in "ad_platform".
    static constexpr const char* kAdPlatform = "admediation";

    // `type` is not used.
    static void SendEventRealtime(const ImpressionData& data, int type);
    static void SendEventRealtimeNoQev(const ImpressionData& data, int type);

    // The eight parameters, in the order they are sent.
    static std::vector<platform::AnalyticsParameter> Parameters(const ImpressionData& data);

  private:
    static void Send(const char* name, const ImpressionData& data);
};
