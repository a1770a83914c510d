/*
 * Checks which directory DataDir gives for different values of XDG_DATA_HOME and HOME, and that a
 * path set with SetDataDir wins until an empty one clears it.
 */
#include "engine/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
  public:
    // A null value unsets the variable. The old value is copied, since getenv's pointer may go
    // stale once the environment changes; name is kept as a bare pointer and must outlive the
    // object, as the literals used here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct DirCase {
    const char* name;
    const char* xdg;
    const char* home;
    const char* expected;
};

void PrintTo(const DirCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirDefault : public testing::TestWithParam<DirCase> {};

TEST_P(DataDirDefault, FollowsTheEnvironment) {
    const auto& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    // Clears an override left by another test, which would hide the environment.
    SetDataDir({});
    EXPECT_EQ(DataDir(), std::filesystem::path(c.expected));
}

// An empty or relative XDG_DATA_HOME falls back to HOME just as an unset one does.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirDefault,
    testing::Values(DirCase{"xdg", "/x/data", "/home/u", "/x/data/pizzastore"},
                    DirCase{"home", nullptr, "/home/u", "/home/u/.local/share/pizzastore"},
                    DirCase{"emptyXdg", "", "/home/u", "/home/u/.local/share/pizzastore"},
                    DirCase{"relativeXdg", "rel/data", "/home/u",
                            "/home/u/.local/share/pizzastore"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataDir, OverrideWinsUntilCleared) {
    ScopedEnv xdg("XDG_DATA_HOME", "/x/data");
    SetDataDir("/tmp/run-7");
    EXPECT_EQ(DataDir(), std::filesystem::path("/tmp/run-7"));
    SetDataDir({});
    EXPECT_EQ(DataDir(), std::filesystem::path("/x/data/pizzastore"));
}

}  // namespace
}  // namespace engine
