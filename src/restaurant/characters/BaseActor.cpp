#include "restaurant/characters/BaseActor.h"

#include <memory>

#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "framework/CounterHelper.h"
#include "framework/FsmState.h"
#include "restaurant/items/MaxUI.h"
#include "restaurant/items/ObjectSpawn.h"

void BaseActor::UpdateState(const std::string& state) {
    fsm.setState(state);
    STATE_PLAYER = state;
}

void BaseActor::DelayCatch(float time) {
    engine::Ref<BaseActor> self(this);
    if (CounterHelper* queue = CounterHelper::Instance())
        queue->QueueAction(
            time,
            [self] {
                if (self) self->canCatch = true;
            },
            1);
}

void BaseActor::CheckMax() {
    if (!(objHave > maxCollectObj) || !isDoneUI) return;
    isDoneUI = false;
    engine::Ref<BaseActor> self(this);
    if (CounterHelper* queue = CounterHelper::Instance())
        queue->QueueAction(
            kMaxMarkerPause,
            [self] {
                if (self) self->isDoneUI = true;
            },
            1);
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!pools || !maxUI) return;
    engine::Vector3 at = transform().position() + engine::vec3::up * kMaxMarkerHeight;
    if (MaxUI* marker = pools->Spawn(maxUI.get(), at)) marker->Spawn(marker->time);
}

void BaseActor::ShortFood() {
    auto setHeight = [](engine::Transform& t, float y) {
        engine::Vector3 p = t.localPosition();
        p.y = y;
        t.localPosition(p);
    };
    // Pizzas from the bottom, then cans above them; other kinds keep their place.
    float pizzas = 0.f;
    for (const auto& entry : carried.entries())
        if (entry.kind == ItemKind::Pizza && entry.item)
            setHeight(entry.item->transform(), kPizzaStep * pizzas++);
    const float base = kPizzaStep * static_cast<float>(carried.Count(ItemKind::Pizza));
    float cans = 0.f;
    for (const auto& entry : carried.entries())
        if (entry.kind == ItemKind::Can && entry.item)
            setHeight(entry.item->transform(), base + kCanStep * cans++);
}

void BaseActor::SetUpMachine() {
    fsm.init(kStateCount);
    auto step = [this](void (BaseActor::*op)()) {
        return [this, op](FsmSystem&) {
            (this->*op)();
            return FsmSystem::END;
        };
    };
    fsm.add(std::make_shared<FsmState>(IDLE_STATE, nullptr, step(&BaseActor::Idle)));
    fsm.add(std::make_shared<FsmState>(RUN_STATE, nullptr, [this](FsmSystem&) {
        UpdateMove(speed);
        return FsmSystem::END;
    }));
    fsm.add(std::make_shared<FsmState>(RUN_TO_CUSTOMER, nullptr, step(&BaseActor::MoveToCus)));
    fsm.add(std::make_shared<FsmState>(
        RUN_TO_KIT, [this](FsmSystem&) { RandomKit(); }, step(&BaseActor::MoveToKit)));
    fsm.add(std::make_shared<FsmState>(RUN_TO_GARBAGE, nullptr, step(&BaseActor::MoveToGarbage)));
    UpdateState(IDLE_STATE);
    fsm.execute();
}

void BaseActor::Start() {
    SetUpMachine();
}

void BaseActor::Update() {
    fsm.execute();
}
