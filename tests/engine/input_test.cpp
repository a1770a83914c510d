/*
 * Feeds pointer states into Input and checks what a component reads in Update on the following
 * World::Step. The fixture's probe turns each frame into three characters, D for down, H for held
 * and U for up, with a dash for each that is false. Tests compare the list of frames with the
 * expected sequence, so the place of each SetPointer call between Steps decides the result.
 */
#include "engine/Input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"

using engine::Input;
using engine::PointerKind;
using engine::Vector2;
using engine::World;
using testing::ElementsAre;

namespace {

constexpr float kDt = 0.02f;

// Reads the pointer in Update, as game code does; reads twice to show that
// reading does not consume an edge.
class Probe : public engine::Component {
  public:
    explicit Probe(std::vector<std::string>* out) : out_(out) {}
    std::vector<std::string>* out_;
    void Update() override {
        std::string s;
        for (int read = 0; read < 2; ++read) {
            s += Input::GetMouseButtonDown(0) ? "D" : "-";
            s += Input::GetMouseButton(0) ? "H" : "-";
            s += Input::GetMouseButtonUp(0) ? "U" : "-";
        }
        // Two equal reads such as "DH-DH-" store "DH-"; an edge used up by the first read would
        // store "unstable:DH--H-", which matches no expected frame.
        out_->push_back(s.substr(0, 3) == s.substr(3) ? s.substr(0, 3) : "unstable:" + s);
    }
};

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        world.CreateGameObject("probe")->AddComponent<Probe>(&frames);
        world.Step(kDt);  // Start
        // Drops the frame recorded by the setup Step, so index 0 is the test's first Step.
        frames.clear();
    }
    // Members are destroyed in reverse order, so frames goes before world; the probe may write to
    // it in Update but not during teardown.
    World world;
    std::vector<std::string> frames;
};

TEST_F(InputTest, DownHeldUpEdgesLastOneFrame) {
    world.Step(kDt);
    Input::SetPointer(true, Vector2(10.f, 20.f));
    world.Step(kDt);
    world.Step(kDt);
    world.Step(kDt);
    Input::SetPointer(false, Vector2(10.f, 20.f));
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_THAT(frames, ElementsAre("---", "DH-", "-H-", "-H-", "--U", "---"));
}

TEST_F(InputTest, FeedDuringAFrameAppliesToTheNext) {
    struct Tapper : engine::Component {
        int frame = 0;
        void Update() override {
            // Only this line advances frame, so the next one tests the same number.
            if (++frame == 2) Input::SetPointer(true, Vector2(1.f, 1.f));
            if (frame == 3) Input::SetPointer(false, Vector2(1.f, 1.f));
        }
    };
    world.CreateGameObject("tapper")->AddComponent<Tapper>();
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    // The tapper presses in its second Update and releases in its third; each
    // shows one frame later, whether the probe reads before or after it.
    EXPECT_THAT(frames, ElementsAre("---", "---", "DH-", "--U", "---"));
}

TEST_F(InputTest, PressReleasePressOnConsecutiveFrames) {
    Input::SetPointer(true, Vector2(0.f));
    world.Step(kDt);
    Input::SetPointer(false, Vector2(0.f));
    world.Step(kDt);
    Input::SetPointer(true, Vector2(0.f));
    world.Step(kDt);
    EXPECT_THAT(frames, ElementsAre("DH-", "--U", "DH-"));
}

TEST_F(InputTest, LastFeedBeforeAFrameWins) {
    Input::SetPointer(true, Vector2(0.f));
    // A press and release between two Steps leaves no edge, because just the state at the Step
    // counts.
    Input::SetPointer(false, Vector2(0.f));
    world.Step(kDt);
    Input::SetPointer(false, Vector2(0.f));
    Input::SetPointer(true, Vector2(0.f));
    world.Step(kDt);
    EXPECT_THAT(frames, ElementsAre("---", "DH-"));
}

TEST_F(InputTest, EdgesHoldAcrossQuietFrames) {
    Input::SetPointer(true, Vector2(0.f));
    for (int i = 0; i < 4; ++i) world.Step(kDt);
    EXPECT_THAT(frames, ElementsAre("DH-", "-H-", "-H-", "-H-"));
}

TEST_F(InputTest, PositionAndTouchCount) {
    Input::SetPointer(true, Vector2(300.f, 400.f));
    EXPECT_EQ(Input::touchCount(), 0);  // not before the frame
    world.Step(kDt);
    EXPECT_EQ(Input::mousePosition(), Vector2(300.f, 400.f));
    EXPECT_EQ(Input::touchCount(), 1);
    // The pointer stays down but changes kind, so the touch count falls to 0 while button 0
    // remains held.
    Input::SetPointer(true, Vector2(5.f, 6.f), PointerKind::Mouse);
    world.Step(kDt);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(5.f, 6.f));
    Input::SetPointer(false, Vector2(7.f, 8.f), PointerKind::Mouse);
    world.Step(kDt);
    EXPECT_EQ(Input::mousePosition(), Vector2(7.f, 8.f));  // hovering
}

TEST(InputWorldTest, EachWorldStartsReleased) {
    engine::Log::SetEchoToStderr(false);
    {
        World w;
        Input::SetPointer(true, Vector2(0.f));
        w.Step(kDt);
        EXPECT_TRUE(Input::GetMouseButton(0));
    }
    // The first world ended with the button down; the new one must show neither the hold nor a
    // late release.
    World fresh;
    fresh.Step(kDt);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

}  // namespace
