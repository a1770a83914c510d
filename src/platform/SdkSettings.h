#pragma once
// SDK keys and ad unit identifiers. They are configuration and secret: read
// in three layers, each overriding the one before it,
//   1. the data asset "sdk_settings" (content/sdk_settings.json: harmless
//      placeholders),
//   2. <dataDir>/sdk_settings.json (a developer's or a build machine's own),
//   3. the environment (PIZZASTORE_AD_SDK_KEY, PIZZASTORE_AD_UNIT_<SET>_<ROLE>
//      with SET ANDROID or IOS and ROLE REWARDED, INTERSTITIAL or BANNER,
//      PIZZASTORE_AD_UNIT_APP_OPEN, PIZZASTORE_ATTRIBUTION_DEV_KEY).
// Every value is checked for its form; a malformed one logs one warning that
// names the field and the layer (never the value) and the earlier layer's
// value stays. Values are held as Secret, which cannot be printed or written
// to JSON by accident: nothing may log, show, snapshot or send them.
//
// Forms: SDK key 86 of [A-Za-z0-9_-]; ad unit id 16 lower-case hex digits;
// app-open ad unit id (the second ad network's) its publisher prefix "sim-",
// 16 digits, '/', 10 digits; attribution developer key 22 of [A-Za-z0-9].
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Secret {
  public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}
    // Named so that every use of the plain text stands out in review.
    const std::string& Reveal() const { return value_; }
    bool empty() const { return value_.empty(); }
    std::size_t size() const { return value_.size(); }
    friend bool operator==(const Secret&, const Secret&) = default;

  private:
    std::string value_;
};

struct AdUnitSet {
    Secret rewarded;
    Secret interstitial;
    Secret banner;
};

struct SdkSettings {
    Secret adSdkKey;
    AdUnitSet androidUnits;
    AdUnitSet iosUnits;
    Secret appOpenUnit;  // the app-open ad network's, one for both sets
    Secret attributionDevKey;

    const AdUnitSet& Units(bool ios) const { return ios ? iosUnits : androidUnits; }
};

bool IsValidSdkKey(std::string_view key);
bool IsValidAdUnitId(std::string_view id);
bool IsValidAppOpenAdUnitId(std::string_view id);
bool IsValidAttributionDevKey(std::string_view key);

// All three layers; the data directory's file is optional.
SdkSettings LoadSdkSettings();
// Layer 2 and 3 on top of `base`, reading `file` (absent is fine).
SdkSettings ApplySdkSettingsFile(SdkSettings base, const std::filesystem::path& file);
SdkSettings ApplySdkSettingsEnvironment(SdkSettings base);

}  // namespace platform
