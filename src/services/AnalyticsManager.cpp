/*
 * Records which app version ran last, starts the analytics SDK, applies remote settings and writes
 * game events. OnCreated registers the instance and settles the version state; Start then requests
 * the dependency check, whose good answer sets analyticsReady and leads through Last_Start, fetch
 * and activation to RefrectProperties. There the Read helpers turn loosely typed server values
 * into checked ones for the ads managers and the item prices. The event senders are static: they
 * test a guard, build a parameter list and hand it to Send.
 */
#include "services/AnalyticsManager.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include "data/Storage.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/BuildFlags.h"
#include "platform/RemoteConfig.h"
#include "platform/SdkMainLoop.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/ItemPrice.h"

using engine::Log;
using platform::AnalyticsParameter;

namespace {

// Prefs key of the last version that ran. Under a new name, the next launch of an installed game
// would find no stored version and count as an update.
constexpr std::string_view kVersionKey = "version_code_game";

const char* BoolText(bool v) {
    return v ? "True" : "False";
}

// A short, printable view of a remote value for a warning.
std::string Shown(const nlohmann::ordered_json& v) {
    // dump keeps the JSON form, so the text "5" shows with its quotes and can be told from the
    // number 5.
    std::string text = v.dump();
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

// Why a remote key is not applied, or empty when it is.
struct Read {
    bool present = false;
    std::string problem;
};

// An integer sent by the server: a whole JSON number, or a text holding one.
// Anything else (a missing key, a flag, a fraction) is refused, so the
// editor value stays.
std::optional<std::int64_t> ReadLong(const platform::ConfigValue& v, Read& r) {
    // A value from another source than the server is refused, so a default can't overwrite what
    // the scene set.
    if (v.source != platform::ConfigSource::Remote || v.data.is_null()) {
        r.problem = "was not sent by the server";
        return std::nullopt;
    }
    r.present = true;
    const auto& d = v.data;
    // nlohmann parses 20 as unsigned and -5 as signed, and is_number_integer is true for both.
    // Unsigned values are kept out here because those above 2^63 - 1 need the range test below.
    if (d.is_number_integer() && !d.is_number_unsigned()) return d.get<std::int64_t>();
    if (d.is_number_unsigned()) {
        const auto u = d.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(u);
    } else if (d.is_number_float()) {
        const double x = d.get<double>();
        // Whole doubles pass, so 20.0 becomes 20 and 20.5 is refused. The limits lie just inside
        // the 64-bit range of about 9.223e18, because casting a double outside it is undefined
        // behaviour.
        if (std::isfinite(x) && x == std::trunc(x) && x >= -9.2e18 && x <= 9.2e18)
            return static_cast<std::int64_t>(x);
    } else if (d.is_string()) {
        const auto& s = d.get_ref<const std::string&>();
        std::int64_t out = 0;
        // from_chars has to consume the whole text: "30" gives 30, while "30s" stops at the s and
        // " 30" fails at the space. A number too large for 64 bits comes back as an error code.
        const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
        if (res.ec == std::errc() && res.ptr == s.data() + s.size() && !s.empty()) return out;
    }
    r.problem = "holds " + Shown(d) + ", not a whole number of 64 bits";
    return std::nullopt;
}

// Same source test as ReadLong, then three accepted forms: a JSON flag, the integers 0 and 1, and
// eight fixed words matched with case. So 2, 1.0 and "True" are refused rather than read as true.
std::optional<bool> ReadBool(const platform::ConfigValue& v, Read& r) {
    if (v.source != platform::ConfigSource::Remote || v.data.is_null()) {
        r.problem = "was not sent by the server";
        return std::nullopt;
    }
    r.present = true;
    const auto& d = v.data;
    if (d.is_boolean()) return d.get<bool>();
    if (d.is_number_integer() && (d.get<std::int64_t>() == 0 || d.get<std::int64_t>() == 1))
        return d.get<std::int64_t>() == 1;
    if (d.is_string()) {
        const auto& s = d.get_ref<const std::string&>();
        for (const char* t : {"true", "1", "yes", "on"})
            if (s == t) return true;
        for (const char* f : {"false", "0", "no", "off"})
            if (s == f) return false;
    }
    r.problem = "holds " + Shown(d) + ", not a flag";
    return std::nullopt;
}

// The problem text continues the sentence after the key, so it has to begin with a verb, as in:
// Remote key "aoa_time" is negative (-5); the editor value stays.
void Refused(std::string_view key, const std::string& problem) {
    Log::Warning("Remote key \"" + std::string(key) + "\" " + problem + "; the editor value stays");
}

// A remote time in seconds: present, whole and not negative.
std::optional<std::int64_t> ReadSeconds(const platform::RemoteConfig& rc, std::string_view key) {
    Read r;
    auto value = ReadLong(rc.GetValue(key), r);
    if (!value) {
        Refused(key, r.problem);
        return std::nullopt;
    }
    if (*value < 0) {
        Refused(key, "is negative (" + std::to_string(*value) + ")");
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Stores the value first, then writes it to a live app-open manager. With no manager yet, the
// stored copy is what AppOpenAdManager::OnCreated picks up later, so both writes are needed.
void AnalyticsManager::ApplyAoaFirstOpen(bool value) {
    appliedAoaFirstOpen = value;
    if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->AOA_FirstOpen = value;
}

void AnalyticsManager::ApplyAoaSwitchAppsSeconds(std::int64_t value) {
    appliedAoaSwitchAppsSeconds = value;
    if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->AOA_SwitchApps_Seconds = value;
}

bool AnalyticsManager::FirstInstall() {
    return Storage::FirstInstall();
}
void AnalyticsManager::FirstInstall(bool value) {
    Storage::FirstInstall(value);
}

void AnalyticsManager::OnCreated() {
    // Also on a duplicate, before it goes: the check only reads and writes
    // the stored version, which is the same for every copy.
    CheckVersion();
    if (ins) {
        // This object is gone once the call returns, so nothing after it may touch a member.
        // Without the return, the duplicate would also replace ins.
        engine::DestroyImmediate(&gameObject());
        return;
    }
    ins = this;
    engine::DontDestroyOnLoad(&gameObject());
    // A launch starts from the editor values until this launch's fetch.
    appliedAoaFirstOpen.reset();
    // Both fields are static and outlive the instance, so values from an earlier one could
    // otherwise reach an app-open manager created before the new fetch ends.
    appliedAoaSwitchAppsSeconds.reset();
    // The SDK callbacks arrive through the main loop; make sure it is pumped.
    if (!GetComponent<platform::SdkDispatcher>())
        gameObject().AddComponent<platform::SdkDispatcher>();
}

// Leaves its result in versionGame, versionGameNow and checkUpdateVersion, which Start reads. The
// FirstInstall flag is set at the end of the first run through here, so true means that an earlier
// launch has been recorded.
void AnalyticsManager::CheckVersion() {
    const std::string current = engine::Application().version;
    if (FirstInstall()) {
        checkUpdateVersion = false;
        versionGame = engine::Prefs::GetString(kVersionKey, "");
        // With 1.2 stored and 1.3 running, versionGame stays 1.2, versionGameNow becomes 1.3 and
        // 1.3 is stored. The next launch of 1.3 finds both equal, so checkUpdateVersion stays
        // false and versionGameNow is left untouched.
        if (versionGame != current) {
            versionGameNow = current;
            engine::Prefs::SetString(kVersionKey, current);
            checkUpdateVersion = true;
        }
    } else {
        // First recorded launch: there is no older version to name, so both fields hold the
        // current one and the launch counts as an update. The flag is set last, after the version
        // has been stored.
        checkUpdateVersion = true;
        versionGame = current;
        versionGameNow = current;
        engine::Prefs::SetString(kVersionKey, current);
        FirstInstall(true);
    }
}

void AnalyticsManager::Start() {
    CheckAnalyticsSdk();
    // The check answers later, so in practice this runs only when readiness
    // was already known at the first frame.
    if (analyticsReady && checkUpdateVersion) SetUserProperty(versionGameNow, versionGame);
}

void AnalyticsManager::OnDestroy() {
    // A duplicate is destroyed while ins points to the first copy, so the reference is cleared
    // only by the instance it names.
    if (ins.get() == this) ins = nullptr;
}

void AnalyticsManager::CheckAnalyticsSdk() {
    // The answer can come after this component was destroyed. The reference then tests as empty,
    // and the callback leaves before it touches a member.
    engine::Ref<AnalyticsManager> self(this);
    try {
        platform::Analytics::Get().CheckAndFixDependenciesAsync(
            [self](platform::DependencyStatus status) {
                if (!self) return;
                // Without the SDK analyticsReady stays false, so senders under guard R keep
                // dropping their events and no remote fetch is started.
                if (status != platform::DependencyStatus::Available) {
                    Log::Error(std::string("Analytics SDK không sẵn sàng, trạng thái: ") +
                               platform::DependencyStatusName(status));
                    return;
                }
                self->analyticsReady = true;
                self->StartRoutine(self->Last_Start());
                Log::Info(BoolText(self->analyticsReady));
            });
    } catch (const std::exception& e) {
        Log::Error(std::string("Lỗi khởi tạo Analytics SDK: ") + e.what());
    }
}

void AnalyticsManager::SetUserProperty(const std::string& propertyName,
                                       const std::string& property) {
    try {
        platform::Analytics::Get().SetUserProperty(propertyName, property);
    } catch (...) {
        // A user property is best effort.
    }
}

engine::Routine AnalyticsManager::Last_Start() {
    // Puts the fetch off to the end of the frame, so it doesn't run inside the dependency
    // callback.
    co_await engine::EndOfFrame{};
    fetch();
}

void AnalyticsManager::fetch() {
    engine::Ref<AnalyticsManager> self(this);
    try {
        platform::RemoteConfig& rc = platform::RemoteConfig::Get();
        rc.SetSettings(rc.Settings());
        // Cache age 0: always the server's values.
        rc.FetchAsync(0, [self](platform::FetchStatus status) {
            if (!self) return;
            if (status != platform::FetchStatus::Success) {
                Log::Warning(std::string("Remote configuration fetch failed (") +
                             platform::FetchStatusName(status) + "); the editor values stay");
                return;
            }
            // The keys are read in the callback, after activation has answered. The flag it passes
            // is ignored, so they are read for either answer.
            platform::RemoteConfig::Get().ActivateAsync([self](bool) {
                if (self) self->RefrectProperties();
            });
        });
    } catch (const std::exception& e) {
        Log::Info(std::string("Remote configuration fetch could not start: ") + e.what());
    }
}

void AnalyticsManager::RefrectProperties() {
    // One try covers all keys: an exception part way keeps what was already applied and skips the
    // keys that follow.
    try {
        const platform::RemoteConfig& rc = platform::RemoteConfig::Get();
        // May be null. The two app-open values are kept in statics for later, but the three inter_
        // values go only to an ads manager that is alive now.
        AdsManager* ads = AdsManager::Ins.get();

        {
            Read r;
            std::optional<bool> value = ReadBool(rc.GetValue("aoa_active"), r);
            if (value)
                Log::Warning(std::string("??? AOA_FirstOpen = ") + BoolText(*value));
            else
                Refused("aoa_active", r.problem);
            // A marketing build never shows the first-open ad, whatever the server says.
            if (ads && ads->isBuildMarketing) value = true;
            // A true value makes AppOpenAdManager::FirstOpen skip its attempt. The marketing
            // override comes after the read, so it also fills in for a refused key; in other
            // builds a refused key applies nothing.
            if (value) ApplyAoaFirstOpen(*value);
        }
        if (auto v = ReadSeconds(rc, "aoa_time")) {
            Log::Warning("??? AOA_SwitchApps_Seconds = " + std::to_string(*v));
            ApplyAoaSwitchAppsSeconds(*v);
        }
        if (auto v = ReadSeconds(rc, "inter_start_time")) {
            Log::Warning("??? Capping_Inter_Start = " + std::to_string(*v));
            if (ads) ads->Capping_Inter_Start = *v;
        }
        if (auto v = ReadSeconds(rc, "inter_rate_time")) {
            Log::Warning("??? Capping_Inter = " + std::to_string(*v));
            if (ads) ads->Capping_Inter = *v;
        }
        if (auto v = ReadSeconds(rc, "inter_open_time")) {
            if (ads) ads->Capping_Inter_Start_In_Game = *v;
        }
        {
            constexpr std::string_view key = "key_remote_income_price";
            Read r;
            std::optional<std::int64_t> v = ReadLong(rc.GetValue(key), r);
            if (!v) {
                Refused(key, r.problem);
            } else if (*v < 1 || *v > std::numeric_limits<std::int32_t>::max()) {
                Refused(key, "is out of range (" + std::to_string(*v) + ", must be 1 to " +
                                 std::to_string(std::numeric_limits<std::int32_t>::max()) + ")");
            } else {
                Log::Warning("??? key_remote_income_price = " + std::to_string(*v));
                // The range test above makes this cast exact: 2147483647 passes, while 0 and
                // 2147483648 are refused before they get here.
                world().Service<ItemPrice>().Apply(listObj, static_cast<int>(*v));
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("xxxxxxxxxxxxxxxxxxx: ") + e.what());
    }
}

// ---- guards and sending ----

bool AnalyticsManager::GuardD() {
    const platform::BuildFlags flags = platform::BuildFlags::Current();
    return !flags.developmentBuild && !flags.editor;
}

bool AnalyticsManager::GuardR() {
    // ins is tested first because the static senders may be called before an instance exists or
    // after it is gone, when there is no analyticsReady to read.
    return ins && ins->analyticsReady && GuardD();
}

void AnalyticsManager::Send(const std::string& name,
                            const std::vector<AnalyticsParameter>& params) {
    try {
        platform::Analytics::Get().LogEvent(name, params);
    } catch (const std::exception& e) {
        Log::Warning("Analytics event \"" + name + "\" could not be written: " + e.what());
    }
}

void AnalyticsManager::level_swap(int total_level) {
    if (GuardR()) Send("level_swap", {{"level", total_level}});
}

void AnalyticsManager::unlock_new_build(const std::string& build_name, int amount) {
    if (GuardR()) Send("earn_virtual_currency", {{"build_name", build_name}, {"value", amount}});
}

void AnalyticsManager::buy_new_level(const std::string& placement, int total_level) {
    if (GuardR()) Send("buy_new_level", {{"placement", placement}, {"total_level", total_level}});
}

void AnalyticsManager::ads_reward_click(const std::string& placement, int total_level) {
    if (GuardR())
        Send("ads_reward_click", {{"placement", placement}, {"total_level", total_level}});
}

void AnalyticsManager::ads_reward_show(const std::string& placement, int total_level) {
    if (GuardR()) Send("ads_reward_show", {{"placement", placement}, {"total_level", total_level}});
}

void AnalyticsManager::ads_reward_fail(const std::string& placement, int total_level,
                                       const std::string& errormsg) {
    if (GuardR())
        Send("ads_reward_fail",
             {{"placement", placement}, {"total_level", total_level}, {"errormsg", errormsg}});
}

void AnalyticsManager::ads_reward_double_gold(const std::string& placement) {
    if (GuardR()) Send("ads_reward_double_gold", {{"placement", placement}});
}

void AnalyticsManager::ads_reward_speed_up(const std::string& placement) {
    if (GuardR()) Send("ads_reward_speed_up", {{"placement", placement}});
}

void AnalyticsManager::ads_inter_load() {
    if (GuardR()) Send("ads_inter_load", {});
}

void AnalyticsManager::ads_inter_click() {
    if (GuardR()) Send("ads_inter_click", {});
}

void AnalyticsManager::ads_inter_show() {
    if (GuardR()) Send("ads_inter_show", {});
}

void AnalyticsManager::ads_inter_fail(const std::string& errormsg) {
    if (GuardR()) Send("ads_inter_fail", {{"errormsg", errormsg}});
}

void AnalyticsManager::ads_reward_offer(const std::string& placement, int total_level) {
    if (GuardR())
        Send("ads_reward_offer", {{"placement", placement}, {"total_level", total_level}});
}

void AnalyticsManager::ads_reward_complete(const std::string& placement, int total_level) {
    if (GuardR())
        Send("ads_reward_complete", {{"placement", placement}, {"total_level", total_level}});
}

void AnalyticsManager::earn_virtual_currency(const std::string& virtual_currency_name, int amount,
                                             const std::string& source) {
    if (GuardR())
        Send("earn_virtual_currency", {{"virtual_currency_name", virtual_currency_name},
                                       {"value", amount},
                                       {"source", source}});
}

void AnalyticsManager::spend_virtual_currency(const std::string& virtual_currency_name, int amount,
                                              const std::string& item_name) {
    if (GuardR())
        Send("spend_virtual_currency", {{"virtual_currency_name", virtual_currency_name},
                                        {"value", amount},
                                        {"item_name", item_name}});
}

// Needs neither an instance nor a passed dependency check, so a level finished early in a launch
// is still handed to the SDK.
void AnalyticsManager::level_complete(int total_level, int second) {
    if (GuardD()) Send("level_complete", {{"level", total_level}, {"second", second}});
}

void AnalyticsManager::level_fail(int total_level) {
    if (GuardD()) Send("level_fail", {{"level", total_level}});
}

void AnalyticsManager::check_point(int check_point, int second) {
    if (check_point < 0 || check_point > 30 || !GuardD()) return;
    // Single digits get a leading zero, so 7 gives check_point_07 and 12 gives check_point_12, and
    // the event names sort in number order.
    const std::string number =
        check_point < 10 ? "0" + std::to_string(check_point) : std::to_string(check_point);
    Send("check_point_" + number, {{"second", second}});
}
