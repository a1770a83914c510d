/*
 * Drives AnalyticsManager through a simulated world and checks what it leaves behind in stored
 * preferences, sent events, log lines and the settings of an AdsManager. A test first prepares
 * storage, application flags, the dependency check result or the next fetch, then creates the
 * manager, since creation starts the work, and then steps frames until the asynchronous results
 * are in. The path under test runs from the version check at creation, through the SDK dependency
 * check that sets analyticsReady, to a remote configuration fetch whose keys are applied one by
 * one. Events go through static functions, so those tests compare the recorded event list before
 * and after a call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "data/Storage.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using platform::AnalyticsParameter;
using services_test::ServicesTest;
using testing::ElementsAre;
using Json = nlohmann::ordered_json;

class AnalyticsManagerTest : public ServicesTest {
  protected:
    // A manager whose SDK check has passed.
    AnalyticsManager* ReadyAnalytics() {
        // A failed wait is recorded but doesn't stop the test: ASSERT macros need a void function,
        // and this one returns the manager. Callers therefore get the pointer even when the check
        // never passed.
        AnalyticsManager* m = MakeAnalytics();
        EXPECT_TRUE(StepUntil([&] { return m->analyticsReady; }));
        return m;
    }
};

// ---- version check ----

struct VersionCase {
    // Also becomes the suffix of the generated test name, so it must be unique within the suite
    // and hold only letters, digits and underscores.
    const char* name;
    bool firstInstallSet;
    const char* storedVersion;  // null: none stored
    bool checkUpdate;
    const char* versionGame;
    // Stays empty when the stored version equals the running one; otherwise it holds the running
    // version.
    const char* versionGameNow;
};

// GoogleTest finds this overload through the namespace of the argument type, so it must stay
// beside the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from a GoogleTest test class, so only the parameter interface is
// mixed in; TestWithParam would bring a second Test base.
class VersionCheck : public AnalyticsManagerTest,
                     public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheck, RecordsTheVersionAndTellsAnUpdate) {
    const VersionCase& c = GetParam();
    // Storage has to be filled before MakeAnalytics, because the version fields are read right
    // after it with no frame stepped in between.
    Storage::FirstInstall(c.firstInstallSet);
    if (c.storedVersion) engine::Prefs::SetString("version_code_game", c.storedVersion);
    AnalyticsManager* m = MakeAnalytics();
    EXPECT_EQ(m->checkUpdateVersion, c.checkUpdate);
    EXPECT_EQ(m->versionGame, c.versionGame);
    EXPECT_EQ(m->versionGameNow, c.versionGameNow);
    // Holds for every case: whatever was stored before, the running version replaces it and the
    // first install flag ends up set. An update is therefore reported on one launch and not on the
    // next.
    EXPECT_EQ(engine::Prefs::GetString("version_code_game"), "1.2.0");
    EXPECT_TRUE(Storage::FirstInstall());
}

// On a first install versionGame takes the running version. With the flag set but no version
// stored it stays empty, yet the launch still counts as an update. For stored 1.1.3 against
// running 1.2.0, versionGame keeps the old text and versionGameNow takes the new one.
INSTANTIATE_TEST_SUITE_P(
    Launches, VersionCheck,
    testing::Values(VersionCase{"FirstInstall", false, nullptr, true, "1.2.0", "1.2.0"},
                    VersionCase{"SameVersion", true, "1.2.0", false, "1.2.0", ""},
                    VersionCase{"Update", true, "1.1.3", true, "1.1.3", "1.2.0"},
                    VersionCase{"NoVersionStoredYet", true, nullptr, true, "", "1.2.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsManagerTest, UserPropertyOnlyWhenReadyAtTheFirstFrame) {
    Storage::FirstInstall(true);
    engine::Prefs::SetString("version_code_game", "1.1.0");
    AnalyticsManager* m = MakeAnalytics();
    // Set by hand before the first frame, because the real check finishes too late for the user
    // property to be sent.
    m->analyticsReady = true;
    Step();
    ASSERT_EQ(analytics().UserProperties().size(), 1u);
    // The property is named after the new version and carries the old one as its value, so an
    // update from 1.1.0 to 1.2.0 is sent as "1.2.0" = "1.1.0".
    EXPECT_EQ(analytics().UserProperties()[0].name, "1.2.0");
    EXPECT_EQ(analytics().UserProperties()[0].value, "1.1.0");
}

TEST_F(AnalyticsManagerTest, NoUserPropertyWhenReadinessArrivesLaterOrNothingChanged) {
    AnalyticsManager* m = ReadyAnalytics();  // first install: the check arrives after the frame
    // An update was detected and the manager did become ready, so the empty property list below
    // comes from timing alone: readiness is not looked at again for this purpose after the first
    // frame.
    EXPECT_TRUE(m->checkUpdateVersion);
    EXPECT_TRUE(analytics().UserProperties().empty());
}

TEST_F(AnalyticsManagerTest, SameVersionSetsNoUserPropertyEvenWhenReady) {
    Storage::FirstInstall(true);
    engine::Prefs::SetString("version_code_game", "1.2.0");
    AnalyticsManager* m = MakeAnalytics();
    // Readiness is forced so that the equal versions are the only reason left for sending nothing.
    m->analyticsReady = true;
    Step();
    EXPECT_TRUE(analytics().UserProperties().empty());
}

TEST_F(AnalyticsManagerTest, ADuplicateChecksTheVersionAndGoes) {
    AnalyticsManager* first = MakeAnalytics();
    // Changed between the two creations so that the write made by the duplicate can be told from
    // the 1.2.0 stored by the first manager.
    engine::Application().version = "1.3.0";
    engine::Ref<engine::GameObject> second = world().CreateGameObject("copy");
    second->AddComponent<AnalyticsManager>();
    // The reference turns false because the whole game object is destroyed, not just the added
    // component. The stored 1.3.0 below shows that the version check still ran for it.
    EXPECT_FALSE(second);
    EXPECT_EQ(AnalyticsManager::ins.get(), first);
    EXPECT_EQ(engine::Prefs::GetString("version_code_game"), "1.3.0");
}

// ---- events ----

struct EventCase {
    const char* name;
    std::function<void()> send;
    // The name expected on the wire, which can differ from the function called: unlock_new_build
    // is sent as earn_virtual_currency, and check_point puts its number into the name.
    std::string event;
    std::vector<AnalyticsParameter> params;
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<EventCase> EventCases() {
    using A = AnalyticsManager;
    // Parameter order matters, since the vectors are compared element by element. Empty texts and
    // zeros are sent as they are, not dropped. Checkpoint numbers are padded to two digits, so 7
    // gives check_point_07 while 12 gives check_point_12.
    return {
        {"level_swap", [] { A::level_swap(2); }, "level_swap", {{"level", 2}}},
        {"unlock_new_build",
         [] { A::unlock_new_build("TableEat_3", 7); },
         "earn_virtual_currency",
         {{"build_name", "TableEat_3"}, {"value", 7}}},
        {"buy_new_level",
         [] { A::buy_new_level("map", 1); },
         "buy_new_level",
         {{"placement", "map"}, {"total_level", 1}}},
        {"ads_reward_click",
         [] { A::ads_reward_click("x2_coins", 0); },
         "ads_reward_click",
         {{"placement", "x2_coins"}, {"total_level", 0}}},
        {"ads_reward_show",
         [] { A::ads_reward_show("bonus_speed", 3); },
         "ads_reward_show",
         {{"placement", "bonus_speed"}, {"total_level", 3}}},
        {"ads_reward_fail",
         [] { A::ads_reward_fail("", 0, "oops"); },
         "ads_reward_fail",
         {{"placement", ""}, {"total_level", 0}, {"errormsg", "oops"}}},
        {"ads_reward_double_gold",
         [] { A::ads_reward_double_gold("x2_coins"); },
         "ads_reward_double_gold",
         {{"placement", "x2_coins"}}},
        {"ads_reward_speed_up",
         [] { A::ads_reward_speed_up("bonus_speed"); },
         "ads_reward_speed_up",
         {{"placement", "bonus_speed"}}},
        {"ads_inter_load", [] { A::ads_inter_load(); }, "ads_inter_load", {}},
        {"ads_inter_click", [] { A::ads_inter_click(); }, "ads_inter_click", {}},
        {"ads_inter_show", [] { A::ads_inter_show(); }, "ads_inter_show", {}},
        {"ads_inter_fail", [] { A::ads_inter_fail("e"); }, "ads_inter_fail", {{"errormsg", "e"}}},
        {"ads_reward_offer",
         [] { A::ads_reward_offer("p", 4); },
         "ads_reward_offer",
         {{"placement", "p"}, {"total_level", 4}}},
        {"ads_reward_complete",
         [] { A::ads_reward_complete("p", 5); },
         "ads_reward_complete",
         {{"placement", "p"}, {"total_level", 5}}},
        {"earn_virtual_currency",
         [] { A::earn_virtual_currency("coin", 50, "table"); },
         "earn_virtual_currency",
         {{"virtual_currency_name", "coin"}, {"value", 50}, {"source", "table"}}},
        {"spend_virtual_currency",
         [] { A::spend_virtual_currency("coin", 20, "staff"); },
         "spend_virtual_currency",
         {{"virtual_currency_name", "coin"}, {"value", 20}, {"item_name", "staff"}}},
        {"level_complete",
         [] { A::level_complete(1, 90); },
         "level_complete",
         {{"level", 1}, {"second", 90}}},
        {"level_fail", [] { A::level_fail(1); }, "level_fail", {{"level", 1}}},
        {"check_point_7", [] { A::check_point(7, 11); }, "check_point_07", {{"second", 11}}},
        {"check_point_0", [] { A::check_point(0, 1); }, "check_point_00", {{"second", 1}}},
        {"check_point_12", [] { A::check_point(12, 3); }, "check_point_12", {{"second", 3}}},
        {"check_point_30", [] { A::check_point(30, 3); }, "check_point_30", {{"second", 3}}},
    };
}

class EventSender : public AnalyticsManagerTest, public testing::WithParamInterface<EventCase> {};

TEST_P(EventSender, SendsItsNameAndParametersInOrder) {
    ReadyAnalytics();
    // Counting from here keeps events recorded during start-up out of the comparison, and the
    // exact difference of one also catches an event sent twice.
    const std::size_t before = analytics().Events().size();
    GetParam().send();
    ASSERT_EQ(analytics().Events().size(), before + 1);
    const auto& e = analytics().Events().back();
    EXPECT_EQ(e.name, GetParam().event);
    EXPECT_EQ(e.params, GetParam().params);
    // Integers go out widened to 64 bits.
    for (const auto& p : e.params) EXPECT_FALSE(std::holds_alternative<double>(p.value)) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Events, EventSender, testing::ValuesIn(EventCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsManagerTest, CheckPointOutsideZeroToThirtySendsNothing) {
    ReadyAnalytics();
    const std::size_t before = analytics().Events().size();
    LogCapture log;
    // 31 and -1 are the nearest values outside the range; 0 and 30, the accepted ends, are in the
    // event table above.
    AnalyticsManager::check_point(31, 5);
    AnalyticsManager::check_point(-1, 5);
    EXPECT_EQ(analytics().Events().size(), before);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

struct GuardCase {
    const char* name;
    bool ready;
    bool development;
    bool editor;
    // Expectation for unlock_new_build, which needs the manager to be ready as well as a build
    // that is neither development nor editor.
    bool sendsR;
    // Expectation for level_fail, which ignores readiness and is held back only by the development
    // and editor flags.
    bool sendsD;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class EventGuard : public AnalyticsManagerTest, public testing::WithParamInterface<GuardCase> {};

TEST_P(EventGuard, DropsEventsSilentlyWhenTheGuardFails) {
    const GuardCase& c = GetParam();
    engine::Application().isDevelopmentBuild = c.development;
    engine::Application().isEditor = c.editor;
    // When ready is false no manager is created at all, so that case also shows level_fail being
    // sent without an instance.
    if (c.ready) ReadyAnalytics();
    const std::size_t before = analytics().Events().size();
    LogCapture log;
    AnalyticsManager::unlock_new_build("Pad", 1);
    EXPECT_EQ(analytics().Events().size(), before + (c.sendsR ? 1 : 0));
    AnalyticsManager::level_fail(2);
    // The count is cumulative: for NotReady it is before + 0 after the first call and before + 0 +
    // 1 after the second.
    EXPECT_EQ(analytics().Events().size(), before + (c.sendsR ? 1 : 0) + (c.sendsD ? 1 : 0));
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Guards, EventGuard,
                         testing::Values(GuardCase{"Ready", true, false, false, true, true},
                                         GuardCase{"NotReady", false, false, false, false, true},
                                         GuardCase{"DevelopmentBuild", true, true, false, false,
                                                   false},
                                         GuardCase{"Editor", true, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsManagerTest, UnavailableSdkIsAnErrorAndNothingIsFetched) {
    analytics().SetDependencyCheckResult(platform::DependencyStatus::UnavailableMissing);
    LogCapture log;
    AnalyticsManager* m = MakeAnalytics();
    StepSeconds(2.f);
    EXPECT_FALSE(m->analyticsReady);
    EXPECT_EQ(log.Count(LogLevel::Error, "UnavailableMissing"), 1u);
    // The fetch depends on a passed dependency check, so a failed check must leave the server
    // untouched.
    EXPECT_EQ(remote().ServerReads(), 0);
    AnalyticsManager::level_swap(1);
    EXPECT_TRUE(analytics().EventsNamed("level_swap").empty());
}

TEST_F(AnalyticsManagerTest, ACheckThatThrowsIsLoggedWithItsText) {
    // The exception must not escape into the frame loop; it ends as one error line carrying its
    // text, and the manager stays not ready.
    analytics().ThrowOnNextDependencyCheck("no services on this device");
    LogCapture log;
    AnalyticsManager* m = MakeAnalytics();
    StepSeconds(1.f);
    EXPECT_FALSE(m->analyticsReady);
    EXPECT_EQ(log.Count(LogLevel::Error, "no services on this device"), 1u);
}

// ---- remote configuration ----

class RemoteConfigTest : public AnalyticsManagerTest {
  protected:
    void SetUp() override {
        AnalyticsManagerTest::SetUp();
        // These starting values differ from the ones SetAll serves (70, 40 and 16), so a test can
        // tell a kept value from an applied one.
        ads_ = MakeAds([](AdsManager& a) {
            a.Capping_Inter_Start = 60;
            a.Capping_Inter = 45;
            a.Capping_Inter_Start_In_Game = 30;
        });
    }
    // Queues a valid value for each of the six keys. Tests that need a bad value override one key
    // afterwards, and this must happen before the manager is created.
    void SetAll() {
        remote().SetNextFetchValue("aoa_active", false);
        remote().SetNextFetchValue("aoa_time", 25);
        remote().SetNextFetchValue("inter_start_time", 70);
        remote().SetNextFetchValue("inter_rate_time", 40);
        remote().SetNextFetchValue("inter_open_time", 16);
        remote().SetNextFetchValue("key_remote_income_price", 12);
    }
    // Steps until the fetched values have been read (or 5 s).
    void Fetch() {
        StepUntil(
            [&] {
                // The aoa_active key is reported first, either by its value line when accepted or
                // by a warning when refused, so both forms end the wait. The result of the wait is
                // not checked: after a timeout the expectations of the calling test fail instead.
                return log_.Contains("??? AOA_FirstOpen") ||
                       log_.Contains("Remote key \"aoa_active\"");
            },
            5.f);
        // The wait ends at the line of the first key, so one more frame is stepped before the
        // tests look at the later ones.
        Step();
    }
    AdsManager* ads_ = nullptr;
    LogCapture log_;
};

TEST_F(RemoteConfigTest, ServerValuesReachTheirTargets) {
    SetAll();
    MakeAnalytics();
    Fetch();
    EXPECT_EQ(AnalyticsManager::appliedAoaFirstOpen, false);
    EXPECT_EQ(AnalyticsManager::appliedAoaSwitchAppsSeconds, 25);
    EXPECT_EQ(ads_->Capping_Inter_Start, 70);
    EXPECT_EQ(ads_->Capping_Inter, 40);
    EXPECT_EQ(ads_->Capping_Inter_Start_In_Game, 16);
    EXPECT_EQ(RemotePrice("ItemA"), 12);
    EXPECT_EQ(RemotePrice("ItemB"), 12);
    // The remote price replaces the fallback passed as the last argument, here 5, for listed
    // templates only; ItemC keeps the fallback.
    EXPECT_EQ(ItemPrice::BasePrice(world(), "ItemA", 5), 12);
    EXPECT_EQ(ItemPrice::BasePrice(world(), "ItemC", 5), 5) << "a template not listed";
    // Compared as a whole, so the order of the lines is checked too. inter_open_time is applied
    // above as 16 but has no line of this kind.
    const std::vector<std::string> expected = {
        "??? AOA_FirstOpen = False", "??? AOA_SwitchApps_Seconds = 25",
        "??? Capping_Inter_Start = 70", "??? Capping_Inter = 40",
        "??? key_remote_income_price = 12"};
    std::vector<std::string> seen;
    for (const auto& l : log_.Lines())
        if (l.level == LogLevel::Warning && l.text.rfind("??? ", 0) == 0) seen.push_back(l.text);
    EXPECT_EQ(seen, expected);
    // A fresh read from the server, never the cache.
    EXPECT_EQ(remote().ServerReads(), 1);
}

TEST_F(RemoteConfigTest, MarketingBuildForcesTheFirstOpenFlag) {
    ads_->isBuildMarketing = true;
    SetAll();
    MakeAnalytics();
    Fetch();
    // The log shows the value as the server sent it, before the marketing build overrides it, so
    // the line says False while the applied flag is true.
    EXPECT_TRUE(log_.Contains("??? AOA_FirstOpen = False"));
    EXPECT_EQ(AnalyticsManager::appliedAoaFirstOpen, true);
}

struct RefusedCase {
    const char* name;
    const char* key;
    Json value;  // null: the server leaves the key out
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteRefused : public RemoteConfigTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RemoteRefused, KeepsTheEditorValueAndWarns) {
    SetAll();
    // Overwrites one good value from SetAll; the remaining five stay valid and serve as the
    // control group.
    remote().SetNextFetchValue(GetParam().key, GetParam().value);
    MakeAnalytics();
    Fetch();
    const std::string key = GetParam().key;
    EXPECT_EQ(log_.Count(LogLevel::Warning, "Remote key \"" + key + "\""), 1u);
    if (key == "aoa_active") {
        // Empty means nothing was applied, which is different from an applied false.
        EXPECT_FALSE(AnalyticsManager::appliedAoaFirstOpen.has_value());
    }
    if (key == "aoa_time") {
        EXPECT_FALSE(AnalyticsManager::appliedAoaSwitchAppsSeconds.has_value());
    }
    if (key == "inter_start_time") {
        EXPECT_EQ(ads_->Capping_Inter_Start, 60);
    }
    if (key == "inter_rate_time") {
        EXPECT_EQ(ads_->Capping_Inter, 45);
    }
    if (key == "inter_open_time") {
        EXPECT_EQ(ads_->Capping_Inter_Start_In_Game, 30);
    }
    if (key == "key_remote_income_price") {
        EXPECT_FALSE(RemotePrice("ItemA").has_value());
        EXPECT_EQ(ItemPrice::BasePrice(world(), "ItemA", 5), 5);
    }
    // The other keys still apply.
    if (key != "inter_rate_time") {
        EXPECT_EQ(ads_->Capping_Inter, 40);
    }
    if (key != "key_remote_income_price") {
        EXPECT_EQ(RemotePrice("ItemA"), 12);
    }
}

// A price must be a whole number from 1 to 2147483647. 4294967296 is 2 to the power of 32, which
// would wrap to 0 if it were cut to 32 bits, so the range has to be checked before narrowing.
// Negative times are refused, and a boolean is not taken as the number 1.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteRefused,
    testing::Values(RefusedCase{"PriceMissing", "key_remote_income_price", nullptr},
                    RefusedCase{"PriceZero", "key_remote_income_price", 0},
                    RefusedCase{"PriceNegative", "key_remote_income_price", -4},
                    RefusedCase{"PriceBeyond32Bits", "key_remote_income_price", 4294967296LL},
                    RefusedCase{"PriceFraction", "key_remote_income_price", 2.5},
                    RefusedCase{"PriceText", "key_remote_income_price", "lots"},
                    RefusedCase{"AoaActiveMissing", "aoa_active", nullptr},
                    RefusedCase{"AoaActiveText", "aoa_active", "maybe"},
                    RefusedCase{"AoaTimeNegative", "aoa_time", -20},
                    RefusedCase{"InterStartMissing", "inter_start_time", nullptr},
                    RefusedCase{"InterRateNegative", "inter_rate_time", -1},
                    RefusedCase{"InterOpenFlag", "inter_open_time", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, NumberTextsAndTheLargest32BitPriceAreAccepted) {
    SetAll();
    // Numbers and flags may also arrive as text, provided the text parses: "30" and "true" pass
    // here, while "lots" and "maybe" are refused above.
    remote().SetNextFetchValue("aoa_time", "30");
    remote().SetNextFetchValue("aoa_active", "true");
    remote().SetNextFetchValue("key_remote_income_price", 2147483647LL);
    MakeAnalytics();
    Fetch();
    EXPECT_EQ(AnalyticsManager::appliedAoaSwitchAppsSeconds, 30);
    EXPECT_EQ(AnalyticsManager::appliedAoaFirstOpen, true);
    EXPECT_EQ(RemotePrice("ItemA"), 2147483647);
}

TEST_F(RemoteConfigTest, AServerWithNoKeysChangesNothing) {
    MakeAnalytics();
    Fetch();
    EXPECT_EQ(ads_->Capping_Inter_Start, 60);
    EXPECT_EQ(ads_->Capping_Inter, 45);
    EXPECT_EQ(ads_->Capping_Inter_Start_In_Game, 30);
    EXPECT_FALSE(RemotePrice("ItemA").has_value());
    // One warning for each of the six keys, so a new remote key changes this count.
    EXPECT_EQ(log_.Count(LogLevel::Warning, "was not sent by the server"), 6u);
}

TEST_F(RemoteConfigTest, ADamagedServerFileLeavesTheEditorValuesAndPlayGoesOn) {
    // An output stream doesn't create missing directories, so the parent must exist first.
    std::filesystem::create_directories(remote().ServerFile().parent_path());
    {
        // The inner scope closes the stream, which flushes the text to disk before the manager
        // fetches it.
        std::ofstream out(remote().ServerFile());
        // The text breaks off after a complete aoa_time entry. That entry must not be applied
        // either, because the file is refused as a whole.
        out << "{\"aoa_time\": 5, oops";
    }
    MakeAnalytics();
    // Fixed stepping instead of Fetch: a failed fetch logs no line for any key, so Fetch would run
    // to its full timeout.
    StepSeconds(3.f);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "Remote configuration fetch failed"), 1u);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
    EXPECT_EQ(ads_->Capping_Inter_Start, 60);
    EXPECT_FALSE(AnalyticsManager::appliedAoaSwitchAppsSeconds.has_value());
    EXPECT_FALSE(RemotePrice("ItemA").has_value());
    Step(10);  // the world keeps running
}

TEST_F(RemoteConfigTest, AFailedFetchIsAWarningAndAppliesNothing) {
    // Good values are queued so that applying them in spite of the failure would show, for
    // instance as 40 instead of 45.
    SetAll();
    remote().SetNextFetchOutcome(platform::FetchOutcome::Fail);
    MakeAnalytics();
    StepSeconds(3.f);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "Remote configuration fetch failed"), 1u);
    EXPECT_EQ(ads_->Capping_Inter, 45);
    EXPECT_FALSE(RemotePrice("ItemA").has_value());
}

// Uses the base fixture because RemoteConfigTest creates an AdsManager in SetUp. The price has to
// arrive even though the ad settings have no target.
TEST_F(AnalyticsManagerTest, WithoutAnAdsManagerTheOtherKeysStillApply) {
    remote().SetNextFetchValue("key_remote_income_price", 9);
    MakeAnalytics();
    StepSeconds(3.f);
    EXPECT_EQ(RemotePrice("ItemA"), 9);
}

}  // namespace
