/*
 * Gates the lane on the stored car tutorial flag: until the tour has set it, Update spawns no
 * cars. After that Update counts down to the next car and, while isStop is set, halts cars that
 * come too close to the one ahead. The tour runs as a chain of callbacks: Tour moves the camera
 * out, the counter queue times the stay, and EndTour brings the camera back. A request made during
 * the camera's opening move is parked in waitingCamera_ and picked up by Update. touring_ stays
 * true from the request to the end of the chain, which keeps a second tour out.
 */
#include "restaurant/flow/TakeAwayManager.h"

#include <algorithm>

#include "data/Storage.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "framework/CounterHelper.h"
#include "platform/BezierPath.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/CarOrder.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"

bool TakeAwayManager::carTut() {
    return Storage::CarTutorial();
}
void TakeAwayManager::carTut(bool value) {
    Storage::CarTutorial(value);
}

// A negative t makes the first Update that may spawn do so without waiting out timeDelaySpawn. The
// cars themselves are not touched; the lane only lets go of its references to them.
void TakeAwayManager::ResetLane() {
    carOrders.clear();
    indexCarSpawm = 0;
    t = -0.1f;
}

void TakeAwayManager::Start() {
    ResetLane();
}

void TakeAwayManager::StartInGame() {
    ResetLane();
    isStop = false;
    if (waitingCamera_) {
        // A tour that never started: the next store start asks again.
        waitingCamera_ = {};
        // Left true, this would make TutorialCar refuse each later request. A tour whose camera is
        // already moving is not reset here; its own callbacks clear the flag.
        touring_ = false;
    }
    // Once the tour has been shown the road is there from the start of the store; before that,
    // Tour reveals it.
    if (pathModel && carTut()) pathModel->SetActive(true);
}

void TakeAwayManager::Update() {
    if (waitingCamera_ && waitingCamera_->openingDone()) {
        engine::Ref<CameraFollow> follow = waitingCamera_;
        // Emptied before Tour so the tour starts once. The way back is read now, after the opening
        // move, and not when the tour was asked for.
        waitingCamera_ = {};
        Tour(follow->gameObject(), follow->transform().position());
    }
    if (!carTut()) return;
    // The countdown also stands still while the lane is at maxCarSpawn, so a freed place continues
    // with the time that was left. With a delay of 6, a car spawns, t becomes 6 and the next one
    // comes on the first frame that finds t below 0.
    if (indexCarSpawm < maxCarSpawn) {
        if (t < 0.f) {
            SpawnCar();
            t = timeDelaySpawn;
        } else {
            t -= engine::Time::deltaTime();
        }
    }
    if (!isStop) return;
    // Written as k + 1 < size() because size() - 1 would wrap around on an empty queue. The list
    // is front first, so the car at k + 1 is the one to halt: a gap of 3.4 stops it, 3.5 does not.
    // Cars are only stopped here; DriveOn lets them go again.
    for (std::size_t k = 0; k + 1 < carOrders.size(); ++k) {
        CarOrder* front = carOrders[k].get();
        CarOrder* behind = carOrders[k + 1].get();
        if (!front || !behind) continue;
        if (engine::Distance(front->transform().position(), behind->transform().position()) <
            kQueueGap)
            behind->Drive(false);
    }
}

// The car receives this manager through AddCarToPath; SpawnCar itself neither adds to carOrders
// nor raises indexCarSpawm. Without a posStart the car appears at the manager's own position.
void TakeAwayManager::SpawnCar() {
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!pools || !carOrderPrefab) return;
    const engine::Vector3 at = posStart ? posStart->transform().position() : transform().position();
    CarOrder* car = pools->Spawn(carOrderPrefab.get(), at, engine::IdentityRotation());
    if (car) car->AddCarToPath(this);
}

void TakeAwayManager::DriveOn() {
    for (auto& car : carOrders)
        if (car) car->Drive(true);
}

// Compares addresses only and keeps the order of the remaining cars, which Update relies on to
// pair neighbours.
void TakeAwayManager::Remove(const CarOrder* car) {
    std::erase_if(carOrders, [car](const engine::Ref<CarOrder>& c) { return c.get() == car; });
}

void TakeAwayManager::TutorialCar(engine::Transform* camera) {
    if (!camera) return;
    const engine::Vector3 back = camera->position();
    // A second call while the tour runs would take the tour's own camera
    // position as the way back.
    if (carTut() || touring_) return;
    // Set before the opening check, so that a request still waiting for the camera also blocks a
    // second one.
    touring_ = true;
    engine::GameObject& cam = camera->gameObject();
    auto* follow = cam.GetComponent<CameraFollow>();
    if (follow && !follow->openingDone()) {
        // The camera's opening move would fight the tour's: the tour starts
        // when it is over.
        waitingCamera_ = follow;
        return;
    }
    Tour(cam, back);
}

// Takes the camera from its follow script and freezes the player; EndTour undoes both. `back` is
// where the camera returns to.
void TakeAwayManager::Tour(engine::GameObject& cam, const engine::Vector3& back) {
    engine::Transform* camera = &cam.transform();
    if (auto* follow = cam.GetComponent<CameraFollow>()) follow->DelayFollow = true;
    GameManager* gm = GameManager::Instance();
    if (Player* player = gm ? gm->player.get() : nullptr) player->FreezeSpeed();
    if (pathModel) {
        engine::Transform& road = pathModel->transform();
        // The drop is relative but the rise below ends at local height 0: a road resting at 0 goes
        // to -2 and comes back to 0. A model with another resting height would end up moved.
        road.localPosition(road.localPosition() - engine::vec3::up * kRoadDrop);
    }
    // The callbacks run seconds later, so they hold references they can test instead of raw
    // pointers.
    engine::Ref<TakeAwayManager> self(this);
    const engine::Vector3 target = gameObject().transform().parent()
                                       ? gameObject().transform().parent()->position() + kTourCamera
                                       : kTourCamera;
    engine::Ref<engine::GameObject> camObject(&cam);
    platform::DOMove(camera, target, kTourTime).OnComplete([self, camObject, back] {
        if (!self) return;
        if (engine::GameObject* road = self->pathModel.get()) {
            road->SetActive(true);
            platform::DOLocalMoveY(&road->transform(), 0.f, kRoadRise).OnComplete([] {
                // Stored only when the road has finished rising, so no car spawns on a road still
                // on its way up, and a tour cut short before this point is shown again.
                carTut(true);
            });
        }
        else {
            carTut(true);
        }
        // The stay counts from the camera's arrival. With no counter queue the camera turns back
        // at once.
        if (CounterHelper* queue = CounterHelper::Instance())
            queue->QueueAction(
                kTourStay, [self, camObject, back] {
                    if (self) self->EndTour(camObject, back);
                },
                1);
        else
            self->EndTour(camObject, back);
    });
}

void TakeAwayManager::EndTour(const engine::Ref<engine::GameObject>& camera,
                              const engine::Vector3& back) {
    engine::Ref<TakeAwayManager> self(this);
    // Shared by both ways out, so the player's speed and touring_ are restored even when the
    // camera is gone and there is no move to wait for.
    auto end = [self, camera] {
        if (camera)
            if (auto* follow = camera->GetComponent<CameraFollow>()) follow->DelayFollow = false;
        GameManager* gm = GameManager::Instance();
        if (Player* player = gm ? gm->player.get() : nullptr) player->RestoreSpeed();
        if (self) self->touring_ = false;
    };
    if (!camera) {
        end();
        return;
    }
    platform::DOMove(&camera->transform(), back, kTourTime).OnComplete(end);
}
