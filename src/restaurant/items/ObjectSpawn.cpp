#include "restaurant/items/ObjectSpawn.h"

#include <utility>

#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Saturate.h"
#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "platform/Tween.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/Player.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/PlaceToEat.h"
#include "services/ItemPrice.h"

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

int ObjectSpawn::UpgradePrice(int lv) const {
    return engine::SatAdd(indexMoney, engine::SatSub(engine::SatMul(2, lv), 2));
}

void ObjectSpawn::OnEnable() {
    if (editorPrice_ < 0) editorPrice_ = indexMoney;
    indexMoney = ItemPrice::BasePrice(editorPrice_);
}

void ObjectSpawn::OnDisable() {
    // Only a hide of the item itself ends its use (a release); a hidden
    // parent leaves its flights running.
    if (gameObject().activeSelf()) return;
    ++useGeneration_;
    platform::KillTweensOf(transform());
}

template <class F>
auto ObjectSpawn::Guarded(F step) {
    engine::Ref<ObjectSpawn> self(this);
    std::uint32_t generation = useGeneration_;
    return [self, generation, step = std::move(step)]() mutable {
        if (self && self->useGeneration_ == generation) step();
    };
}

engine::Vector3 ObjectSpawn::Jitter() {
    float r1 = engine::Random::Range(-kJitter, kJitter);
    float r2 = engine::Random::Range(-kJitter, kJitter);
    return engine::vec3::right * r1 + engine::vec3::forward * r2;
}

void ObjectSpawn::Feedback(int vibrateMs, int sound) {
    ::Feedback::Vibrate(vibrateMs);
    ::Feedback::Sound(sound);
}

void ObjectSpawn::ReleaseToPool() {
    if (AllPoolContainer* pools = AllPoolContainer::Instance())
        pools->Release(this);
    else
        gameObject().SetActive(false);
}

void ObjectSpawn::MoveToPlayerJump(BaseActor* baseActor) {
    if (!baseActor) return;
    engine::Vector3 jitter = Jitter();
    if (baseActor->BackPosition) transform().SetParent(&baseActor->BackPosition->transform(), true);
    transform().localRotation(engine::IdentityRotation());
    engine::Vector3 end =
        engine::vec3::up * (static_cast<float>(baseActor->objHave) * kJumpHeightPerItem) + jitter;
    engine::Ref<BaseActor> actor(baseActor);
    platform::DOLocalJump(&transform(), end, kJumpPower, 1, kJumpTime).OnComplete(Guarded([actor] {
        if (actor) actor->ShortFood();
    }));
    if (dynamic_cast<Player*>(baseActor)) Feedback(25, 5);
}

void ObjectSpawn::MovetoPlace(PlaceToEat* place) {
    if (!place) return;
    place->obj = this;
    if (place->trans)
        platform::DOMove(&transform(), place->trans->transform().position(), kSeatTime);
    transform().localRotation(engine::IdentityRotation());
}

void ObjectSpawn::MoveToBuildCoin(CoinBuild* build, int lv, bool isPlayer) {
    if (!build) return;
    if (auto* p = dynamic_cast<Pizza*>(this))
        build->pizza.emplace_back(p);
    else if (auto* s = dynamic_cast<Sandwich*>(this))
        build->sandwich.emplace_back(s);
    else if (auto* c = dynamic_cast<Can*>(this))
        build->cans.emplace_back(c);
    build->objectSpawns.emplace_back(this);
    build->valueObj += 1;
    // The order bubble is redrawn by the table's drop zone, which owns it.

    engine::Ref<CoinBuild> table(build);
    auto land = Guarded([this, table, lv] {
        if (!table) return;
        if (lv >= 0 && lv < static_cast<int>(table->posObj.size()) && table->posObj[lv])
            transform().SetParent(&table->posObj[lv]->transform(), true);
        transform().localRotation(engine::IdentityRotation());
        engine::Vector3 jitter = Jitter();
        std::size_t n = 0;
        if (dynamic_cast<Pizza*>(this))
            n = table->pizza.size();
        else if (dynamic_cast<Sandwich*>(this))
            n = table->sandwich.size();
        else if (dynamic_cast<Can*>(this))
            n = table->cans.size();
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
    auto toBin = Guarded([this, bin, isPlayer] {
        engine::Vector3 target = bin ? bin->transform().position() : transform().position();
        platform::DOMove(&transform(), target, kBinStep).OnComplete(Guarded([this, isPlayer] {
            ReleaseToPool();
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
    auto onto = Guarded([this, station, isPlayer] {
        if (!station) return;
        engine::Vector3 end =
            engine::vec3::up * (static_cast<float>(station->listPizza.size()) * posToShort);
        platform::DOLocalMove(&transform(), end, kBinStep)
            .OnComplete(Guarded([this, station, isPlayer] {
                if (!station) return;
                station->listPizza.emplace_back(this);
                // The station re-lays its input stack once its production exists.
                if (isPlayer) Feedback(25, 2);
            }));
    });
    platform::DOMoveY(&transform(), kBinRise, kBinStep)
        .SetRelative()
        .SetEase(platform::Ease::Linear)
        .OnComplete(onto);
}

void ObjectSpawn::MoveToCheckPoint(engine::Transform* pizzaCollectPos) {
    engine::Ref<engine::GameObject> point(pizzaCollectPos ? &pizzaCollectPos->gameObject()
                                                          : nullptr);
    auto toPoint = Guarded([this, point] {
        engine::Vector3 target = point ? point->transform().position() : transform().position();
        platform::DOMove(&transform(), target, kBinStep).OnComplete(Guarded([this] {
            ReleaseToPool();
            Feedback(25, 2);
        }));
    });
    platform::DOMoveY(&transform(), kBinRise, kBinStep)
        .SetRelative()
        .SetEase(platform::Ease::Linear)
        .OnComplete(toPoint);
}
