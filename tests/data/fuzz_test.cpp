// A seeded fuzz loop over everything read from outside: the save document,
// the stored settings, the remote configuration and the SDK settings. Each
// starts from the corpus in corpus/ (one folder per target) and mutates it.
// CI runs a bounded number of rounds; PIZZASTORE_FUZZ_ROUNDS=100000 (and
// PIZZASTORE_FUZZ_SEED) run it longer by hand. The sanitizer build turns any
// overflow, bad cast or stray access into a failure; the checks below are the
// invariants that must hold for any input.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "builder/DataTestSupport.h"
#include "data/StoredLimits.h"
#include "engine/Paths.h"
#include "platform/RemoteConfig.h"
#include "platform/SdkMainLoop.h"
#include "platform/SdkSettings.h"
#include "support/Files.h"

using engine::Prefs;
using platform::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// Feeds valid and mangled text to four readers and checks what they leave behind. ForEachInput
// drives each test: it loads the target's corpus, runs the entries unchanged, then passes strings
// from one Mutator to the test's lambda, which puts the text where the reader looks and runs the
// load. The seed and the sorted corpus fix the sequence, but a round can be repeated only by
// replaying those before it. The corpus is located from this source file's path, so the source
// tree must be present at run time.
const fs::path kCorpus = fs::path(__FILE__).parent_path() / "corpus";

// An unset or empty variable gives the fallback. Text without a leading number reads as 0, which
// for the rounds leaves just the corpus entries.
long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::vector<std::string> Corpus(const char* target) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kCorpus / target)) files.push_back(e.path());
    // Directory order is unspecified; sorting keeps an index drawn from the seed pointing at the
    // same entry on each machine.
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    for (const auto& f : files) texts.push_back(testing_support::ReadAll(f));
    return texts;
}

// Byte-level and token-level mutations that reach the reader's edges.
class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    // Applies one to four mutations to a copy of a random entry. The corpus must not be empty,
    // because Pick(0) returns 0 and that would index past the end.
    std::string Next(const std::vector<std::string>& corpus) {
        std::string s = corpus[Pick(corpus.size())];
        const int steps = 1 + static_cast<int>(Pick(4));
        for (int i = 0; i < steps; ++i) Mutate(s, corpus);
        return s;
    }
    std::size_t Pick(std::size_t n) {
        // Zero is handled apart because n - 1 would wrap to the largest size. The standard leaves
        // the distribution's algorithm open, so another library may draw different inputs from the
        // same seed.
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }

  private:
    void Mutate(std::string& s, const std::vector<std::string>& corpus) {
        // Mixes JSON syntax with numbers at the edges of their types: 2147483648 is one above the
        // int maximum, and 1e-320 is a subnormal double. The byte 0xff never occurs in valid
        // UTF-8.
        static const char* kTokens[] = {"[",          "]",           "{",
                                        "}",          "\"",          ",",
                                        ":",          "null",        "true",
                                        "-",          "0",           "1e308",
                                        "-1e308",     "3.4e38",      "2147483647",
                                        "2147483648", "-2147483649", "1e-320",
                                        "nan",        "inf",         "\"x\"",
                                        "{}",         "[]",          "\\u0000",
                                        "\xff",       "100000000",   "\"dataSave\":"};
        // The end position is included, so text can be appended; erase and substr accept it too
        // and then act on nothing.
        const std::size_t at = Pick(s.size() + 1);
        switch (Pick(6)) {
            case 0:  // flip a byte
                // Flips a single bit: 'A' (0x41) with bit 1 becomes 'C' (0x43).
                if (!s.empty()) s[Pick(s.size())] ^= static_cast<char>(1 << Pick(8));
                break;
            case 1:  // insert a token
                s.insert(at, kTokens[Pick(std::size(kTokens))]);
                break;
            case 2:  // drop a range
                s.erase(at, Pick(16));
                break;
            case 3: {  // repeat a range
                // Copied out before the insert changes s. With "ab:1", position 0 and length 2,
                // the result is "abab:1".
                const std::string piece = s.substr(at, Pick(32));
                s.insert(at, piece);
                break;
            }
            case 4: {  // splice in part of another input
                const std::string& other = corpus[Pick(corpus.size())];
                const std::size_t from = Pick(other.size() + 1);
                s.insert(at, other.substr(from, Pick(64)));
                break;
            }
            default: {  // nest deeply
                // Between 1 and 200 openers are added without closers, which tests how the reader
                // handles depth and a missing end.
                const std::size_t depth = 1 + Pick(200);
                s.insert(at, std::string(depth, Pick(2) ? '[' : '{'));
                break;
            }
        }
    }
    // Every choice draws from this one generator, so adding or removing a Pick changes all later
    // inputs for a given seed.
    std::mt19937 rng_;
};

std::uint32_t Seed() {
    return static_cast<std::uint32_t>(EnvNumber("PIZZASTORE_FUZZ_SEED", 22));
}
long Rounds() {
    return EnvNumber("PIZZASTORE_FUZZ_ROUNDS", 150);
}

// Inputs: each corpus entry once, then mutated ones.
template <class F>
void ForEachInput(const char* target, F&& run) {
    const auto corpus = Corpus(target);
    ASSERT_FALSE(corpus.empty());
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        SCOPED_TRACE(std::string(target) + " corpus entry " + std::to_string(i));
        run(corpus[i]);
        // A failed ASSERT inside the lambda leaves only the lambda, so the loop has to stop itself
        // here; EXPECT failures let it go on.
        if (testing::Test::HasFatalFailure()) return;
    }
    Mutator m(Seed());
    for (long r = 0; r < Rounds(); ++r) {
        SCOPED_TRACE(std::string(target) + " round " + std::to_string(r) + " seed " +
                     std::to_string(Seed()));
        run(m.Next(corpus));
        if (testing::Test::HasFatalFailure()) return;
    }
}

void CheckStoredValues() {
    EXPECT_TRUE(std::isfinite(Storage::PlayerCoins()));
    for (auto level :
         {Storage::PlayerSpeed(), Storage::PlayerPizza(), Storage::LevelPizzaBuild(),
          Storage::LevelTableEat(), Storage::LevelTableExit(), Storage::LevelPrice()}) {
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 6);
    }
}

class Fuzz : public data_test::DataTest {
  protected:
    static GameSave Defaults() { return data_test::ShippedDefaults(); }
};

TEST_F(Fuzz, SaveDocument) {
    const GameSave defaults = Defaults();
    ForEachInput("save", [&](const std::string& text) {
        // Both stores are reopened in memory for each input, so nothing from an earlier round can
        // affect this one.
        Prefs::OpenInMemory();
        KeyValueStore::OpenInMemory();
        data_test::FinishOpeningTutorial();
        Storage::PlayerCoins(900.f);
        Prefs::SetString(DataManager::kSaveKey, text);
        DataManager* dm = Relaunch(defaults);

        // Progress is never thrown away: the balance stays, the document is
        // either read or kept aside whole.
        EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 900.f);
        ASSERT_GE(dm->gameSave.dataSave.size(), defaults.dataSave.size());
        for (const TestData& r : dm->gameSave.dataSave) {
            // Clamp gets a copy it may change. A result of 0 means the load had already brought
            // the record within its limits.
            TestData held = r;
            EXPECT_EQ(stored_limits::Clamp(held), 0) << "a record past its tables";
        }
        nlohmann::ordered_json j;
        std::string problem;
        // Works out independently whether the text counts as readable: {} does, while {"dataSave":
        // 3} does not. The order matters, since the later conditions need parsed JSON that is an
        // object.
        const bool readable = engine::ParseJson(text, j, problem) && j.is_object() &&
                              (!j.contains("dataSave") || j["dataSave"].is_array());
        if (!readable) {
            EXPECT_EQ(Prefs::GetString(DataManager::kUnreadableKey), text);
        }
        CheckStoredValues();
    });
}

TEST_F(Fuzz, StoredSettings) {
    // Each round reopens a store file: in memory-backed /dev/shm when there is one.
    std::error_code ec;
    const fs::path dir = fs::is_directory("/dev/shm", ec)
                             ? [] {
                                   // mkdtemp writes the final name over the X characters, so it
                                   // needs a mutable buffer. On failure the path is empty and the
                                   // assertion below stops the test.
                                   std::string t = "/dev/shm/fuzzsettings-XXXXXX";
                                   return fs::path(mkdtemp(t.data()) ? t : std::string());
                               }()
                             : testing_support::MakeTempDir("fuzzsettings");
    ASSERT_FALSE(dir.empty());
    const GameSave defaults = Defaults();
    ForEachInput("settings", [&](const std::string& text) {
        // key TAB type TAB value, possibly mangled.
        std::string key = "current_tutorial", type = "int", value = text;
        std::istringstream in(text);
        std::string k, t, v;
        // All three fields must be read, or the whole text becomes the int value of
        // current_tutorial. A line that ends right after the second tab also falls back, because
        // getline finds nothing to extract.
        if (std::getline(in, k, '\t') && std::getline(in, t, '\t') && std::getline(in, v)) {
            key = k, type = t, value = v;
        }
        // The store left open by the previous round is closed before its file is deleted.
        KeyValueStore::Close();
        Prefs::OpenInMemory();
        fs::remove(dir / "save.sqlite");
        ASSERT_TRUE(KeyValueStore::Open(dir));
        data_test::FinishOpeningTutorial();
        Storage::PlayerCoins(900.f);
        // Releases the file so that the row below can be written through a separate SQLite
        // connection, past the store's own setters.
        KeyValueStore::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "save.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* put = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                           &put, nullptr);
        // Explicit lengths keep bytes after an embedded NUL. The value is bound as text whatever
        // the type column says, so the two can disagree.
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(put);
        // The statement has to be finalized first, as sqlite3_close refuses to close a connection
        // that still has one.
        sqlite3_finalize(put);
        sqlite3_close(db);

        KeyValueStore::Open(dir);
        DataManager* dm = Relaunch(defaults);
        ASSERT_FALSE(dm->gameSave.dataSave.empty());
        CheckStoredValues();
    });
    KeyValueStore::Close();
    fs::remove_all(dir);
}

class WorldFuzz : public testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::MakeTempDir("fuzzworld");
        ASSERT_FALSE(root_.empty());
        engine::SetDataDir(root_);
        engine::Log::SetEchoToStderr(false);
    }
    // GoogleTest calls this even if SetUp stopped at its assertion, so root_ may be empty; the
    // error_code form of remove_all does not throw.
    void TearDown() override {
        engine::SetDataDir({});
        engine::Log::SetEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(WorldFuzz, RemoteConfiguration) {
    ForEachInput("remote", [&](const std::string& text) {
        std::ofstream(root_ / "remote_config.json", std::ios::binary | std::ios::trunc) << text;
        engine::World world;
        world.CreateGameObject("sdk")->AddComponent<platform::SdkDispatcher>();
        auto& config = world.Service<platform::RemoteConfig>();
        config.SetFetchDelay(0);
        std::optional<platform::FetchStatus> status;
        config.FetchAsync(0, [&](platform::FetchStatus s) { status = s; });
        // The answer arrives through a callback, so the world is stepped until it comes, for at
        // most 20 steps or 0.4 seconds of world time.
        for (int i = 0; i < 20 && !status; ++i) world.Step(0.02f);
        // Any status will do, failure included; damaged text must not leave the caller waiting.
        ASSERT_TRUE(status.has_value()) << "the fetch never answered";
        bool activated = false;
        config.ActivateAsync([&](bool) { activated = true; });
        for (int i = 0; i < 5 && !activated; ++i) world.Step(0.02f);
        // The results are discarded: the conversions only have to cope with whatever the text left
        // under these keys.
        for (const char* key : {"key_remote_income_price", "aoa_time", "aoa_active", "x"}) {
            (void)config.GetLong(key);
            (void)config.GetValue(key).DoubleValue();
            (void)config.GetValue(key).BooleanValue();
        }
    });
}

TEST_F(WorldFuzz, SdkSettings) {
    const fs::path file = root_ / "sdk_settings.json";
    ForEachInput("sdk", [&](const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        platform::SdkSettings base;
        // This marker lets the check below tell an untouched key from a replaced one.
        base.adSdkKey = platform::Secret("kept");
        const platform::SdkSettings read = platform::ApplySdkSettingsFile(base, file);
        // Only a well-formed key ever replaces one.
        EXPECT_TRUE(read.adSdkKey.Reveal() == "kept" ||
                    platform::IsValidSdkKey(read.adSdkKey.Reveal()));
    });
}

}  // namespace
