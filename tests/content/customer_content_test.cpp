// The customer template and a store's customer flow as the scene builds them.
#include <gtest/gtest.h>

#include <string>

#include "content/CustomerFlow.h"
#include "content/CustomerTemplates.h"
#include "content/GameScene.h"
#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/flow/CheckInManager.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/PlaceManager.h"
#include "support/ProcessState.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds a store's customer flow in a bare engine world and checks how the pieces get connected.
// The fixture holds the world and the last store root; Store makes that root inactive, a test adds
// the points it wants the flow to pick up, BuildCustomerFlow supplies the others, and only then is
// the root activated. Expected positions are the store origin plus a GameScene offset, compared in
// world space. Tests that spawn customers first put an AllPoolContainer in the world.
class CustomerContent : public testing::Test {
  protected:
    // Declared before the world, so it is constructed earlier and destroyed later than everything
    // the world holds.
    testing_support::ProcessState state_;

    // A store root away from the origin with a controller, as the scene makes one.
    LevelManager* Store(const Vector3& origin) {
        root = world.CreateGameObject("Store");
        root->transform().position(origin);
        root->SetActive(false);
        return root->AddComponent<LevelManager>();
    }
    static Vector3 At(const engine::Ref<GameObject>& point) {
        return point->transform().position();
    }

    engine::World world;
    // Null until Store runs, and replaced by each call to it, so a test has to call Store before
    // it uses this.
    GameObject* root = nullptr;
};

TEST_F(CustomerContent, TheTemplateWalksHasABodyThreeLooksAndHiddenIcons) {
    RegisterCustomerTemplates(world);
    const int id = world.TemplateId(CustomerTemplates::kCustomer);
    RegisterCustomerTemplates(world);  // a second call keeps the first
    // The id taken before the second registration must still be the current one, otherwise a
    // repeated call would have replaced the template.
    EXPECT_EQ(world.TemplateId(CustomerTemplates::kCustomer), id);

    auto* pools = world.CreateGameObject("AllPoolContainer")->AddComponent<AllPoolContainer>();
    auto* prefab = world.TemplateAsset(CustomerTemplates::kCustomer)->GetComponent<Customer>();
    ASSERT_NE(prefab, nullptr);
    Customer* c = pools->Spawn(prefab, Vector3(0.f));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->agent);
    // Compares addresses, so the reference has to lead to this copy's own agent and not to the one
    // on the template.
    EXPECT_EQ(c->agent.get(), c->GetComponent<engine::NavAgent>());
    auto* body = c->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isTrigger);
    ASSERT_EQ(c->animators.size(), 3u);
    int shown = 0;
    // activeSelf adds 1 or 0, so the sum counts the visible looks: 1 + 0 + 0 passes whichever of
    // the three is on.
    for (auto& a : c->animators) shown += a->gameObject().activeSelf();
    EXPECT_EQ(shown, 1);
    // Without this minimum an empty icon list would pass the loop below with nothing checked.
    ASSERT_GE(c->UIEmoji.size(), 2u);
    for (auto& icon : c->UIEmoji) EXPECT_FALSE(icon->activeSelf());
}

TEST_F(CustomerContent, TheFlowUsesTheStorePointsAndMakesTheMissingOnes) {
    const Vector3 origin{300.f, 0.f, 0.f};
    LevelManager* lm = Store(origin);
    GameObject* desk = world.CreateGameObject("Desk", &root->transform());
    // The desk is offered only as a child of the root, while the exit is offered only through
    // lm->exitPos under a different name, so both ways of supplying a point are covered.
    desk->transform().localPosition({1.f, 0.f, -4.f});
    GameObject* exit = world.CreateGameObject("ExitHere", &root->transform());
    lm->exitPos = exit;

    BuildCustomerFlow(world, *lm, *root, 1);
    root->SetActive(true);

    auto* lines = root->GetComponent<CustomerManager>();
    auto* places = root->GetComponent<PlaceManager>();
    auto* checkIn = root->GetComponent<CheckInManager>();
    ASSERT_TRUE(lines && places && checkIn);
    EXPECT_EQ(lm->customManager.get(), lines);
    EXPECT_EQ(lm->placeManager.get(), places);
    EXPECT_EQ(places->customerManager.get(), lines);
    EXPECT_EQ(places->checkInManager.get(), checkIn);
    EXPECT_EQ(lines->exitPos.get(), exit);
    EXPECT_EQ(lines->checkInPos.get(), desk);
    EXPECT_EQ(checkIn->transCheck.get(), desk);
    ASSERT_EQ(lines->transformList.size(), 2u);
    // No line points were supplied, so these were made by the build; with the root at x = 300, a
    // point left at its bare offset would fail.
    EXPECT_EQ(At(lines->transformList[0]), origin + GameScene::kLineLeft.position);
    EXPECT_EQ(At(lines->transformList[1]), origin + GameScene::kLineRight.position);
    EXPECT_EQ(At(lines->startPos), origin + GameScene::kCustomerSpawn.position);
    EXPECT_EQ(At(checkIn->posQueue), origin + GameScene::kQueueFront.position);
    EXPECT_EQ(lines->indexCus, CustomerFlow::kCustomersInLines[1]);
    EXPECT_FLOAT_EQ(checkIn->timeCheckIn, CustomerFlow::kCheckInTime[1]);
    ASSERT_TRUE(lines->customerPrefab);
}

TEST_F(CustomerContent, AStoreWithoutExitGetsOneAndAnUnknownStoreTakesStoreZerosTuning) {
    // Has to exist before the build, since the warning is logged during it.
    engine::LogCapture log;
    LevelManager* lm = Store(Vector3(0.f));
    BuildCustomerFlow(world, *lm, *root, 7);
    root->SetActive(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no tuning for store 7"), 1u);
    ASSERT_TRUE(lm->exitPos);
    EXPECT_EQ(At(lm->exitPos), GameScene::kExit.position);
    EXPECT_EQ(lm->customManager->exitPos.get(), lm->exitPos.get());
    EXPECT_EQ(lm->customManager->indexCus, CustomerFlow::kCustomersInLines[0]);
}

TEST_F(CustomerContent, SpawnedCustomersCarryTheStoreExitAndDesk) {
    world.CreateGameObject("AllPoolContainer")->AddComponent<AllPoolContainer>();
    const Vector3 origin{300.f, 0.f, 0.f};
    LevelManager* lm = Store(origin);
    BuildCustomerFlow(world, *lm, *root, 0);
    root->SetActive(true);
    lm->customManager->SpawnCus();
    // One short step is enough for the whole first group to be in customerList.
    world.Step(0.02f);
    ASSERT_EQ(lm->customManager->customerList.size(),
              static_cast<std::size_t>(CustomerFlow::kCustomersInLines[0]));
    for (auto& c : lm->customManager->customerList) {
        EXPECT_EQ(c->transExit, origin + GameScene::kExit.position);
        EXPECT_EQ(c->transCheckIn, origin + GameScene::kDesk.position);
    }
}

}  // namespace
