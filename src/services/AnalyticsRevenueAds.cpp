/*
 * Turns one ImpressionData into an ordered parameter list and logs it under the event name that
 * each public sender passes to Send, where a standard exception becomes a warning and the caller
 * carries on.
 */
#include "services/AnalyticsRevenueAds.h"

#include <exception>

#include "engine/Log.h"

std::vector<platform::AnalyticsParameter> AnalyticsRevenueAds::Parameters(
    const ImpressionData& data) {
    // The currency is fixed, so Revenue has to be in US dollars when it gets here.
    return {
        {"ad_platform", kAdPlatform},
        {"ad_source", data.NetworkName},
        {"ad_unit_name", data.AdUnitIdentifier},
        {"currency", "USD"},
        {"value", data.Revenue},
        {"placement", data.Placement},
        {"country_code", data.CountryCode},
        {"ad_format", data.AdFormat},
    };
}

void AnalyticsRevenueAds::Send(const char* name, const ImpressionData& data) {
    try {
        platform::Analytics::Get().LogEvent(name, Parameters(data));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Analytics event \"") + name +
                             "\" could not be written: " + e.what());
    }
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data, int) {
    Send("ad_impression_qev", data);
}

void AnalyticsRevenueAds::SendEventRealtimeNoQev(const ImpressionData& data, int) {
    Send("ad_impression", data);
}
