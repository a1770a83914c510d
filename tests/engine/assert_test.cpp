/*
 * Checks that failed engine assertions reach the installed handler with the right message, and
 * that the default handler logs and aborts. The fixture's handler throws, so a failure unwinds to
 * the test as a Caught instead of ending the process. MessageOf turns that into a string to
 * compare, while the physics test catches it inside the callback.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/World.h"

namespace {

struct Caught {
    std::string message;
};

[[noreturn]] void ThrowCaught(const engine::AssertFailure& f) {
    throw Caught{f.message};
}

// Swaps in a handler that throws Caught, and puts the previous one back.
class AssertTest : public testing::Test {
  protected:
    void SetUp() override { previous_ = engine::SetAssertHandler(ThrowCaught); }
    void TearDown() override { engine::SetAssertHandler(previous_); }

    static std::string MessageOf(auto&& f) {
        try {
            f();
        } catch (const Caught& c) {
            return c.message;
        }
        // Returned when f runs to its end, so a missing assertion fails the comparison with
        // readable text.
        return "(no assert)";
    }

    engine::AssertHandler previous_ = nullptr;
};

TEST_F(AssertTest, EmptyRefDereferenceAssertsInsteadOfReadingNull) {
    engine::World world;
    engine::Ref<engine::GameObject> never;
    engine::Ref<engine::GameObject> gone = world.CreateGameObject("gone");
    // After this, gone has lost its object while never had none; both must count as empty.
    world.DestroyImmediate(gone.get());

    const std::string expected = "an empty engine::Ref was dereferenced";
    EXPECT_EQ(MessageOf([&] { (void)never->name(); }), expected);
    EXPECT_EQ(MessageOf([&] { (void)(*gone).name(); }), expected);
    EXPECT_EQ(MessageOf([&] { (void)gone->name(); }), expected);
}

TEST_F(AssertTest, LiveRefDereferencesWithoutAsserting) {
    engine::World world;
    engine::Ref<engine::GameObject> live = world.CreateGameObject("live");
    EXPECT_EQ(live->name(), "live");
    EXPECT_EQ(&*live, live.get());
}

TEST_F(AssertTest, CurrentWorldWithoutAWorldAsserts) {
    // A world still alive here would let Current() succeed, so its absence is checked first.
    ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
    EXPECT_EQ(MessageOf([] { (void)engine::World::Current(); }), "no engine::World exists");
}

TEST_F(AssertTest, PhysicsStepInsideATriggerCallbackAsserts) {
    engine::World world;
    std::string message;
    struct Reenter : engine::Component {
        std::string* out;
        explicit Reenter(std::string* o) : out(o) {}
        void OnTriggerEnter(engine::Collider&) override {
            // Caught here so the exception does not unwind through the physics step that made the
            // callback.
            try {
                world().Service<engine::Physics>().Simulate(0.02f);
            } catch (const Caught& c) {
                *out = c.message;
            }
        }
    };
    engine::GameObject* a = world.CreateGameObject("a");
    a->AddComponent<engine::BoxCollider>()->isTrigger = true;
    a->AddComponent<engine::Rigidbody>()->isKinematic = true;
    a->AddComponent<Reenter>(&message);
    world.CreateGameObject("b")->AddComponent<engine::BoxCollider>();
    world.Step(0.02f);
    EXPECT_EQ(message, "Physics: a step was asked for from inside a trigger callback");
}

using AssertDeathTest = AssertTest;

TEST_F(AssertDeathTest, DefaultHandlerLogsThePlaceAndAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so its handler and echo settings do not reach this one.
    // The echo has to be on because EXPECT_DEATH matches the child's stderr, and the pattern is a
    // regex, hence the escaped parentheses and plus.
    EXPECT_DEATH(
        {
            engine::SetAssertHandler(nullptr);
            engine::Log::SetEchoToStderr(true);
            ENGINE_ASSERT(1 + 1 == 3, "arithmetic holds");
        },
        "assertion failed: arithmetic holds \\(1 \\+ 1 == 3\\) at .*assert_test.cpp");
}

}  // namespace
