#pragma once
// The one component that talks to the analytics SDK: records the app version
// of the last launch, checks that the SDK can run, sends every game event and
// fetches the remote configuration.
//
// Senders are static so callers need no instance; an event whose guard fails
// is dropped without a log. Guard R: the SDK passed its dependency check, and
// the build is neither a development build nor the editor. Guard D: the last
// two only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/World.h"
#include "platform/Analytics.h"

class AnalyticsManager : public engine::Component {
  public:
    static inline engine::Ref<AnalyticsManager> ins;

    bool analyticsReady = false;
    bool checkUpdateVersion = false;
    std::string versionGame;
    std::string versionGameNow;
    // Names of the item templates whose base price the remote configuration
    // sets (scene content).
    std::vector<std::string> listObj;

    // What the remote configuration decided for the app-open ads, kept for
    // an app-open manager made after the values arrived; empty until applied.
    static inline std::optional<bool> appliedAoaFirstOpen;
    static inline std::optional<std::int64_t> appliedAoaSwitchAppsSeconds;

    // Forwards to the stored flag "first_install".
    static bool FirstInstall();
    static void FirstInstall(bool value);

    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

    // ---- senders, guard R ----
    static void level_swap(int total_level);
    static void unlock_new_build(const std::string& build_name, int amount);
    static void buy_new_level(const std::string& placement, int total_level);
    static void ads_reward_click(const std::string& placement, int total_level);
    static void ads_reward_show(const std::string& placement, int total_level);
    static void ads_reward_fail(const std::string& placement, int total_level,
                                const std::string& errormsg);
    static void ads_reward_double_gold(const std::string& placement);
    static void ads_reward_speed_up(const std::string& placement);
    static void ads_inter_load();
    static void ads_inter_click();
    static void ads_inter_show();
    static void ads_inter_fail(const std::string& errormsg);
    static void ads_reward_offer(const std::string& placement, int total_level);
    static void ads_reward_complete(const std::string& placement, int total_level);
    static void earn_virtual_currency(const std::string& virtual_currency_name, int amount,
                                      const std::string& source);
    static void spend_virtual_currency(const std::string& virtual_currency_name, int amount,
                                       const std::string& item_name);
    // ---- senders, guard D ----
    static void level_complete(int total_level, int second);
    static void level_fail(int total_level);
    // "check_point_00".."check_point_30"; nothing above 30 or below 0.
    static void check_point(int check_point, int second);

    // ---- start-up and remote configuration ----
    void CheckAnalyticsSdk();
    // Failures are swallowed without a log.
    void SetUserProperty(const std::string& propertyName, const std::string& property);
    engine::Routine Last_Start();
    void fetch();
    // Reads the remote keys and applies those that are present and in range.
    void RefrectProperties();

    // The guards, for tests and tools.
    static bool GuardR();
    static bool GuardD();

  private:
    // Logs one analytics event; a failure to write it is one warning.
    static void Send(const std::string& name,
                     const std::vector<platform::AnalyticsParameter>& params);
    void CheckVersion();
    // The app-open targets; written through once the app-open manager exists.
    static void ApplyAoaFirstOpen(bool value);
    static void ApplyAoaSwitchAppsSeconds(std::int64_t value);
};
