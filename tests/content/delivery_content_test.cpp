// The shipped delivery routes can be won and lost, and a damaged routes asset
// leaves the run out without stopping the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/DeliveryContent.h"
#include "content/FloorTemplates.h"
#include "content/GameScene.h"
#include "delivery/DeliveryManager.h"
#include "delivery/DeliveryRoutes.h"
#include "delivery/DeliveryTrigger.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/BezierPath.h"
#include "restaurant/flow/LevelManager.h"
#include "support/Files.h"
#include "support/ProcessState.h"

namespace {

using engine::Vector3;
using platform::BezierPath;

// Measures the route data geometrically, by turning point lists into Bezier paths, and then checks
// that unusable data is refused. The route tests read the shipped asset through Shipped; the
// damaged cases point Resources at a temporary folder, build the delivery into a small world and
// look for one error and no delivery objects. A failed load in Shipped is a non-fatal failure and
// the object is still returned, so the route loop asserts that there is a route before it starts.
DeliveryRoutes Shipped() {
    DeliveryRoutes r;
    EXPECT_TRUE(engine::Resources::Load(DeliveryContent::kRoutesAsset, r));
    return r;
}

// Height is ignored: (0, 5, 0) and (3, 0, 4) are 5 apart.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

TEST(DeliveryContentRoutes, EveryRoutePaysAlongTheWayAndIsCrossedByCarsBeforeItsEnd) {
    const DeliveryRoutes routes = Shipped();
    ASSERT_GE(routes.routes.size(), 1u);
    EXPECT_GT(routes.bikeSpeed, 0.f);
    EXPECT_GT(routes.carSpeed, 0.f);
    for (std::size_t i = 0; i < routes.routes.size(); ++i) {
        SCOPED_TRACE("route " + std::to_string(i));
        const RouteData& r = routes.routes[i];
        const BezierPath path = BezierPath::FromPoints(r.path);
        ASSERT_GT(path.length(), 0.f);
        int boxes = 0;
        // Half the x size is the reach of a check point: one that is 4 wide must stand less than 2
        // from the ride's path.
        for (const CheckPointData& c : r.checkPoints) {
            boxes += c.indexPizzaCollect;
            // On the way, and reached before the arrival ends the ride.
            EXPECT_LT(Flat(path.GetClosestPointOnPath(c.position), c.position), c.size.x / 2);
            EXPECT_LT(path.GetClosestTimeOnPath(c.position), DeliveryManager::kWinTime);
        }
        EXPECT_GT(boxes, 0) << "a route that delivers nothing pays only the bonus";
        bool crossed = false;
        for (const ObstacleSpawnData& o : r.obstacles) {
            const BezierPath cars = BezierPath::FromPoints(o.path);
            EXPECT_GT(o.timeDelaySpawn, 0.f);
            // Samples are 0.25 apart and the tolerance below is 0.5, so a crossing cannot slip
            // between two of them.
            for (float d = 0.f; d <= cars.length(); d += 0.25f) {
                const Vector3 p = cars.GetPointAtDistance(d, platform::EndOfPathInstruction::Stop);
                // One sample must meet all three conditions: near the ride's path, before the last
                // tenth of the car's own path, and at a place the rider passes before winning.
                if (Flat(path.GetClosestPointOnPath(p), p) < 0.5f &&
                    cars.GetClosestTimeOnPath(p) < 0.9f &&
                    path.GetClosestTimeOnPath(p) < DeliveryManager::kWinTime)
                    crossed = true;
            }
        }
        EXPECT_TRUE(crossed) << "no car crosses the route: the ride cannot be lost";
    }
}

TEST(DeliveryContentRoutes, TheEntryZoneStandsOnTheFloorAwayFromWhereTheRunEnds) {
    const DeliveryRoutes routes = Shipped();
    const Vector3 half = routes.triggerSize * 0.5f;
    for (const auto& point : GameScene::kPoints) {
        SCOPED_TRACE(std::string(point.name));
        const Vector3 d = point.position - routes.triggerPosition;
        // Being clear on one axis is enough. For a 4 by 4 zone the limit is 2.5, so an offset of
        // (2.6, 0) passes and (2.4, 2.4) fails.
        EXPECT_TRUE(std::abs(d.x) > half.x + 0.5f || std::abs(d.z) > half.z + 0.5f);
    }
    EXPECT_EQ(routes.triggerPosition.y, 0.f);
}

struct DamagedCase {
    // Also becomes the test name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;  // null: no file
};

// GoogleTest finds this through the argument's namespace; without it a failure would print the
// struct's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedRoutes : public testing::TestWithParam<DamagedCase> {
  protected:
    testing_support::ProcessState state_;
};

TEST_P(DamagedRoutes, AreLoggedAndLeaveTheRunOutOfTheStores) {
    const DamagedCase& c = GetParam();
    const auto dir = testing_support::MakeTempDir("routes");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    if (c.text) std::ofstream(dir / "DeliveryRoutes.json") << c.text;
    engine::Resources::SetContentDir(dir);
    engine::LogCapture log;
    engine::World world;
    RegisterFloorTemplates(world);
    engine::GameObject* root = world.CreateGameObject("Store0");
    auto* store = root->AddComponent<LevelManager>();
    BuildDelivery(world, {engine::Ref<LevelManager>(store)});
    world.Step(0.02f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the delivery run is left out"), 1u);
    EXPECT_EQ(world.FindObjectOfType<DeliveryManager>(true), nullptr);
    EXPECT_EQ(world.FindObjectOfType<DeliveryTrigger>(true), nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The cases run from no file, through text that fails to parse or has the wrong shape, to valid
// JSON whose path has no length.
INSTANTIATE_TEST_SUITE_P(
    DeliveryContent, DamagedRoutes,
    testing::Values(DamagedCase{"missing", nullptr}, DamagedCase{"not_json", "{\"routes\": ["},
                    DamagedCase{"wrong_type", "{\"routes\": 3}"},
                    DamagedCase{"no_route", "{\"routes\": []}"},
                    DamagedCase{"one_point", "{\"routes\": [{\"path\": [{\"x\": 1}]}]}"},
                    DamagedCase{"points_in_one_place",
                                "{\"routes\": [{\"path\": [{\"x\": 1}, {\"x\": 1}]}]}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
