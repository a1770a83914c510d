#include <gtest/gtest.h>

#include "engine/World.h"
#include "support/RowName.h"

using engine::Euler;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::World;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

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
    b->transform().SetParent(&p->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 2, 3});
    ExpectNear(b->transform().position(), {4, 2, -3});
    b->transform().SetParent(nullptr);
    ExpectNear(b->transform().position(), {4, 2, -3});
}

struct EulerCase {
    Vector3 euler;
    Vector3 forward;
    Vector3 up;
};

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
    Quaternion back = Euler(go->transform().eulerAngles());
    EXPECT_NEAR(std::abs(glm::dot(back, go->transform().rotation())), 1.f, 1e-4f);
}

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
    ExpectNear(go->transform().right(), {0, 0, 1});
}

TEST_F(TransformTest, SiblingOrderAndNoCycles) {
    GameObject* p = world.CreateGameObject("p");
    GameObject* a = world.CreateGameObject("a", &p->transform());
    GameObject* b = world.CreateGameObject("b", &p->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 0);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    EXPECT_EQ(p->transform().GetChild(1), &a->transform());
    p->transform().SetParent(&a->transform());  // refused: a is below p
    EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderHiddenParentHidesInHierarchy) {
    GameObject* hidden = world.CreateGameObject("h");
    hidden->SetActive(false);
    GameObject* a = world.CreateGameObject("a");
    a->transform().SetParent(&hidden->transform());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
    a->transform().SetParent(nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
}

}  // namespace
