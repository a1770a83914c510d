/*
 * Takes a pooled car through one visit to a take-away lane. AddCarToPath clears the last visit and
 * joins the queue; the car leaves it through Served or, when its wait runs out, through Update.
 * Both let the lane drive on while the car keeps its path, and near the end of the road Update
 * resets the car and returns it to the pool. The lane's car list and spawn count are shared state
 * that AddCarToPath and ResetCar must keep balanced.
 */
#include "restaurant/characters/CarOrder.h"

#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/CounterHelper.h"
#include "platform/BezierPath.h"
#include "restaurant/flow/TakeAwayManager.h"

engine::BoxCollider* CarOrder::Box() {
    return gameObject().GetComponent<engine::BoxCollider>();
}

// Picks a model again at each enabling, so a reused car can look different.
void CarOrder::OnEnable() {
    if (models.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(models.size()));
    for (int i = 0; i < static_cast<int>(models.size()); ++i)
        if (models[i]) models[i]->SetActive(i == pick);
}

// Stops by speed alone; path and distance are kept, so the car resumes from where it stood.
void CarOrder::Drive(bool on) {
    if (pathFollower) pathFollower->speed = on ? speed : 0.f;
}

void CarOrder::AddCarToPath(TakeAwayManager* lane) {
    t = 0.f;
    IDCar = lane ? lane->ID : 0;
    // A car that gave up on its last visit had its box disabled.
    if (engine::BoxCollider* box = Box()) box->enabled(true);
    takeAwayManager = lane;
    isDone = false;
    isWait = false;
    isDelayCatchPizza = false;
    indexOrder = 0;
    if (pathFollower) {
        pathFollower->path = lane ? lane->path : nullptr;
        pathFollower->distanceTravelled = 0.f;
        pathFollower->speed = speed;
    }
    // Without a lane the car is reset but joins no queue and is not counted.
    if (!lane) return;
    lane->carOrders.emplace_back(this);
    ++lane->indexCarSpawm;
}

// takeAwayManager is kept on purpose: ResetCar still needs it to lower the spawn count. It also
// calls Remove again, for a car that has already left the list.
void CarOrder::LeaveQueue() {
    if (TakeAwayManager* lane = takeAwayManager.get()) {
        lane->isStop = false;
        lane->DriveOn();
        lane->Remove(this);
    }
}

void CarOrder::Served() {
    isDone = true;
    isWait = false;
    LeaveQueue();
}

void CarOrder::ResetCar() {
    t = 0.f;
    if (engine::BoxCollider* box = Box()) box->enabled(true);
    isWait = false;
    isDelayCatchPizza = false;
    if (pathFollower) {
        pathFollower->speed = speed;
        pathFollower->distanceTravelled = 0.f;
        pathFollower->path = nullptr;
    }
    // Drops the cached answer and this car's share in the path's ownership.
    askedRoad_.reset();
    if (TakeAwayManager* lane = takeAwayManager.get()) {
        lane->Remove(this);
        if (lane->indexCarSpawm > 0) --lane->indexCarSpawm;
    }
    takeAwayManager = {};
}

void CarOrder::DelayCatch(float seconds) {
    CounterHelper* queue = CounterHelper::Instance();
    auto clear = ForThisUse([this] { isDelayCatchPizza = false; });
    // With no queue to wait on, the flag is cleared at once so that it cannot stay set.
    if (!queue) {
        clear();
        return;
    }
    queue->QueueAction(seconds, clear, 1);
}

void CarOrder::OrderPizza() {
    indexOrder = engine::Random::Range(2, 5);
}

float CarOrder::TimeOnRoad(const std::shared_ptr<const platform::BezierPath>& road,
                           const engine::Vector3& at) {
    // The closest-point search is repeated only when the road or the position changes, so a car
    // standing in the queue reuses its last answer.
    if (road != askedRoad_ || !(at == askedAt_)) {
        askedRoad_ = road;
        askedAt_ = at;
        answer_ = road->GetClosestTimeOnPath(at);
    }
    return answer_;
}

void CarOrder::Update() {
    if (isWait) {
        // Time counts only while isWait is set; driving does not use up the customer's patience.
        t += engine::Time::deltaTime();
        if (t > timeToExit) {
            // Gives up: the window no longer sees it, and the queue moves on.
            isWait = false;
            Drive(true);
            if (engine::BoxCollider* box = Box()) box->enabled(false);
            LeaveQueue();
        }
    }
    if (pathFollower && pathFollower->path &&
        TimeOnRoad(pathFollower->path, transform().position()) >= kRecycleAt) {
        // Reset before going back to the pool, so the lane no longer lists or counts a car that is
        // out of use.
        ResetCar();
        ReturnToPool();
    }
}
