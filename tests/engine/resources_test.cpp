/*
 * Checks how Resources turns a name such as "tables/orders" into a JSON file under the content
 * folder, and what it does when that fails. The fixture points the static content folder setting
 * at a temporary tree and clears it afterwards; tests write files there and load them by name.
 * Successful loads are cached, while a failed one returns nothing, or false when filling a record,
 * and logs one error. The last test covers how the folder itself is chosen.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/Log.h"
#include "support/Files.h"
#include "support/RowName.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sample record for Resources::Load. The macro names the members to fill from JSON, and the
// initializers are the defaults the tests compare with.
struct Table {
    int count = 0;
    std::vector<float> costs;
    ENGINE_JSON_FIELDS(Table, count, costs)
};

class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::MakeTempDir("restest");
        ASSERT_FALSE(root_.empty());
        content_ = root_ / "content";
        fs::create_directories(content_ / "tables");
        Resources::SetContentDir(content_);
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Resources::SetContentDir({});
        Log::SetEchoToStderr(true);
        fs::remove_all(root_);
    }
    // Takes the path with its ".json" ending, which the load calls leave out. Only the "tables"
    // subfolder exists beforehand. An existing file is replaced, and the stream closes within the
    // statement, so a load that follows sees the full text.
    void Write(const fs::path& relative, std::string_view text) {
        std::ofstream(content_ / relative, std::ios::binary) << text;
    }

    fs::path root_, content_;
    // Built with the fixture, before SetUp, so it records the whole test and line counts add up
    // across its steps.
    LogCapture log;
};

TEST_F(ResourcesTest, LoadsByNameKeepingMemberOrder) {
    // The names are deliberately out of alphabetical order; an object type that sorts its keys
    // would dump "alpha" first.
    Write("tables/orders.json", R"({"zeta":1,"alpha":[1,2],"mid":{"b":1,"a":2}})");
    auto j = Resources::LoadJson("tables/orders");
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->dump(), R"({"zeta":1,"alpha":[1,2],"mid":{"b":1,"a":2}})");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, CachedForTheRunUntilCleared) {
    Write("app.json", R"({"v":1})");
    ASSERT_EQ(Resources::LoadJson("app")->at("v"), 1);
    Write("app.json", R"({"v":2})");
    EXPECT_EQ(Resources::LoadJson("app")->at("v"), 1);
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadJson("app")->at("v"), 2);
}

TEST_F(ResourcesTest, MissingFileLogsOnceNamingIt) {
    EXPECT_EQ(Resources::LoadJson("tables/none"), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, (content_ / "tables/none.json").string()), 1u);
    EXPECT_TRUE(log.Contains("missing"));
}

TEST_F(ResourcesTest, MalformedFileLogsOnceAndIsRetriedOnceFixed) {
    Write("bad.json", R"({"count": 3,})");
    EXPECT_EQ(Resources::LoadJson("bad"), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, (content_ / "bad.json").string()), 1u);
    EXPECT_TRUE(log.Contains("malformed"));

    Write("bad.json", R"({"count": 3})");
    // No ClearCache is needed here, as a failed load leaves nothing in the cache.
    EXPECT_TRUE(Resources::LoadJson("bad").has_value());
}

TEST_F(ResourcesTest, DirectoryInPlaceOfFileIsAnError) {
    fs::create_directories(content_ / "odd.json");
    EXPECT_EQ(Resources::LoadJson("odd"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a file"), 1u);
}

// Adds parameters to the existing fixture, so each name runs with the same temporary content
// folder.
class ResourcesEscape : public ResourcesTest, public testing::WithParamInterface<const char*> {};

TEST_P(ResourcesEscape, NameOutsideTheContentFolderIsRefused) {
    // The target really exists one level above the content folder, so "../secret" would load if
    // the path were followed. The log must say "refused", which tells this outcome from a missing
    // file.
    std::ofstream(root_ / "secret.json") << R"({"leak":true})";
    std::ofstream(content_ / "tables" / "x.json") << "{}";
    EXPECT_EQ(Resources::LoadJson(GetParam()), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Names, ResourcesEscape,
                         testing::Values("../secret", "tables/../../secret", "/etc/hostname", "",
                                         "tables/..", ".."),
                         [](const auto& info) {
                             // Test names must be unique, and the leading index ensures that
                             // whatever RowName returns.
                             return std::to_string(info.index) + "_" +
                                    testing_support::RowName(info.param);
                         });

TEST_F(ResourcesTest, LoadReadsARecordMemberByMemberAndLeavesItOnFailure) {
    Write("tables/cost.json", R"({"count":2,"costs":[1.5,20],"note":"ignored"})");
    Table t;
    ASSERT_TRUE(Resources::Load("tables/cost", t));
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.costs, (std::vector<float>{1.5f, 20.f}));

    // A wrong-typed member keeps its default; the rest is read.
    Write("tables/wrong.json", R"({"count":"two","costs":[3]})");
    // t still holds count 2 from the first load. Getting 0 shows that a wrong-typed member goes
    // back to its default instead of keeping the earlier value, and costs is replaced, not
    // appended to.
    ASSERT_TRUE(Resources::Load("tables/wrong", t));
    EXPECT_EQ(t.count, Table{}.count);
    EXPECT_EQ(t.costs, (std::vector<float>{3.f}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("tables/wrong"));
    EXPECT_TRUE(log.Contains("count"));

    // A value other than the default 0 makes it visible if a failed load touches the record.
    t.count = 2;
    EXPECT_FALSE(Resources::Load("tables/absent", t));
    Write("tables/list.json", "[1]");
    EXPECT_FALSE(Resources::Load("tables/list", t));
    // One line each for the wrong-typed member, the absent file and the file whose top level is an
    // array.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(t.count, 2);
}

TEST_F(ResourcesTest, ContentDirComesFromTheEnvironmentUnlessOverridden) {
    const char* old = std::getenv("PIZZASTORE_CONTENT");
    // Copied into a string because the pointer from getenv may stop being valid once setenv or
    // unsetenv runs.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;

    // Drops the folder set in SetUp, which would otherwise take precedence over the environment
    // variable.
    Resources::SetContentDir({});
    setenv("PIZZASTORE_CONTENT", content_.c_str(), 1);
    EXPECT_EQ(Resources::ContentDir(), content_);
    unsetenv("PIZZASTORE_CONTENT");
    // Without either, the source tree's own content folder.
    EXPECT_TRUE(fs::exists(Resources::ContentDir() / "app.json")) << Resources::ContentDir();
    Resources::SetContentDir(root_);
    EXPECT_EQ(Resources::ContentDir(), root_);

    // If the variable was unset at the start, the unsetenv above has already restored that state.
    // The checks use EXPECT, so a failed one still reaches this line.
    if (saved) setenv("PIZZASTORE_CONTENT", saved->c_str(), 1);
}

}  // namespace
}  // namespace engine
