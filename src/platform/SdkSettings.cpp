/*
 * Builds an SdkSettings by laying three sources over each other. One table, kFields, ties each
 * setting to its JSON path, environment variable, form check and member, and both the JSON and the
 * environment pass walk it. Each layer takes the settings so far by value and returns them with
 * only its well-formed values replaced, so a partial or broken source does not wipe what an
 * earlier one set.
 */
#include "platform/SdkSettings.h"

#include <cstdlib>
#include <functional>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;
using Check = bool (*)(std::string_view);

// The length must match exactly, so a stray space or line end around a pasted value is rejected,
// as is an empty one.
bool AllOf(std::string_view s, std::size_t length, const std::function<bool(char)>& ok) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!ok(c)) return false;
    return true;
}

// Plain ASCII ranges, so the answer does not depend on the locale as std::isalnum's would.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A row uses either top alone or set and unit together; the unused pointers are null, and In picks
// the branch by top.
struct Field {
    const char* path;     // as written in the settings file
    const char* envName;  // environment override
    Check check;
    Secret SdkSettings::*top;  // or, for ad units:
    AdUnitSet SdkSettings::*set;
    Secret AdUnitSet::*unit;

    Secret& In(SdkSettings& s) const { return top ? s.*top : (s.*set).*unit; }
};

const Field kFields[] = {
    {"adSdkKey", "PIZZASTORE_AD_SDK_KEY", IsValidSdkKey, &SdkSettings::adSdkKey, nullptr, nullptr},
    {"adUnits.android.rewarded", "PIZZASTORE_AD_UNIT_ANDROID_REWARDED", IsValidAdUnitId, nullptr,
     &SdkSettings::androidUnits, &AdUnitSet::rewarded},
    {"adUnits.android.interstitial", "PIZZASTORE_AD_UNIT_ANDROID_INTERSTITIAL", IsValidAdUnitId,
     nullptr, &SdkSettings::androidUnits, &AdUnitSet::interstitial},
    {"adUnits.android.banner", "PIZZASTORE_AD_UNIT_ANDROID_BANNER", IsValidAdUnitId, nullptr,
     &SdkSettings::androidUnits, &AdUnitSet::banner},
    {"adUnits.ios.rewarded", "PIZZASTORE_AD_UNIT_IOS_REWARDED", IsValidAdUnitId, nullptr,
     &SdkSettings::iosUnits, &AdUnitSet::rewarded},
    {"adUnits.ios.interstitial", "PIZZASTORE_AD_UNIT_IOS_INTERSTITIAL", IsValidAdUnitId, nullptr,
     &SdkSettings::iosUnits, &AdUnitSet::interstitial},
    {"adUnits.ios.banner", "PIZZASTORE_AD_UNIT_IOS_BANNER", IsValidAdUnitId, nullptr,
     &SdkSettings::iosUnits, &AdUnitSet::banner},
    {"adUnits.appOpen", "PIZZASTORE_AD_UNIT_APP_OPEN", IsValidAppOpenAdUnitId,
     &SdkSettings::appOpenUnit, nullptr, nullptr},
    {"attributionDevKey", "PIZZASTORE_ATTRIBUTION_DEV_KEY", IsValidAttributionDevKey,
     &SdkSettings::attributionDevKey, nullptr, nullptr},
};

// The member at a dotted path, or null when any step is missing.
const Json* At(const Json& root, std::string_view path) {
    const Json* node = &root;
    while (!path.empty()) {
        const auto dot = path.find('.');
        // For "adUnits.ios.banner" the keys are adUnits, ios and banner. At the last one dot is
        // npos, so substr takes the whole rest and path becomes empty, which ends the loop.
        const std::string key(path.substr(0, dot));
        // A non-object partway counts as missing, so if adUnits is a string, every field below it
        // is skipped without a warning.
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return node;
}

void Malformed(const Field& f, std::string_view layer) {
    // The value itself is never part of the message.
    engine::Log::Warning(std::string("SdkSettings: ") + f.path + " from " + std::string(layer) +
                         " is malformed; the earlier value is kept");
}

void ApplyJson(SdkSettings& s, const Json& root, std::string_view layer) {
    if (!root.is_object()) {
        engine::Log::Warning("SdkSettings: " + std::string(layer) +
                             " is not a JSON object; it is ignored");
        return;
    }
    for (const Field& f : kFields) {
        const Json* v = At(root, f.path);
        if (!v) continue;
        // The type test must come first, since get_ref throws on a value that is not a string. A
        // JSON null is present, so it is reported as malformed rather than skipped.
        if (!v->is_string() || !f.check(v->get_ref<const std::string&>())) {
            Malformed(f, layer);
            continue;
        }
        f.In(s) = Secret(v->get<std::string>());
    }
}

}  // namespace

bool IsValidSdkKey(std::string_view key) {
    return AllOf(key, 86, [](char c) { return IsAlnum(c) || c == '_' || c == '-'; });
}

bool IsValidAdUnitId(std::string_view id) {
    return AllOf(id, 16, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsValidAppOpenAdUnitId(std::string_view id) {
    constexpr std::string_view kPrefix = "sim-";
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // An id shorter than the prefix fails this comparison, so remove_prefix has at least four
    // characters to take.
    if (id.substr(0, kPrefix.size()) != kPrefix) return false;
    id.remove_prefix(kPrefix.size());
    // 16 digits, a slash and 10 digits make 27. The size test comes first so that id[16] and
    // substr(17) stay inside the text.
    return id.size() == 27 && AllOf(id.substr(0, 16), 16, digit) && id[16] == '/' &&
           AllOf(id.substr(17), 10, digit);
}

bool IsValidAttributionDevKey(std::string_view key) {
    return AllOf(key, 22, IsAlnum);
}

SdkSettings ApplySdkSettingsFile(SdkSettings base, const std::filesystem::path& file) {
    std::string text, problem;
    switch (engine::ReadRegularFile(file, engine::JsonLimits{}.maxBytes, text, problem)) {
        case engine::FileRead::Missing:
            return base;
        case engine::FileRead::Refused:
            engine::Log::Error("SdkSettings: '" + file.string() + "' cannot be read (" + problem +
                               "); it is ignored");
            return base;
        case engine::FileRead::Ok:
            break;
    }
    // Parse errors quote the text near the fault, which may be a secret: no details.
    Json root;
    if (!engine::ParseJson(text, root, problem)) {
        engine::Log::Warning("SdkSettings: '" + file.string() +
                             "' cannot be read as JSON; it is ignored");
        return base;
    }
    ApplyJson(base, root, "'" + file.string() + "'");
    return base;
}

SdkSettings ApplySdkSettingsEnvironment(SdkSettings base) {
    for (const Field& f : kFields) {
        const char* value = std::getenv(f.envName);
        // A variable set to nothing counts as unset, unlike an empty string in JSON, which fails
        // its check and warns.
        if (!value || !*value) continue;
        if (!f.check(value)) {
            Malformed(f, std::string("the environment (") + f.envName + ")");
            continue;
        }
        f.In(base) = Secret(value);
    }
    return base;
}

SdkSettings LoadSdkSettings() {
    SdkSettings s;
    if (auto defaults = engine::Resources::LoadJson("sdk_settings"))
        ApplyJson(s, *defaults, "the asset 'sdk_settings'");
    // The order of these calls is the precedence: the environment runs last and so wins over the
    // file, which wins over the asset.
    s = ApplySdkSettingsFile(std::move(s), engine::DataDir() / "sdk_settings.json");
    return ApplySdkSettingsEnvironment(std::move(s));
}

}  // namespace platform
