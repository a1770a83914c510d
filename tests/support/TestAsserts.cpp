// Linked into every test program: a broken invariant fails the test that hit
// it (even when a frame callback swallows the exception) and throws, so the
// test stops there instead of the program aborting.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Assert.h"

namespace {

[[noreturn]] void FailAndThrow(const engine::AssertFailure& f) {
    std::string what = std::string(f.message) + " (" + f.condition + ")";
    ADD_FAILURE_AT(f.file, f.line) << "ENGINE_ASSERT: " << what;
    throw std::logic_error(what);
}

class ThrowingAsserts : public testing::Environment {
  public:
    void SetUp() override { engine::SetAssertHandler(FailAndThrow); }
    void TearDown() override { engine::SetAssertHandler(nullptr); }
};

[[maybe_unused]] testing::Environment* const installed =
    testing::AddGlobalTestEnvironment(new ThrowingAsserts);

}  // namespace
