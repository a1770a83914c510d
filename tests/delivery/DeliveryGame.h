#pragma once
// The real game scene with its delivery run, and the moves a test makes in
// it: walk into the entry zone, hold the screen, ride to the end.
#include <vector>

#include "delivery/BikeMovement.h"
#include "delivery/BonusDelivery.h"
#include "delivery/CheckPointPizza.h"
#include "delivery/DeliveryManager.h"
#include "delivery/Obstacle.h"
#include "delivery/ObstaclesSpawn.h"
#include "delivery/PathManager.h"
#include "delivery/ReviveDelivery.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "framework/AllPoolContainer.h"
#include "game/FloorGame.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/ObjectSpawn.h"

namespace delivery_test {

class DeliveryGame : public floor_test::FloorGame {
  protected:
    void SetUp() override {
        FloorGame::SetUp();
        Launch(Document(floor_test::Record(
            0, 1, {floor_test::Entry(0, BUILD_PIZZA, true, false, 50.f, {-8.f, 0.f, 6.f})})));
        Step(80);  // past the camera's opening move
    }
    void TearDown() override {
        Hold(false);
        FloorGame::TearDown();
    }

    DeliveryManager* dm() { return DeliveryManager::Instance(); }
    BikeMovement* bike() { return dm()->bike.get(); }
    engine::Collider* bikeCollider() { return bike()->GetComponent<engine::Collider>(); }
    PathManager* route() { return dm()->CurrentRoute(); }
    float length() { return route()->path->length(); }

    engine::GameObject* Trigger(int storeIndex = 0) {
        for (engine::Transform* child : store(storeIndex)->transform().children())
            if (child->gameObject().name() == "DeliveryTrigger") return &child->gameObject();
        return nullptr;
    }
    static void Hold(bool down) { engine::Input::SetPointer(down, engine::Vector2(200.f, 300.f)); }

    // Walks in (put into the zone) and waits out the start delay and the countdown.
    void EnterAndCountDown() {
        engine::GameObject* zone = Trigger();
        ASSERT_NE(zone, nullptr);
        PutPlayer(zone->transform().position());
        ASSERT_TRUE(StepUntil([this] { return dm()->isStart; }, 6.f));
    }
    // Holds until the ride arrives, then lets go.
    void RideToTheEnd() {
        Hold(true);
        ASSERT_TRUE(StepUntil([this] { return !dm()->isStart; }, 20.f));
        Hold(false);
        Step();
        ASSERT_TRUE(BonusDelivery::Instance() && BonusDelivery::Instance()->isShown());
    }
    std::vector<ObstaclesSpawn*> Spawners() {
        std::vector<ObstaclesSpawn*> out;
        for (auto& r : dm()->pathManagers)
            for (auto& s : r->obstacles) out.push_back(s.get());
        return out;
    }
    int CarsOnTheRoad() {
        int n = 0;
        for (ObstaclesSpawn* s : Spawners()) n += static_cast<int>(s->obstacles.size());
        return n;
    }
    // A car of the route's first source, put onto the bike.
    Obstacle* CarOnTheBike() {
        ObstaclesSpawn* source = route()->obstacles.front().get();
        Obstacle* car = AllPoolContainer::Instance()->Spawn(
            source->obstaclePrefabs.get(), source->transStart->transform().position());
        car->AddcarToThePath(source->path, source);
        source->obstacles.emplace_back(car);
        // Parked on the bike: its follower would drive it back onto its path.
        car->follow->enabled(false);
        car->transform().position(bike()->transform().position());
        return car;
    }
};

}  // namespace delivery_test
