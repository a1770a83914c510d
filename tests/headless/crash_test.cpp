// Kills the real game with SIGKILL at random frames of a scripted session,
// restarts it and checks that the stored coins and pads are exactly what the
// files held when the frame began (a kill before the frame's commit) or what
// memory held at the kill (a kill inside or after the commit): nothing lost,
// nothing doubled, no unlock lost, and both stores sound.
//
// PIZZASTORE_CRASH_KILLS sets the number of kills (default 200, spread over
// the shards), PIZZASTORE_CRASH_SEED the seed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "headless/FreshDir.h"
#include "headless/Spawn.h"
#include "support/Files.h"

namespace headless_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kSession = fs::path(__FILE__).parent_path() / "scripts" / "crash_session.script";
// The session runs about 2,480 frames; a kill is drawn below its end.
constexpr double kLastFrame = 2400;
constexpr int kShards = 8;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

// What the player sees of the stored progress: the balance, and per pad
// whether it is locked and what it still asks.
struct Shown {
    double coins = 0;
    std::vector<std::pair<bool, double>> pads;
    double onTables = 0;  // money lying on the stations' piles
    // Coins paid into a pad are still the player's: the balance less what
    // the pads still ask stays put while paying, and only grows otherwise.
    double Value() const {
        double v = coins;
        for (const auto& [locked, left] : pads) v -= locked ? left : 0.0;
        return v;
    }
    int Unlocked() const {
        int n = 0;
        for (const auto& [locked, left] : pads) n += locked ? 0 : 1;
        return n;
    }
};

Shown ShownOf(double coins, const Json& store) {
    Shown s{coins, {}};
    if (store.is_object())
        for (const Json& st : store["stations"]) {
            // A pad paid in full unlocks when its fill ends, or at the next start.
            const double left = st.value("priceLeft", 0.0);
            s.pads.emplace_back(st.value("locked", true) && left > 0.0, left);
            if (auto c = st.find("counters"); c != st.end() && c->is_object()) {
                s.onTables += c->value("money", 0.0);
                s.onTables += c->value("coins", 0.0);
            }
        }
    return s;
}

class CrashTest : public testing::TestWithParam<int> {};

TEST_P(CrashTest, KillAtRandomFramesLosesAndDoublesNothing) {
    const int kills = std::max(1, EnvInt("PIZZASTORE_CRASH_KILLS", 200) / kShards);
    std::mt19937 rng(static_cast<unsigned>(EnvInt("PIZZASTORE_CRASH_SEED", 1) * 1000 + GetParam()));
    std::uniform_real_distribution<double> logFrame(0.0, std::log(kLastFrame));
    std::uniform_int_distribution<int> stageOf(0, 2);

    for (int k = 0; k < kills; ++k) {
        const int frame = static_cast<int>(std::exp(logFrame(rng)));
        const int stage = stageOf(rng);
        SCOPED_TRACE("kill at frame " + std::to_string(frame) + ", stage " + std::to_string(stage));
        std::string error;
        auto tmp = headless::FreshDir::Make("crash-test-", &error);
        ASSERT_TRUE(tmp) << error;
        const fs::path data = tmp->path() / "data";
        const fs::path record = tmp->path() / "record.json";
        const fs::path after = tmp->path() / "after.json";

        Process killed(PIZZASTORE_EXE,
                       {"--headless", "--data-dir", data.string(), "--script", kSession.string()},
                       tmp->path(),
                       {"PIZZASTORE_KILL_AT_FRAME=" + std::to_string(frame),
                        "PIZZASTORE_KILL_STAGE=" + std::to_string(stage),
                        "PIZZASTORE_KILL_RECORD=" + record.string()});
        const Spawned k1 = killed.Wait(120);
        ASSERT_EQ(k1.code, 128 + SIGKILL) << k1.err;
        const Json rec = Json::parse(testing_support::ReadAll(record));

        Process restart(PIZZASTORE_EXE,
                        {"--headless", "--data-dir", data.string(), "--seconds", "1", "--dump",
                         after.string()},
                        tmp->path());
        const Spawned r = restart.Wait(120);
        ASSERT_EQ(r.code, 0) << r.err;
        const Json snap = Json::parse(testing_support::ReadAll(after));

        // A kill before the frame's commit takes the frame back whole; one
        // inside or after it keeps the frame whole.
        const Json& at = rec["stage"].get<int>() == 0 ? rec["begun"] : rec["now"];
        if (at.is_object()) {
            const Shown want = ShownOf(at["coins"].get<double>(), at["store"]);
            const Shown got = ShownOf(snap["settings"]["player_coins"].get<double>(), snap["store"]);
            EXPECT_NEAR(got.coins, want.coins, 1e-3);
            // Before the store is built there are no pads to compare.
            if (!want.pads.empty()) {
                EXPECT_NEAR(got.Value(), want.Value(), 1e-3);
                EXPECT_EQ(got.pads, want.pads);
                EXPECT_GE(got.Unlocked(), want.Unlocked());
                // The piles may grow while the restart runs, never shrink.
                EXPECT_GE(got.Value() + got.onTables, want.Value() + want.onTables - 1e-3);
            }
        }
        for (const char* file : {"prefs.sqlite", "save.sqlite"}) {
            EXPECT_EQ(IntegrityOf(data / file), "ok") << file;
        }
        if (testing::Test::HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashTest, testing::Range(0, kShards));

}  // namespace
}  // namespace headless_test
