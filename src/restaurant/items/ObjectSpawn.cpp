/*
 * Flies an item between holders with chained tweens. Hand-overs to a table, bin, station or
 * checkpoint lift it first; the lift's completion starts the move to the target, and that move's
 * completion does follow-up work such as returning to the pool. Objects a later step needs are
 * held as engine::Ref and checked again there, since they may be gone by then. Completions go
 * through ForThisUse and OnDisable kills the tweens on release, because a pooled item must not
 * carry an old flight into its next use.
 */
#include "restaurant/items/ObjectSpawn.h"

#include <utility>

#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Saturate.h"
#include "engine/Transform.h"
#include "platform/Tween.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/Player.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/PlaceToEat.h"

namespace {
constexpr float kDropRise = 0.75f;
constexpr float kDropStep = 0.075f;
constexpr float kBinRise = 0.5f;
constexpr float kBinStep = 0.125f;
constexpr float kSeatTime = 0.3f;
constexpr float kPileGap = 0.05f;
constexpr float kJumpHeightPerItem = 0.03f;
}  // namespace

int ObjectSpawn::level_price() {
    return Storage::LevelPrice();
}
void ObjectSpawn::level_price(int value) {
    Storage::LevelPrice(value);
}

// With a base of 10, level 1 gives 10 and level 3 gives 10 + (6 - 2) = 14.
int ObjectSpawn::UpgradePrice(int lv) const {
    return engine::SatAdd(indexMoney, engine::SatSub(engine::SatMul(2, lv), 2));
}

void ObjectSpawn::OnDisable() {
    // Only a hide of the item itself ends its use (a release); a hidden
    // parent leaves its flights running.
    if (gameObject().activeSelf()) return;
    platform::KillTweensOf(transform());
}

engine::Vector3 ObjectSpawn::Jitter() {
    float r1 = engine::Random::Range(-kJitter, kJitter);
    float r2 = engine::Random::Range(-kJitter, kJitter);
    return engine::vec3::right * r1 + engine::vec3::forward * r2;
}

// Inside this class the method name hides the global Feedback class, hence the leading colons in
// the calls.
void ObjectSpawn::Feedback(int vibrateMs, int sound) {
    ::Feedback::Vibrate(vibrateMs);
    ::Feedback::Sound(sound);
}

void ObjectSpawn::MoveToPlayerJump(BaseActor* baseActor) {
    if (!baseActor) return;
    engine::Vector3 jitter = Jitter();
    // The parent is set before the rotation and the jump, as both work in the space of the
    // carrier's back.
    if (baseActor->BackPosition) transform().SetParent(&baseActor->BackPosition->transform(), true);
    transform().localRotation(engine::IdentityRotation());
    // The height follows the carrier's own count: with objHave at 5 the item lands 0.15 up, plus
    // jitter along the ground plane.
    engine::Vector3 end =
        engine::vec3::up * (static_cast<float>(baseActor->objHave) * kJumpHeightPerItem) + jitter;
    engine::Ref<BaseActor> actor(baseActor);
    platform::DOLocalJump(&transform(), end, kJumpPower, 1, kJumpTime)
        .OnComplete(ForThisUse([actor] {
            if (actor) actor->ShortFood();
        }));
    if (dynamic_cast<Player*>(baseActor)) Feedback(25, 5);
}

void ObjectSpawn::MovetoPlace(PlaceToEat* place) {
    if (!place) return;
    // The seat gets its item at once, before the flight ends and even when it has no position to
    // fly to.
    place->obj = this;
    if (place->trans)
        platform::DOMove(&transform(), place->trans->transform().position(), kSeatTime);
    transform().localRotation(engine::IdentityRotation());
}

void ObjectSpawn::MoveToBuildCoin(CoinBuild* build, bool isPlayer) {
    if (!build) return;
    engine::Ref<CoinBuild> table(build);
    auto land = ForThisUse([this, table] {
        if (!table) return;
        // One pile per kind: 0 pizzas, 1 sandwiches, 2 cans.
        const std::size_t pile = static_cast<std::size_t>(kind);
        if (pile < table->posObj.size() && table->posObj[pile])
            transform().SetParent(&table->posObj[pile]->transform(), true);
        transform().localRotation(engine::IdentityRotation());
        engine::Vector3 jitter = Jitter();
        // Read after the lift, when the table has already filed this item, so the count includes
        // it. A third pizza with the default step ends at 3 x (0.1 + 0.05) = 0.45.
        const int n = table->stock.Count(kind);
        engine::Vector3 end =
            engine::vec3::up * (static_cast<float>(n) * (posToShort + kPileGap)) + jitter;
        platform::DOLocalMove(&transform(), end, kDropStep);
    });
    platform::DOMoveY(&transform(), kDropRise, kDropStep)
        .SetRelative()
        .SetEase(platform::Ease::Linear)
        .OnComplete(land);
    if (isPlayer) Feedback(25, 6);
}

void ObjectSpawn::MoveToGarbage(engine::Component* gar, bool isPlayer) {
    if (!gar) return;
    engine::Ref<engine::Component> bin(gar);
    auto toBin = ForThisUse([this, bin, isPlayer] {
        // The bin's position is read after the lift. If the bin is gone the item moves to where it
        // already is, so the chain still completes and returns it to the pool.
        engine::Vector3 target = bin ? bin->transform().position() : transform().position();
        platform::DOMove(&transform(), target, kBinStep).OnComplete(ForThisUse([this, isPlayer] {
            ReturnToPool();
            if (isPlayer) Feedback(25, 2);
        }));
    });
    platform::DOMoveY(&transform(), kBinRise, kBinStep)
        .SetRelative()
        .SetEase(platform::Ease::Linear)
        .OnComplete(toBin);
}

void ObjectSpawn::MoveToBuildUpgrade(PizzaChangeBuild* build, bool isPlayer) {
    if (!build) return;
    if (build->posPizzaNormal) transform().SetParent(&build->posPizzaNormal->transform(), true);
    engine::Ref<PizzaChangeBuild> station(build);
    auto onto = ForThisUse([this, station, isPlayer] {
        if (!station) return;
        // The item is not yet taken in, so the count is of those before it: with two on the stack
        // and a step of 0.1 it lands at 0.2.
        engine::Vector3 end =
            engine::vec3::up * (static_cast<float>(station->listPizza.Count()) * posToShort);
        platform::DOLocalMove(&transform(), end, kBinStep)
            .OnComplete(ForThisUse([this, station, isPlayer] {
                if (!station) return;
                station->TakeIn(this);
                if (isPlayer) Feedback(25, 2);
            }));
    });
    platform::DOMoveY(&transform(), kBinRise, kBinStep)
        .SetRelative()
        .SetEase(platform::Ease::Linear)
        .OnComplete(onto);
}

void ObjectSpawn::MoveToCheckPoint(engine::Transform* pizzaCollectPos) {
    // The point is kept as a reference to its game object, which can be checked after the lift; a
    // bare Transform pointer could not.
    engine::Ref<engine::GameObject> point(pizzaCollectPos ? &pizzaCollectPos->gameObject()
                                                          : nullptr);
    auto toPoint = ForThisUse([this, point] {
        engine::Vector3 target = point ? point->transform().position() : transform().position();
        platform::DOMove(&transform(), target, kBinStep).OnComplete(ForThisUse([this] {
            ReturnToPool();
            Feedback(25, 2);
        }));
    });
    platform::DOMoveY(&transform(), kBinRise, kBinStep)
        .SetRelative()
        .SetEase(platform::Ease::Linear)
        .OnComplete(toPoint);
}
