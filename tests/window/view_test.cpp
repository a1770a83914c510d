/*
 * Checks window::ViewProjection and window::Project against the engine camera's
 * WorldToScreenPoint. Each ViewCase places a camera in a fresh world, then the same world points
 * go through both paths and the results are compared.
 */
#include "window/View.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/World.h"

namespace {

struct ViewCase {
    const char* name;
    engine::Vector3 position;
    engine::Vector3 euler;
    float fieldOfView;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewTest : public ::testing::TestWithParam<ViewCase> {};

// The GL transform must put every point where the engine's own camera says
// it is on screen, or labels and solids drift apart from what the game reads.
TEST_P(ViewTest, ProjectsAsTheEngineCamera) {
    const ViewCase& c = GetParam();
    engine::World world;
    // This size must match the aspect ratio and the width and height passed below, or the two
    // projections would describe different screens.
    world.Service<engine::Screen>().Resize(1280, 720);
    engine::GameObject* go = world.CreateGameObject("Main Camera");
    go->transform().position(c.position);
    go->transform().eulerAngles(c.euler);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView(c.fieldOfView);
    const glm::mat4 vp = window::ViewProjection(*camera, 1280.f / 720.f);
    for (const engine::Vector3 p :
         {engine::Vector3(0.f), engine::Vector3(-4.f, 0.f, 2.f), engine::Vector3(-4.f, 2.f, 2.f),
          engine::Vector3(12.f, 1.f, 6.f)}) {
        const engine::Vector3 want = camera->WorldToScreenPoint(p);
        const engine::Vector3 got = window::Project(vp, p, 1280.f, 720.f);
        // The tolerance on x and y is a twentieth of a pixel; z has its own, tighter one.
        EXPECT_NEAR(got.x, want.x, 0.05f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(got.y, want.y, 0.05f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(got.z, want.z, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
}

// Only the last case has a nonzero third angle. Names become test name suffixes, so they must be
// unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cameras, ViewTest,
    ::testing::Values(ViewCase{"FollowCamera", {10.95f, 14.23f, -18.8f}, {48.f, 0.f, 0.f}, 60.f},
                      ViewCase{"TurnedAndNarrow", {0.f, 5.f, -10.f}, {20.f, 35.f, 0.f}, 35.f},
                      ViewCase{"Rolled", {2.f, 3.f, -8.f}, {10.f, -20.f, 15.f}, 75.f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
