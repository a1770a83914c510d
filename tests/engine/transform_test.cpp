/*
 * Exercises transforms in a parent-child hierarchy: composing world poses, reparenting, Euler
 * angles, sibling order and activity. The later suites target cached world poses: they fill the
 * caches, change something in a small tree, then compare what the transforms report with values
 * recomputed from the local poses alone. A last suite demands bit-identical results, not near
 * ones, for points under a parent without rotation. Every test works in a World of its own, so no
 * state passes between them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/Math.h"
#include "engine/World.h"
#include "support/RowName.h"

using engine::Euler;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::World;

namespace {

// Compares axis by axis with an absolute tolerance, so eps does not grow with the size of the
// values. Failures are non-fatal and are reported at these lines rather than at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// GoogleTest builds a new fixture object for each test, so each one starts with a fresh World.
class TransformTest : public ::testing::Test {
  protected:
    World world;
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    GameObject* p = world.CreateGameObject("p");
    GameObject* c = world.CreateGameObject("c", &p->transform());
    p->transform().position({10, 0, 0});
    p->transform().rotation(Euler(0, 90, 0));
    p->transform().localScale({2, 2, 2});
    c->transform().localPosition({0, 0, 1});
    // Forward of a 90 degree yaw is +X; scale doubles the offset.
    ExpectNear(c->transform().position(), {12, 0, 0});
    // Writing a world position has to undo the parent's pose: the offset from the parent is (0, 3,
    // 0), the yaw leaves Y alone, and dividing by the scale of 2 gives a local Y of 1.5.
    c->transform().position({10, 3, 0});
    ExpectNear(c->transform().localPosition(), {0, 1.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject* p = world.CreateGameObject("p");
    p->transform().position({5, 0, 0});
    p->transform().rotation(Euler(0, 180, 0));
    GameObject* a = world.CreateGameObject("a");
    a->transform().position({1, 2, 3});
    a->transform().SetParent(&p->transform());
    ExpectNear(a->transform().position(), {1, 2, 3});
    GameObject* b = world.CreateGameObject("b");
    b->transform().position({1, 2, 3});
    // With false the local values stay and the world pose moves: the half turn makes (1, 2, 3)
    // into (-1, 2, -3), and the parent's x of 5 brings that to (4, 2, -3).
    b->transform().SetParent(&p->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 2, 3});
    ExpectNear(b->transform().position(), {4, 2, -3});
    // Without the second argument the world pose is kept, also when the new parent is null.
    b->transform().SetParent(nullptr);
    ExpectNear(b->transform().position(), {4, 2, -3});
}

// One rotation in degrees with the world directions it must give the forward and up axes. The
// expected vectors are unit length.
struct EulerCase {
    Vector3 euler;
    Vector3 forward;
    Vector3 up;
};

// The using-declaration inside is needed: this overload would otherwise hide the one in
// testing_support, and the float calls would not find it.
std::string RowName(const EulerCase& c) {
    using testing_support::RowName;
    return "x" + RowName(c.euler.x) + "_y" + RowName(c.euler.y) + "_z" + RowName(c.euler.z);
}

void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << RowName(c);
}

class EulerTable : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTable, AxesAndRoundTrip) {
    World world;
    const EulerCase& c = GetParam();
    GameObject* go = world.CreateGameObject("x");
    go->transform().eulerAngles(c.euler);
    ExpectNear(go->transform().forward(), c.forward);
    ExpectNear(go->transform().up(), c.up);
    // Angles are not compared directly, because different triples can describe the same rotation,
    // notably at a pitch of 90. The angles are turned back into a quaternion instead, and the
    // absolute dot product is used since q and -q are the same rotation.
    Quaternion back = Euler(go->transform().eulerAngles());
    EXPECT_NEAR(std::abs(glm::dot(back, go->transform().rotation())), 1.f, 1e-4f);
}

// The last row fixes the order of the turns: pitch 30 first tips forward to (0, -0.5, 0.866), then
// yaw 45 swings it to (0.612, -0.5, 0.612). Positive pitch points forward downwards.
INSTANTIATE_TEST_SUITE_P(
    Rotations, EulerTable,
    ::testing::Values(
        EulerCase{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}}, EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        EulerCase{{50, 0, 0}, {0, -0.76604f, 0.64279f}, {0, 0.64279f, 0.76604f}},
        EulerCase{{30, 45, 0}, {0.61237f, -0.5f, 0.61237f}, {0.35355f, 0.86603f, 0.35355f}}));

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    GameObject* go = world.CreateGameObject("x");
    go->transform().eulerAngles({0, -90, 0});
    ExpectNear(go->transform().eulerAngles(), {0, 270, 0}, 1e-3f);
    go->transform().localEulerAngles({0, 170, 0});
    ExpectNear(go->transform().localEulerAngles(), {0, 170, 0}, 1e-3f);
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    GameObject* go = world.CreateGameObject("x");
    go->transform().position({1, 0, 1});
    go->transform().LookAt(Vector3(1, 0, 5));
    ExpectNear(go->transform().forward(), {0, 0, 1});
    go->transform().LookAt(Vector3(-3, 0, 1));
    ExpectNear(go->transform().forward(), {-1, 0, 0});
    // With Y up and forward along -X, right must be +Z; this pins the handedness of the axes,
    // which the forward checks alone would not.
    ExpectNear(go->transform().right(), {0, 0, 1});
}

TEST_F(TransformTest, SiblingOrderAndNoCycles) {
    GameObject* p = world.CreateGameObject("p");
    GameObject* a = world.CreateGameObject("a", &p->transform());
    GameObject* b = world.CreateGameObject("b", &p->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 0);
    // The order starts as a, b; moving a to the end must also shift b down to index 0.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    EXPECT_EQ(p->transform().GetChild(1), &a->transform());
    // If this were accepted, p and a would be each other's ancestors, and a walk up the parents
    // like the one in ChainPoint would never reach null.
    p->transform().SetParent(&a->transform());  // refused: a is below p
    EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderHiddenParentHidesInHierarchy) {
    GameObject* hidden = world.CreateGameObject("h");
    hidden->SetActive(false);
    GameObject* a = world.CreateGameObject("a");
    a->transform().SetParent(&hidden->transform());
    // The object's own flag is untouched by the hidden parent; only the state derived from its
    // ancestors changes, which is why detaching it is enough to show it again.
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
    a->transform().SetParent(nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
}

// ---------------------------------------------------------------- cached world pose

// The world pose composed through the chain from the local values only, as
// the reads must give it however often they were cached before.
Vector3 ChainPoint(const Transform& t, Vector3 p) {
    // Starts at t itself, so p is a point in t's own space; a zero p yields t's world position.
    // Each step scales, then rotates, then translates, and that order must hold for the result to
    // match the transform.
    for (const Transform* x = &t; x; x = x->parent())
        p = x->localPosition() + x->localRotation() * (x->localScale() * p);
    return p;
}
Quaternion ChainRotation(const Transform& t) {
    Quaternion q = t.localRotation();
    // Ancestors multiply on the left because the rotation nearest the object applies first.
    for (const Transform* x = t.parent(); x; x = x->parent()) q = x->localRotation() * q;
    return q;
}
Vector3 ChainScale(const Transform& t) {
    Vector3 s = t.localScale();
    // A plain per-axis product that ignores the rotations in between. For the tip in
    // WorldPoseCacheTest this is (2, 2, 2) times (1, 3, 0.5), so (2, 6, 1).
    for (const Transform* x = t.parent(); x; x = x->parent()) s = x->localScale() * s;
    return s;
}

// root > mid > leaf > tip, plus a second root to move things under.
struct Tree {
    GameObject *root, *mid, *leaf, *tip, *other;
};

// A named edit to the tree, run after the caches are filled. Each one has to affect the tip or one
// of its ancestors, since the test expects the tip's world version to change.
struct ChangeCase {
    const char* name;
    std::function<void(World&, Tree&)> change;
};
std::ostream& operator<<(std::ostream& os, const ChangeCase& c) {
    return os << c.name;
}

class WorldPoseCacheTest : public ::testing::TestWithParam<ChangeCase> {
  protected:
    // The values are uneven on purpose of coverage: mid has a different scale on each axis and the
    // leaf below it is turned, so mistakes in the order of scale and rotation show up in the
    // results.
    void SetUp() override {
        t.root = world.CreateGameObject("root");
        t.mid = world.CreateGameObject("mid", &t.root->transform());
        t.leaf = world.CreateGameObject("leaf", &t.mid->transform());
        t.tip = world.CreateGameObject("tip", &t.leaf->transform());
        t.other = world.CreateGameObject("other");
        t.root->transform().localPosition({3, 1, -2});
        t.root->transform().localRotation(Euler(0, 30, 0));
        t.root->transform().localScale({2, 2, 2});
        t.mid->transform().localPosition({1, 0, 0});
        t.mid->transform().localRotation(Euler(10, 0, 20));
        t.mid->transform().localScale({1, 3, 0.5f});
        t.leaf->transform().localPosition({0, 2, 1});
        t.leaf->transform().localRotation(Euler(0, -45, 0));
        t.tip->transform().localPosition({0.5f, 0, 0.5f});
        t.other->transform().localPosition({-4, 0, 6});
        t.other->transform().localRotation(Euler(0, 90, 0));
        t.other->transform().localScale({0.5f, 1, 0.5f});
    }
    // Parents come before their children here, so ReadAll goes through the chain from the top
    // down.
    std::vector<GameObject*> All() const { return {t.root, t.mid, t.leaf, t.tip, t.other}; }
    // Reads everything, so every cache is filled before the change.
    void ReadAll() const {
        for (GameObject* g : All()) {
            Transform& x = g->transform();
            (void)x.position();
            (void)x.rotation();
            (void)x.lossyScale();
            (void)x.TransformPoint({1, 1, 1});
            (void)x.InverseTransformPoint({1, 1, 1});
        }
    }
    void ExpectMatchesTheChain() const {
        for (GameObject* g : All()) {
            // Adds the object's name to failures, which would otherwise all point at the same
            // shared lines.
            SCOPED_TRACE(g->name());
            const Transform& x = g->transform();
            ExpectNear(x.position(), ChainPoint(x, Vector3(0.f)));
            ExpectNear(x.TransformPoint({1, -2, 3}), ChainPoint(x, {1, -2, 3}));
            ExpectNear(x.lossyScale(), ChainScale(x));
            EXPECT_NEAR(std::abs(glm::dot(x.rotation(), ChainRotation(x))), 1.f, 1e-5f);
            // The chain's point is fed in, so the inverse is checked against an independent
            // forward result and not against TransformPoint. The tolerance is wider because
            // undoing small scales enlarges rounding errors.
            ExpectNear(x.InverseTransformPoint(ChainPoint(x, {1, -2, 3})), {1, -2, 3}, 1e-3f);
        }
    }
    World world;
    Tree t{};
};

TEST_P(WorldPoseCacheTest, ReadsAfterAChangeMatchTheChain) {
    ReadAll();
    // Taken after the reads and before the change, so a difference later can come only from the
    // change itself.
    const std::uint32_t tipVersion = t.tip->transform().worldVersion();
    GetParam().change(world, t);
    ExpectMatchesTheChain();
    EXPECT_NE(t.tip->transform().worldVersion(), tipVersion) << "the tip moved with its ancestor";
    ReadAll();  // and again once the caches hold the new values
    ExpectMatchesTheChain();
}

// The name function at the end makes each case name part of the test's name, so names must be
// unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Transform, WorldPoseCacheTest,
    ::testing::Values(
        ChangeCase{"MoveRoot",
                   [](World&, Tree& t) {
                       t.root->transform().position({-1, 0, 7});
                   }},
        ChangeCase{"RotateMid",
                   [](World&, Tree& t) {
                       t.mid->transform().localEulerAngles({0, 80, 5});
                   }},
        ChangeCase{"ScaleRoot",
                   [](World&, Tree& t) {
                       t.root->transform().localScale({1, 0.5f, 4});
                   }},
        // The tip is read between the two changes, from the bottom up, so the
        // chain's matrices are filled in a different order than its poses.
        ChangeCase{"TurnRootReadTipThenTurnMid",
                   [](World&, Tree& t) {
                       t.root->transform().localEulerAngles({0, -70, 0});
                       (void)t.tip->transform().position();
                       // The tip's read just above has refilled values along the chain, so this
                       // second change must invalidate them again.
                       t.mid->transform().localEulerAngles({15, 0, -5});
                       (void)t.leaf->transform().position();
                   }},
        ChangeCase{"SetLeafWorldPose",
                   [](World&, Tree& t) {
                       t.leaf->transform().position({2, 2, 2});
                       t.leaf->transform().rotation(Euler(0, 10, 0));
                   }},
        ChangeCase{"LookAtFromLeaf",
                   [](World&, Tree& t) { t.leaf->transform().LookAt(Vector3(9, 0, 9)); }},
        ChangeCase{"ReparentLeafKeepingWorldPose",
                   [](World&, Tree& t) {
                       // Read before the move, because afterwards there is nothing left to compare
                       // the kept position with.
                       Vector3 before = t.leaf->transform().position();
                       t.leaf->transform().SetParent(&t.other->transform());
                       ExpectNear(t.leaf->transform().position(), before, 1e-3f);
                   }},
        ChangeCase{
            "ReparentLeafKeepingLocalPose",
            [](World&, Tree& t) { t.leaf->transform().SetParent(&t.other->transform(), false); }},
        ChangeCase{"UnparentMid", [](World&, Tree& t) { t.mid->transform().SetParent(nullptr); }},
        ChangeCase{"RootUnderOther",
                   [](World&, Tree& t) { t.root->transform().SetParent(&t.other->transform()); }},
        ChangeCase{"DestroyMid",
                   [](World& w, Tree& t) {
                       // Detached with its subtree; the raw pointers live until the frame ends.
                       w.DestroyImmediate(t.mid);
                       EXPECT_EQ(t.mid->transform().parent(), nullptr);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// World poses set on a child land where asked after its ancestors turned,
// whether the old values had been read (and kept) in between or not.
TEST_F(TransformTest, WorldPoseSetAfterAnAncestorTurnedLandsWhereAsked) {
    GameObject* root = world.CreateGameObject("root");
    GameObject* mid = world.CreateGameObject("mid", &root->transform());
    GameObject* c = world.CreateGameObject("c", &mid->transform());
    root->transform().localRotation(Euler(0, 30, 0));
    root->transform().localScale({2, 2, 2});
    mid->transform().localRotation(Euler(10, 0, 0));
    // Sets position and then rotation, and reads both back; the position must survive the later
    // rotation, as an object turns about its own origin.
    auto expectPose = [&](const Vector3& p, const Quaternion& q) {
        c->transform().position(p);
        c->transform().rotation(q);
        ExpectNear(c->transform().position(), p, 1e-3f);
        EXPECT_NEAR(std::abs(glm::dot(c->transform().rotation(), q)), 1.f, 1e-5f);
    };
    expectPose({1, 2, 3}, Euler(0, 45, 0));
    root->transform().localRotation(Euler(0, -60, 0));
    // The same world pose is asked for again, but root has turned, so c needs new local values. A
    // comparison with a remembered world pose from before the turn would wrongly find nothing to
    // do.
    expectPose({1, 2, 3}, Euler(0, 45, 0));
    mid->transform().localRotation(Euler(0, 0, 25));
    expectPose({-2, 0, 4}, Euler(5, 5, 5));
    (void)c->transform().rotation();
    mid->transform().localRotation(Euler(0, 90, 0));
    expectPose({-2, 0, 4}, Euler(5, 5, 5));
}

// Values that are set again unchanged leave the cache (and what depends on it) alone.
TEST_F(TransformTest, SettingTheSameLocalPoseKeepsTheWorldVersion) {
    GameObject* p = world.CreateGameObject("p");
    GameObject* c = world.CreateGameObject("c", &p->transform());
    p->transform().position({1, 2, 3});
    // The child's version is watched while mostly the parent is written to, so the test also
    // covers how changes travel down to children.
    const std::uint32_t v = c->transform().worldVersion();
    p->transform().position({1, 2, 3});
    p->transform().localScale(p->transform().localScale());
    c->transform().localRotation(c->transform().localRotation());
    EXPECT_EQ(c->transform().worldVersion(), v);
    // Guards against a version that never moves, which would satisfy the check above as well.
    p->transform().position({1, 2, 4});
    EXPECT_NE(c->transform().worldVersion(), v);
}

// A copy made under a parent takes the original's local pose, and its world
// pose is that pose under the new parent, whatever was read while building.
TEST_F(TransformTest, InstantiatedCopyUnderAParentComposesWithIt) {
    world.RegisterTemplate("thing", [](World& w) { return w.CreateGameObject("thing"); });
    GameObject* original = world.Instantiate("thing");
    // Fatal on purpose, as the next lines dereference the pointer.
    ASSERT_NE(original, nullptr);
    original->transform().localPosition({1, 0, 0});
    original->transform().localScale({2, 2, 2});
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().position({0, 5, 0});
    GameObject* copy = world.Instantiate(original, &parent->transform());
    ASSERT_NE(copy, nullptr);
    // The local (1, 0, 0) is added to the parent's (0, 5, 0); the copy's own scale of 2 does not
    // affect its position.
    ExpectNear(copy->transform().position(), {1, 5, 0});
    ExpectNear(copy->transform().lossyScale(), {2, 2, 2});
}

// ---------------------------------------------------------------- unturned parents

// A point through a parent with no turn and no scale comes out bit for bit
// as the full product would give it: signed zeros, tiny and huge values,
// and points that are not finite.
struct UnturnedCase {
    const char* name;
    Vector3 parentPosition;
    Vector3 point;
    // Defaults to no scaling, so only the rows about scale need to give it.
    Vector3 parentScale{1.f};
};
std::ostream& operator<<(std::ostream& os, const UnturnedCase& c) {
    return os << c.name;
}

class UnturnedParentTest : public ::testing::TestWithParam<UnturnedCase> {};

// Plain == would not do for these rows: it treats -0 and 0 as equal, and a NaN as different from
// itself.
bool SameBits(const Vector3& a, const Vector3& b) {
    return engine::SameBits(a, b);
}
std::string Bits(const Vector3& v) {
    char buf[96];
    // Hexadecimal floats show the exact value, including the sign of a zero and a difference in
    // the last bit that rounded decimals could hide.
    std::snprintf(buf, sizeof buf, "(%a, %a, %a)", v.x, v.y, v.z);
    return buf;
}

TEST_P(UnturnedParentTest, PointsComeOutAsTheFullProduct) {
    const UnturnedCase& c = GetParam();
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    Transform& p = parent->transform();
    p.localPosition({7.f, 7.f, 7.f});  // so that a -0 below is taken, not equal to the start
    p.localPosition(c.parentPosition);
    p.localScale(c.parentScale);
    GameObject* child = world.CreateGameObject("child", &p);
    child->transform().localPosition({9.f, 9.f, 9.f});  // as above, for a -0 in the point
    child->transform().localPosition(c.point);
    // Written out in full even though the rotation is the identity, since multiplying by its zeros
    // is not always harmless: zero times infinity is NaN.
    const Vector3 full = p.localPosition() + p.localRotation() * (p.localScale() * c.point);
    EXPECT_TRUE(SameBits(p.TransformPoint(c.point), full))
        << Bits(p.TransformPoint(c.point)) << " vs " << Bits(full);
    // The child's position takes another route to the same point, through its local position, and
    // must agree to the bit too.
    EXPECT_TRUE(SameBits(child->transform().position(), full))
        << Bits(child->transform().position()) << " vs " << Bits(full);
    // Turned and back: the same pose again, the same results.
    p.localEulerAngles({0, 30, 0});
    p.localRotation(engine::IdentityRotation());
    EXPECT_TRUE(SameBits(child->transform().position(), full));
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The smallest positive subnormal: adding it to 0 keeps it, while -0.5 minus it rounds back to
// -0.5.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// Zero signs depend on which additions are made: -0 + -0 is -0, but -0 + 0 is 0. In the
// overflowing row, 3e38 + 3e38 exceeds the float range and becomes infinity. The mirrored row
// turns an x of 0 into -0 through its scale of -1.
INSTANTIATE_TEST_SUITE_P(
    Transform, UnturnedParentTest,
    ::testing::Values(UnturnedCase{"Plain", {3, 0, -2}, {1.5f, 0, -0.25f}},
                      UnturnedCase{"SignedZeroPoint", {0, 0, 0}, {-0.f, 0, -0.f}},
                      UnturnedCase{"NegativeZeroInThePosition", {-0.f, 2, -0.f}, {0, -0.f, -0.f}},
                      UnturnedCase{"NegativeZeroPositionNonZeroPoint", {-0.f, 1, 0}, {2, 0, -0.f}},
                      UnturnedCase{"Subnormals", {0, -0.5f, 0}, {kTiny, -kTiny, 0}},
                      UnturnedCase{"Overflowing", {3e38f, 0, -3e38f}, {3e38f, 1, -3e38f}},
                      UnturnedCase{"InfinitePoint", {1, 2, 3}, {kInf, 0, 0}},
                      UnturnedCase{"NaNPoint", {1, 2, 3}, {kNaN, 1, 2}},
                      UnturnedCase{"ScaledParent", {1, 0, 1}, {0.3f, -0.f, 4}, {2, 2, 2}},
                      UnturnedCase{"MirroredParent", {0, 0, 0}, {0, -0.f, 1}, {-1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
