#pragma once
// A headless store with only its customer flow: the pool registry, the two
// lines, the desk, stand-in seats and a stand-in exit zone, on the real frame.
// Seats and the exit zone are stand-ins until the real ones exist: the seat
// notices its customer's arrival and frees itself when told; the exit zone
// sends any customer that enters it back to its pool.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/CustomerTemplates.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/flow/CheckInManager.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/flow/PlaceManager.h"
#include "restaurant/stations/PlaceToEat.h"
#include "support/ProcessState.h"

namespace customer_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;
const Vector3 kLeftFront{-2.f, 0.f, -9.f};
const Vector3 kRightFront{2.f, 0.f, -9.f};
const Vector3 kStart{0.f, 0.f, -16.f};
const Vector3 kDesk{0.f, 0.f, -5.f};
const Vector3 kQueueFront{0.f, 0.f, -6.f};
const Vector3 kExit{-7.f, 0.f, -13.f};

inline float FlatDistance(const Vector3& a, const Vector3& b) {
    return engine::Magnitude(Vector3(a.x - b.x, 0.f, a.z - b.z));
}

// A seat as the flow sees it. It seats its customer on arrival ("wait_to_eat")
// and, when freed, sends it to the exit and forgets it, as a finished order does.
class TestSeat : public PlaceToEat {
  public:
    engine::Ref<Customer> seated;
    int arrivals = 0;

    Customer* Holder() const {
        for (Customer* c : world().FindObjectsOfType<Customer>())
            if (c->placeEat == this) return c;
        return nullptr;
    }
    void Update() override {
        if (seated) return;
        Customer* c = Holder();
        if (c && FlatDistance(c->transform().position(), transform().position()) < 0.1f) {
            seated = c;
            ++arrivals;
            c->UpdateState(Customer::WAIT_TO_EAT);
        }
    }
    void Free() {
        if (!seated) return;
        seated->UpdateState(Customer::EXIT_STATE);
        seated->placeEat = nullptr;
        Unseat(*this);
        seated = nullptr;
    }

  private:
    // A seat with its own taken flag clears it too.
    template <class Seat>
    static void Unseat(Seat& seat) {
        if constexpr (requires { seat.isHaveCus = false; }) seat.isHaveCus = false;
    }
};

// The exit zone: customers that enter it go back to their pool.
class TestExit : public engine::Component {
  public:
    int released = 0;
    std::vector<Customer*> who;
    void OnTriggerEnter(engine::Collider& other) override {
        if (auto* c = other.GetComponent<Customer>()) {
            AllPoolContainer::Instance()->Release(c);
            ++released;
            who.push_back(c);
        }
    }
};

class CustomerWorld : public testing::Test {
  protected:
    void SetUp() override {
        engine::Random::InitState(11);
        RegisterCustomerTemplates(world);
        pools = world.CreateGameObject("AllPoolContainer")->AddComponent<AllPoolContainer>();
        prefab = world.TemplateAsset(CustomerTemplates::kCustomer)->GetComponent<Customer>();
    }
    GameObject* Point(const std::string& name, const Vector3& at, GameObject* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        go->transform().position(at);
        return go;
    }

    // A store with its three flow managers, wired as the scene wires them.
    void MakeStore(int indexCus, int maxCus, float timeCheckIn) {
        store = world.CreateGameObject("Store");
        store->SetActive(false);
        lines = store->AddComponent<CustomerManager>();
        places = store->AddComponent<PlaceManager>();
        desk = store->AddComponent<CheckInManager>();
        lines->exitPos = Point("Exit", kExit, store);
        lines->startPos = Point("CustomerSpawn", kStart, store);
        lines->checkInPos = Point("Desk", kDesk, store);
        lines->customerPrefab = prefab;
        lines->indexCus = indexCus;
        lines->transformList = {Point("LineLeft", kLeftFront, store),
                                Point("LineRight", kRightFront, store)};
        desk->transCheck = lines->checkInPos;
        desk->posQueue = Point("QueueFront", kQueueFront, store);
        desk->maxCus = maxCus;
        desk->timeCheckIn = timeCheckIn;
        places->customerManager = lines;
        places->checkInManager = desk;
        store->SetActive(true);
    }

    TestSeat* AddSeat(const Vector3& at, bool registerNow = true) {
        GameObject* go = Point("Seat" + std::to_string(seats.size()), at, store);
        auto* seat = go->AddComponent<TestSeat>();
        seat->trans = Point("FoodPoint", at + Vector3(0.5f, 0.8f, 0.f), go);
        seats.push_back(seat);
        if (registerNow) places->places.emplace_back(seat);
        return seat;
    }

    TestExit* AddExitZone() {
        GameObject* go = Point("ExitZone", kExit);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(7.f, 2.f, 7.f);  // reaches 3.5 toward the store
        return go->AddComponent<TestExit>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kStep);
    }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.f; t < seconds; t += kStep) {
            if (done()) return true;
            world.Step(kStep);
        }
        return done();
    }

    static bool Shown(const Customer* c) { return c && c->gameObject().activeInHierarchy(); }
    std::vector<Customer*> Visible() const { return world.FindObjectsOfType<Customer>(); }
    CustomPool<AllPool>* Pool() { return pools->Get(prefab); }

    testing_support::ProcessState state_;
    engine::World world;
    AllPoolContainer* pools = nullptr;
    Customer* prefab = nullptr;
    GameObject* store = nullptr;
    CustomerManager* lines = nullptr;
    PlaceManager* places = nullptr;
    CheckInManager* desk = nullptr;
    std::vector<TestSeat*> seats;
};

}  // namespace customer_test
