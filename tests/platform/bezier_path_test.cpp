/*
 * Checks Bezier paths, and the component that carries an object along them, against lengths,
 * points and directions worked out by hand. Many cases share a straight line of length 10, on
 * which distance equals x and time equals x / 10, so expected values can be read off the inputs.
 * Tables of named cases feed the parameterised tests. The follower tests build a World, set fields
 * on the component, call Step and then read the object's transform, which must match the pose the
 * path gives for the distance travelled under the chosen end rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/BezierPath.h"

namespace platform {
namespace {

using engine::Vector3;
using End = EndOfPathInstruction;

// The tolerance bounds each axis separately, not the distance between the two points, so a failure
// also tells which axis is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// 0..10 along +X, controls a third of the way in from each end.
BezierPath XLine() {
    // Evenly spaced controls make the cubic linear in its parameter: x(t) = 10t. The tests below
    // lean on this when they treat distance as x and time as x / 10; other control spacing would
    // keep the shape but lose that evenness in the parameter.
    return BezierPath::FromControlPoints(
        {Vector3(0, 0, 0), Vector3(10.f / 3, 0, 0), Vector3(20.f / 3, 0, 0), Vector3(10, 0, 0)});
}

TEST(BezierPathTest, StraightLineLengthIsTheDistance) {
    const Vector3 a(1, 2, 3), b(5, -2, 9);  // 3D diagonal, length sqrt(16 + 16 + 36)
    BezierPath path =
        BezierPath::FromControlPoints({a, a + (b - a) / 3.f, a + (b - a) * (2.f / 3), b});
    EXPECT_NEAR(path.length(), engine::Distance(a, b), 1e-4f);
    ExpectNear(path.GetPointAtDistance(0.f), a);
    // Halfway by distance is the midpoint (3, 0, 6), since the speed along this line is constant.
    ExpectNear(path.GetPointAtDistance(path.length() / 2), (a + b) / 2.f);
    ExpectNear(path.GetPointAtTime(1.f), b);

    // Unevenly spaced collinear points with automatic controls stay straight.
    BezierPath auto3 =
        BezierPath::FromPoints({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(7, 0, 0)});
    EXPECT_NEAR(auto3.length(), 7.f, 1e-4f);
    EXPECT_EQ(auto3.segmentCount(), 2);
    // 3.5 lies 2.5 units into the second segment, so the lookup must carry the first segment's
    // length over. Treating time as split evenly between the segments would give another point.
    ExpectNear(auto3.GetPointAtDistance(3.5f), Vector3(3.5f, 0, 0));
}

TEST(BezierPathTest, QuarterCircleHasArcLengthAndEvenSpacing) {
    // 0.5523 times the radius is the usual control offset for drawing a quarter circle with one
    // cubic. The curve strays from the true circle by a few hundredths of a percent, which is why
    // the radius and length checks use relative tolerances.
    const float r = 10.f, k = 0.5523f * r;
    BezierPath path = BezierPath::FromControlPoints(
        {Vector3(r, 0, 0), Vector3(r, 0, k), Vector3(k, 0, r), Vector3(0, 0, r)});
    const float arc = std::numbers::pi_v<float> * r / 2;
    EXPECT_NEAR(path.length(), arc, arc * 0.01f);

    // Distance is arc length, not the curve parameter: equal steps give equal angles.
    for (float frac : {0.25f, 0.5f, 0.75f}) {
        // Passing frac straight to the cubic as its parameter would give an angle of about 0.400
        // at 0.25, where an even spacing gives pi / 8 = 0.393. The tolerance of 0.005 is tight
        // enough to tell the two apart.
        Vector3 p = path.GetPointAtTime(frac);
        EXPECT_NEAR(engine::Magnitude(p), r, r * 1e-3f);
        float angle = std::atan2(p.z, p.x);
        EXPECT_NEAR(angle, frac * std::numbers::pi_v<float> / 2, 0.005f) << frac;
    }
    // Tangent at the start points along +Z, the normal to its right (+X).
    ExpectNear(path.GetDirectionAtDistance(0.f), Vector3(0, 0, 1));
    ExpectNear(path.GetNormalAtDistance(0.f), Vector3(1, 0, 0));
    // A distance of exactly one length reads as the end of the path. If it wrapped to the start,
    // the direction here would be +Z.
    ExpectNear(path.GetDirectionAtDistance(path.length()), Vector3(-1, 0, 0));
}

// One query point and the time of the nearest point on the 0..10 line, as a fraction of its
// length.
struct ClosestCase {
    const char* name;
    Vector3 point;
    float time;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures instead of the raw bytes of the struct. It has to stay in the same namespace as the
// type.
void PrintTo(const ClosestCase& c, std::ostream* os) {
    *os << c.name;
}

// Empty on purpose: it exists to give TEST_P its parameter type.
class ClosestTimeTest : public testing::TestWithParam<ClosestCase> {};

// On a line along X the projection drops y and z: (7, 3, -4) lands on x = 7, time 0.7. Points
// beyond an end land on that end, so x = -5 gives 0 and x = 12 gives 1.
TEST_P(ClosestTimeTest, IsTheProjectionOntoTheLine) {
    BezierPath path = XLine();
    const ClosestCase& c = GetParam();
    EXPECT_NEAR(path.GetClosestTimeOnPath(c.point), c.time, 1e-4f);
    // The same answer in units of distance. The line is 10 long, so the tolerance is ten times
    // that of the time as well.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.point), c.time * 10.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosestTimeTest,
                         testing::Values(ClosestCase{"OnTheLine", Vector3(2.5f, 0, 0), 0.25f},
                                         ClosestCase{"Beside", Vector3(7, 3, -4), 0.7f},
                                         ClosestCase{"NearTheEnd", Vector3(9.6f, 0, 1), 0.96f},
                                         ClosestCase{"BeforeTheStart", Vector3(-5, 1, 0), 0.f},
                                         ClosestCase{"PastTheEnd", Vector3(12, 0, 2), 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hairpin: out along +X, a tight turn, and back 1 unit beside the way out,
// so the nearest point of many queries is on the other leg than a search
// starting from the nearer end would find first.
BezierPath Hairpin() {
    return BezierPath::FromPoints({Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(11, 0, 0.5f),
                                   Vector3(10, 0, 1), Vector3(0, 0, 1), Vector3(-3, 0, 4)});
}

TEST(BezierPathTest, ClosestPointIsNeverFartherThanAnyPointOfThePath) {
    const BezierPath path = Hairpin();
    // The loop runs to kSamples inclusive, so both ends of the path are among the 2001 samples.
    // End::Stop keeps the last one at the end even if rounding puts its distance a little past the
    // length.
    constexpr int kSamples = 2000;
    std::vector<Vector3> dense;
    for (int i = 0; i <= kSamples; ++i)
        dense.push_back(
            path.GetPointAtDistance(path.length() * static_cast<float>(i) / kSamples, End::Stop));
    // A grid over and around the path, off its plane too.
    for (float x = -4.f; x <= 13.f; x += 0.37f)
        for (float z = -2.f; z <= 5.f; z += 0.29f)
            for (float y : {0.f, 0.8f}) {
                const Vector3 p(x, y, z);
                float nearest = std::numeric_limits<float>::infinity();
                // The best sample can only be as near as the true nearest point or farther, so the
                // check is one-sided: the path's answer may beat the samples but must not lose to
                // them by more than 1e-4.
                for (const Vector3& q : dense) nearest = std::min(nearest, engine::Distance(p, q));
                const Vector3 found = path.GetClosestPointOnPath(p);
                // ASSERT rather than EXPECT, so that a broken search reports its first bad grid
                // point and stops instead of printing up to some 2300 failures.
                ASSERT_LE(engine::Distance(p, found), nearest + 1e-4f) << x << " " << y << " " << z;
            }
}

// This holds because neither path comes back to a point it has already passed; a crossing would
// have two right times. On the hairpin, picking the wrong leg would give a time far from t, not a
// slightly inexact one.
TEST(BezierPathTest, ClosestTimeOfEachPointOnThePathIsItsOwn) {
    // What a follower's object asks of its path every frame.
    for (const BezierPath& path : {XLine(), Hairpin()})
        for (float t = 0.f; t <= 1.f; t += 0.01f)
            EXPECT_NEAR(path.GetClosestTimeOnPath(path.GetPointAtTime(t, End::Stop)), t, 1e-4f)
                << t;
}

TEST(BezierPathTest, ClosestOfTwoEquallyNearPointsIsTheEarlier) {
    // A closed loop ends where it starts: its start is at time 0, not 1.
    const BezierPath loop = BezierPath::FromPoints(
        {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 4), Vector3(0, 0, 4)}, true);
    // Compared exactly: time 1 is the same place, and a search that lets a later equal distance
    // replace an earlier one would return it.
    EXPECT_EQ(loop.GetClosestTimeOnPath(Vector3(0, 0, 0)), 0.f);
    // Three units straight above the start, so times 0 and 1 tie again, this time at a distance
    // that is not zero.
    EXPECT_EQ(loop.GetClosestTimeOnPath(Vector3(0, 3, 0)), 0.f);
}

// One distance, the rule for going past the ends, and the expected position and heading on the
// 0..10 line.
struct EndCase {
    const char* name;
    End end;
    float distance;
    float x;          // expected position on the 0..10 line
    float direction;  // expected x of the direction
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndOfPathTest : public testing::TestWithParam<EndCase> {};

TEST_P(EndOfPathTest, MapsDistancesBeyondTheEnds) {
    BezierPath path = XLine();
    const EndCase& c = GetParam();
    ExpectNear(path.GetPointAtDistance(c.distance, c.end), Vector3(c.x, 0, 0), 1e-3f);
    // Under Reverse the heading flips on the way back, so the direction is -1 there although the
    // curve itself still runs along +X.
    ExpectNear(path.GetDirectionAtDistance(c.distance, c.end), Vector3(c.direction, 0, 0));
    // A follower's pose in one lookup is the same point and rotation.
    Vector3 at;
    engine::Quaternion facing;
    path.GetPoseAtDistance(c.distance, c.end, at, facing);
    // Exact equality on purpose: the combined lookup must agree with the separate ones to the last
    // bit, not merely come close.
    EXPECT_EQ(at, path.GetPointAtDistance(c.distance, c.end));
    EXPECT_EQ(facing, path.GetRotationAtDistance(c.distance, c.end));
}

// With length 10, Loop wraps by 10: 13 becomes 3 and -3 becomes 7, while 10 itself stays the end.
// Reverse repeats every 20: 13 becomes 20 - 13 = 7 heading back, 25 becomes 5 heading forward
// again, and -3 mirrors to 3 heading back. Stop clamps to 0 or 10 and keeps the forward heading.
INSTANTIATE_TEST_SUITE_P(Cases, EndOfPathTest,
                         testing::Values(EndCase{"LoopInside", End::Loop, 4, 4, 1},
                                         EndCase{"LoopPastEnd", End::Loop, 13, 3, 1},
                                         EndCase{"LoopNegative", End::Loop, -3, 7, 1},
                                         EndCase{"LoopWholeLapIsTheEnd", End::Loop, 10, 10, 1},
                                         EndCase{"ReversePastEndComesBack", End::Reverse, 13, 7,
                                                 -1},
                                         EndCase{"ReverseSecondLap", End::Reverse, 25, 5, 1},
                                         EndCase{"ReverseNegative", End::Reverse, -3, 3, -1},
                                         EndCase{"StopPastEnd", End::Stop, 13, 10, 1},
                                         EndCase{"StopNegativeIsTheStart", End::Stop, -3, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BezierPathTest, ClosedPathJoinsItsEnds) {
    const std::vector<Vector3> square{Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 0, 4),
                                      Vector3(0, 0, 4)};
    BezierPath path = BezierPath::FromPoints(square, true);
    EXPECT_TRUE(path.isClosed());
    // Closing adds a segment from the last anchor back to the first, so four points give four
    // segments; the open path of three points above has two.
    EXPECT_EQ(path.segmentCount(), 4);
    // Smooth through the corners: longer than the square, shorter than its circumcircle.
    EXPECT_GT(path.length(), 16.f);
    // The corners are sqrt(2 * 2 + 2 * 2) = sqrt(8) from the centre, which makes the upper bound
    // about 17.77.
    EXPECT_LT(path.length(), 2 * std::numbers::pi_v<float> * std::sqrt(8.f));
    ExpectNear(path.GetPointAtTime(1.f), square[0]);
    // No end rule is passed, so this also pins the default: one unit past the length wraps to one
    // unit from the start.
    ExpectNear(path.GetPointAtDistance(path.length() + 1.f), path.GetPointAtDistance(1.f));
    // Each anchor is on the path.
    for (const Vector3& p : square)
        EXPECT_LT(engine::Distance(path.GetClosestPointOnPath(p), p), 1e-3f);
}

TEST(BezierPathTest, BadInputFallsBackWithOneLine) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    // Five points fit no cubic layout: they become anchors.
    const std::vector<Vector3> pts{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0),
                                   Vector3(3, 0, 0), Vector3(4, 0, 0)};
    BezierPath path = BezierPath::FromControlPoints(pts);
    // Joined cubics need 3n + 1 points, such as 4, 7 or 10, and 5 is not of that form.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "5 control points"), 1u);
    EXPECT_NEAR(path.length(), 4.f, 1e-4f);

    BezierPath empty = BezierPath::FromControlPoints({});
    EXPECT_EQ(empty.length(), 0.f);
    // A path without points still answers: length 0, the origin for any distance asked here, and
    // time 0 for the closest point.
    ExpectNear(empty.GetPointAtDistance(5.f), Vector3(0.f));
    EXPECT_EQ(empty.GetClosestTimeOnPath(Vector3(3, 0, 0)), 0.f);

    BezierPath single = BezierPath::FromPoints({Vector3(1, 2, 3)});
    ExpectNear(single.GetPointAtTime(0.7f, End::Reverse), Vector3(1, 2, 3));
    // One point has no tangent, so the direction falls back to the engine's forward vector rather
    // than a zero or NaN one.
    ExpectNear(single.GetDirectionAtDistance(0.f), engine::vec3::forward);
    // Counts the whole test: the empty path and the single point must add nothing to the line
    // logged for the five points.
    EXPECT_EQ(log.Lines().size(), 1u);
    engine::Log::SetEchoToStderr(true);
}

// At distance 14 on the line of 10, Loop gives 14 - 10 = 4, Reverse gives 20 - 14 = 6 facing back,
// and Stop gives 10.
struct FollowCase {
    const char* name;
    End end;
    float x;        // after 7 s at 2 units/s (distance 14)
    float facingX;  // x of the object's forward
};

void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class PathFollowerTest : public testing::TestWithParam<FollowCase> {};

TEST_P(PathFollowerTest, MovesByDistanceAndAppliesTheEndRule) {
    engine::World world;
    auto* go = world.CreateGameObject("car");
    auto* follower = go->AddComponent<PathFollower>();
    follower->path = std::make_shared<BezierPath>(XLine());
    follower->speed = 2.f;
    follower->endOfPathInstruction = GetParam().end;

    world.Step(1.f);
    EXPECT_FLOAT_EQ(follower->distanceTravelled, 2.f);
    ExpectNear(go->transform().position(), Vector3(2, 0, 0), 1e-3f);
    for (int i = 0; i < 6; ++i) world.Step(1.f);
    // The raw distance keeps growing past the length; the end rule is applied when the pose is
    // looked up. Storing the wrapped value instead would lose which lap a Reverse follower is on.
    EXPECT_FLOAT_EQ(follower->distanceTravelled, 14.f);  // never wrapped
    ExpectNear(go->transform().position(), Vector3(GetParam().x, 0, 0), 1e-3f);
    ExpectNear(go->transform().forward(), Vector3(GetParam().facingX, 0, 0), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathFollowerTest,
                         testing::Values(FollowCase{"Loop", End::Loop, 4, 1},
                                         FollowCase{"Reverse", End::Reverse, 6, -1},
                                         FollowCase{"Stop", End::Stop, 10, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share its name with the parameterised fixture, because the instantiated suite
// is registered as Cases/PathFollowerTest.
TEST(PathFollowerTest, StandsStillWithoutPathOrTime) {
    engine::World world;
    auto* go = world.CreateGameObject("car");
    go->transform().position(Vector3(5, 5, 5));
    auto* follower = go->AddComponent<PathFollower>();
    world.Step(1.f);  // no path: untouched
    ExpectNear(go->transform().position(), Vector3(5, 5, 5));

    follower->path = std::make_shared<BezierPath>(XLine());
    follower->distanceTravelled = -3.f;  // a revive near the start
    // With time stopped the distance must not change, yet the object still has to be placed: a
    // pose set from outside shows up even while the game is paused.
    world.SetTimeScale(0.f);
    world.Step(1.f);
    EXPECT_FLOAT_EQ(follower->distanceTravelled, -3.f);
    ExpectNear(go->transform().position(), Vector3(0, 0, 0));  // Stop clamps to the start

    follower->speed = 0.f;
    world.SetTimeScale(1.f);
    follower->distanceTravelled = 4.f;
    // With rotation off the follower writes the position alone, so the yaw of 45 degrees set below
    // must survive the step.
    follower->rotateAlongPath = false;
    go->transform().rotation(engine::Euler(0, 45, 0));
    world.Step(1.f);
    ExpectNear(go->transform().position(), Vector3(4, 0, 0));
    EXPECT_NEAR(go->transform().eulerAngles().y, 45.f, 1e-3f);
}

// A follower standing still must still answer every change that moves its
// object off the pose: each row changes one thing between two frames at speed 0.
struct StandingCase {
    const char* name;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    void (*change)(PathFollower& follower, engine::Transform& parent);
    float x;  // where the object must be along the line afterwards
};

void PrintTo(const StandingCase& c, std::ostream* os) {
    *os << c.name;
}

class StandingFollowerTest : public testing::TestWithParam<StandingCase> {};

TEST_P(StandingFollowerTest, PlacesTheObjectAgainAfterAnyChange) {
    engine::World world;
    auto* parent = world.CreateGameObject("lane");
    // The parent is moved and turned so that local and world poses differ. The path's points are
    // compared with the world position, so writing them as local coordinates would fail.
    parent->transform().position(Vector3(0, 0, 5));
    parent->transform().rotation(engine::Euler(0, 90, 0));
    auto* go = world.CreateGameObject("car", &parent->transform());
    auto* follower = go->AddComponent<PathFollower>();
    follower->path = std::make_shared<BezierPath>(XLine());
    follower->speed = 0.f;
    follower->distanceTravelled = 4.f;
    // Several unchanged frames come first, so the change meets a follower that has settled and not
    // one placing its object for the first time.
    for (int i = 0; i < 3; ++i) world.Step(1.f);  // standing

    GetParam().change(*follower, parent->transform());
    world.Step(1.f);

    Vector3 at;
    engine::Quaternion facing;
    // The expected pose is read from the follower's fields after the change, so one body serves
    // each row. The x in the table then checks that the change really took effect.
    follower->path->GetPoseAtDistance(follower->distanceTravelled, follower->endOfPathInstruction,
                                      at, facing);
    EXPECT_NEAR(at.x, GetParam().x, 1e-3f);
    ExpectNear(go->transform().position(), at);
    // Compares the turned forward vector and not the quaternions, since q and -q stand for the
    // same rotation.
    ExpectNear(go->transform().forward(), facing * engine::vec3::forward);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandingFollowerTest,
    testing::Values(
        StandingCase{
            "ObjectMoved",
            [](PathFollower& f, engine::Transform&) { f.transform().position(Vector3(1, 2, 3)); },
            4},
        StandingCase{"ObjectTurned",
                     [](PathFollower& f, engine::Transform&) {
                         f.transform().rotation(engine::Euler(0, 30, 0));
                     },
                     4},
        StandingCase{"ParentMoved",
                     [](PathFollower&, engine::Transform& p) { p.position(Vector3(3, 0, -2)); }, 4},
        StandingCase{
            "ParentTurned",
            [](PathFollower&, engine::Transform& p) { p.rotation(engine::Euler(0, 0, 0)); }, 4},
        StandingCase{"DistanceSet",
                     [](PathFollower& f, engine::Transform&) { f.distanceTravelled = 7.f; }, 7},
        StandingCase{"PathReplaced",
                     [](PathFollower& f, engine::Transform&) {
                         // A line along +Z at x = 1: the unchanged distance 4 now means (1, 0, 4),
                         // with a new heading too.
                         f.path = std::make_shared<BezierPath>(
                             BezierPath::FromControlPoints({Vector3(1, 0, 0), Vector3(1, 0, 3),
                                                            Vector3(1, 0, 6), Vector3(1, 0, 9)}));
                     },
                     1},
        StandingCase{"PathRebuiltAtTheSameAddress",
                     [](PathFollower& f, engine::Transform&) {
                         // Another path where the old one was, with another owner.
                         auto* at = const_cast<BezierPath*>(f.path.get());
                         // Holds the old owner on the heap. Without it the assignment to f.path
                         // below could release the very object that at points to.
                         auto old = std::make_shared<std::shared_ptr<const BezierPath>>(f.path);
                         *at = BezierPath::FromControlPoints({Vector3(1, 0, 0), Vector3(1, 0, 3),
                                                              Vector3(1, 0, 6), Vector3(1, 0, 9)});
                         // The aliasing constructor keeps the raw pointer but shares ownership
                         // with old. Comparing addresses alone therefore sees no change, though
                         // both the contents and the owner are different.
                         f.path = std::shared_ptr<const BezierPath>(old, at);
                     },
                     1},
        StandingCase{"EndRuleChanged",
                     [](PathFollower& f, engine::Transform&) {
                         f.distanceTravelled = 14.f;
                         // The first Snap places the object at the clamped end, x = 10; the second
                         // finds it already there. Switching to Loop then turns the same 14 into
                         // 4.
                         f.Snap();
                         f.Snap();  // settled at the end (Stop)
                         f.endOfPathInstruction = End::Loop;
                     },
                     4},
        StandingCase{"RotationSwitchedOn",
                     [](PathFollower& f, engine::Transform&) {
                         // Position and distance stay the same through this row, so the flag alone
                         // has to make the follower turn the object again.
                         f.rotateAlongPath = false;
                         f.transform().rotation(engine::Euler(0, 45, 0));
                         f.Snap();  // the position only
                         f.rotateAlongPath = true;
                     },
                     4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
