/*
 * Runs a carrier's five-state machine and lays out the stack it carries. Start fills the machine
 * with ActorState objects and requests the idle state; each Update then executes the machine, and
 * the current state calls one overridable operation on the actor. DelayCatch and CheckMax set
 * their flags back through delayed actions on CounterHelper, which hold a Ref to the actor and
 * test it before use.
 */
#include "restaurant/characters/BaseActor.h"

#include <memory>

#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "framework/CounterHelper.h"
#include "restaurant/items/MaxUI.h"
#include "restaurant/items/ObjectSpawn.h"

// Change state through here so that the machine and STATE_PLAYER agree: AnimCharacter picks its
// clip from the recorded name, not from the machine.
void BaseActor::UpdateState(const std::string& state) {
    fsm.setState(state);
    STATE_PLAYER = state;
}

// Only sets canCatch back to true; clearing it is the caller's part.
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
    // With maxCollectObj = 4, CanPickUp still accepts a fifth item at objHave = 4, and 5 > 4 is
    // the first count that shows the marker. isDoneUI turns away repeated calls during the pause.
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
    // Only the local y changes; x, z and the order of the entries stay as they are.
    auto setHeight = [](engine::Transform& t, float y) {
        engine::Vector3 p = t.localPosition();
        p.y = y;
        t.localPosition(p);
    };
    // Pizzas from the bottom, then cans above them; other kinds keep their place.
    float pizzas = 0.f;
    // The post-increment gives the first pizza height 0. Three pizzas sit at 0, 0.08 and 0.16; the
    // cans then start at 0.24, with the second at 0.44.
    for (const auto& entry : carried.entries())
        if (entry.kind == ItemKind::Pizza && entry.item)
            setHeight(entry.item->transform(), kPizzaStep * pizzas++);
    const float base = kPizzaStep * static_cast<float>(carried.Count(ItemKind::Pizza));
    float cans = 0.f;
    for (const auto& entry : carried.entries())
        if (entry.kind == ItemKind::Can && entry.item)
            setHeight(entry.item->transform(), base + kCanStep * cans++);
}

namespace {

// One of the carrier's states: its step calls the carrier's operation
// directly (every carrier steps its machine every frame).
class ActorState final : public IFsmState {
  public:
    enum class Op { Idle, Run, ToCustomer, ToKit, ToGarbage };
    ActorState(const std::string& name, BaseActor& actor, Op op)
        : name_(name), actor_(actor), op_(op) {}

    const std::string& name() const override { return name_; }
    void entry(FsmSystem&) override {
        // The kit choice is made once on entry, before MoveToKit begins its per-frame steps; the
        // other states need nothing on entry.
        if (op_ == Op::ToKit) actor_.RandomKit();
    }
    FsmSystem::ACTION execute(FsmSystem&) override {
        switch (op_) {
            case Op::Idle:
                actor_.Idle();
                break;
            case Op::Run:
                // Speed is read at each step, so a change to it takes effect at the next one.
                actor_.UpdateMove(actor_.speed);
                break;
            case Op::ToCustomer:
                actor_.MoveToCus();
                break;
            case Op::ToKit:
                actor_.MoveToKit();
                break;
            case Op::ToGarbage:
                actor_.MoveToGarbage();
                break;
        }
        return FsmSystem::END;
    }
    void exit(FsmSystem&) override {}

  private:
    std::string name_;
    // A plain reference is enough because the machine holding this state is itself a member of the
    // actor.
    BaseActor& actor_;
    Op op_;
};

}  // namespace

void BaseActor::SetUpMachine() {
    fsm.init(kStateCount);
    using Op = ActorState::Op;
    fsm.add(std::make_shared<ActorState>(IDLE_STATE, *this, Op::Idle));
    fsm.add(std::make_shared<ActorState>(RUN_STATE, *this, Op::Run));
    fsm.add(std::make_shared<ActorState>(RUN_TO_CUSTOMER, *this, Op::ToCustomer));
    fsm.add(std::make_shared<ActorState>(RUN_TO_KIT, *this, Op::ToKit));
    fsm.add(std::make_shared<ActorState>(RUN_TO_GARBAGE, *this, Op::ToGarbage));
    UpdateState(IDLE_STATE);
    // Steps once straight away, so idle is taken during Start instead of waiting for the first
    // Update.
    fsm.execute();
}

// The machine is set up here and not in a constructor, where the virtual operations would not yet
// reach a derived class.
void BaseActor::Start() {
    SetUpMachine();
}

// A derived class that overrides Update must call this or execute the machine itself, or its
// states stop stepping.
void BaseActor::Update() {
    fsm.execute();
}
