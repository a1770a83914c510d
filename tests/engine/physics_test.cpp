/*
 * Runs scenes of colliders and bodies through World::Step and checks which contacts the Physics
 * service holds and which trigger callbacks come out, in what order. Probe components write their
 * callbacks to a shared journal, which the fixture's Step clears first, so a test compares the
 * events of one step at a time. Scenes are changed between steps or from inside a callback, and
 * the effect is read from the events of that step or the next. The broad phase tests look at the
 * contact set itself and hold it against a direct overlap test of the shapes.
 */
#include "engine/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/ProcessState.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Euler;
using engine::GameObject;
using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::Physics;
using engine::Ref;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using engine::World;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Journal = std::vector<std::string>;

// Writes "<tag>:<event>(<other object>)" for every trigger callback.
class Probe : public engine::Component {
  public:
    // The probes of a scene share one journal, which is what makes the order of events across
    // objects visible. It is held by bare pointer and has to outlive the probes.
    Probe(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    // Run after the event has been written, so the entry is in the journal even when the hook
    // destroys or hides something. An empty hook is skipped.
    std::function<void(Collider&)> onEnter, onStay;
    // Time::deltaTime as read inside the stay callback, one entry for each call.
    std::vector<float> stayDeltas;

    void OnTriggerEnter(Collider& other) override {
        Write("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override {
        Write("stay", other);
        stayDeltas.push_back(engine::Time::deltaTime());
        if (onStay) onStay(other);
    }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

  private:
    // Takes the other object's name while the callback still has it at hand; the journal keeps
    // text and no pointers, so it can be compared after objects are gone.
    void Write(const char* what, Collider& other) {
        journal_->push_back(tag_ + ":" + what + "(" + other.gameObject().name() + ")");
    }
    Journal* journal_;
    std::string tag_;
};

class PhysicsTest : public ::testing::Test {
  protected:
    testing_support::ProcessState state_;

    // A trigger box without a body, reaching 1 m from pos at the default size. The probe is tagged
    // with the object's name, so the two sides of a contact read as Z:enter(V) and V:enter(Z).
    GameObject* Zone(const std::string& name, Vector3 pos, Vector3 size = Vector3(2.f)) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().position(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        go->AddComponent<Probe>(&journal, name);
        return go;
    }
    // The sphere is no trigger, so two visitors make no contact with each other. The position is
    // set in world space after the parent, so pos holds whatever the parent's own place is.
    GameObject* Visitor(const std::string& name, Vector3 pos, engine::Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        go->transform().position(pos);
        go->AddComponent<SphereCollider>()->radius = 0.5f;
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<Probe>(&journal, name);
        return go;
    }
    // Returns a copy of what this one step wrote. The default equals the fixed physics step, so
    // one call gives one round of events; a frame of 0.04 would give two.
    Journal Step(float dt = 0.02f) {
        journal.clear();
        world.Step(dt);
        return journal;
    }
    Physics& physics() { return world.Service<Physics>(); }

    Journal journal;  // outlives the world, whose teardown may still call probes
    World world;
};

// ---------------------------------------------------------------- drop and restore

enum class Drop {
    HideVisitor,
    HideZone,
    HideVisitorParent,
    DisableVisitorCollider,
    DisableZoneCollider
};

struct DropCase {
    const char* name;
    Drop drop;
};
// GoogleTest prints the parameter with this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const DropCase& c) {
    return os << c.name;
}

class DropTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = Zone("Z", {0, 0, 0});
        holder = world.CreateGameObject("VP");
        visitor = Visitor("V", {0, 0, 0}, &holder->transform());
    }
    // False hides or disables the part that the case names, true brings it back. Hiding the holder
    // leaves the visitor's own active flag alone, so that case shows that an ancestor's state
    // counts too.
    void Apply(bool on) {
        switch (GetParam().drop) {
            case Drop::HideVisitor:
                visitor->SetActive(on);
                break;
            case Drop::HideZone:
                zone->SetActive(on);
                break;
            case Drop::HideVisitorParent:
                holder->SetActive(on);
                break;
            case Drop::DisableVisitorCollider:
                visitor->GetComponent<Collider>()->enabled(on);
                break;
            case Drop::DisableZoneCollider:
                zone->GetComponent<Collider>()->enabled(on);
                break;
        }
    }
    GameObject* zone = nullptr;
    GameObject* holder = nullptr;
    GameObject* visitor = nullptr;
};

TEST_P(DropTest, DropSendsNoExitAndRestoreEntersAfresh) {
    // The first step of a contact gives enter and stay together. The zone was created before the
    // visitor, so its side is told first.
    const Journal entered{"Z:enter(V)", "V:enter(Z)", "Z:stay(V)", "V:stay(Z)"};
    const Journal stayed{"Z:stay(V)", "V:stay(Z)"};
    EXPECT_EQ(Step(), entered);
    EXPECT_EQ(Step(), stayed);

    Apply(false);
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_THAT(Step(), IsEmpty());
    Apply(true);
    EXPECT_EQ(Step(), entered);

    // Dropped and restored between two steps: still a new contact, never an exit.
    Apply(false);
    Apply(true);
    EXPECT_EQ(Step(), entered);

    // At 5 m the sphere is well clear of the zone's reach of 1 plus its own 0.5. Moving apart does
    // send exits, unlike a drop.
    visitor->transform().position({5, 0, 0});
    EXPECT_THAT(Step(), ElementsAre("Z:exit(V)", "V:exit(Z)"));
    EXPECT_THAT(Step(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, DropTest,
    ::testing::Values(DropCase{"HideVisitor", Drop::HideVisitor},
                      DropCase{"HideZone", Drop::HideZone},
                      DropCase{"HideVisitorParent", Drop::HideVisitorParent},
                      DropCase{"DisableVisitorCollider", Drop::DisableVisitorCollider},
                      DropCase{"DisableZoneCollider", Drop::DisableZoneCollider}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DestroyedVisitorLeavesWithoutExitOrCrash) {
    Zone("Z", {0, 0, 0});
    // A Ref turns false once its object is gone, which tells the object destroyed on the spot from
    // the one that waits for the end of a frame.
    Ref<GameObject> now(Visitor("Now", {0, 0, 0}));
    Ref<GameObject> later(Visitor("Later", {0.2f, 0, 0}));
    Step();
    // Two contacts, the zone with each visitor. The visitors overlap one another as well, but
    // neither is a trigger.
    ASSERT_EQ(physics().ContactCount(), 2u);

    world.DestroyImmediate(now.get());
    world.Destroy(later.get());  // goes at the end of the next frame
    EXPECT_FALSE(now);
    // Later is still there while this step's physics run, so it stays in contact once more. The
    // end of the frame removes it, and the next step reports nothing about it, not even an exit.
    EXPECT_THAT(Step(), ElementsAre("Z:stay(Later)", "Later:stay(Z)"));
    EXPECT_FALSE(later);
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_EQ(physics().ContactCount(), 0u);
}

// ---------------------------------------------------------------- mid-dispatch changes

enum class Act { Destroy, Hide, DisableCollider };

struct ActCase {
    const char* name;
    Act act;
};
std::ostream& operator<<(std::ostream& os, const ActCase& c) {
    return os << c.name;
}

class MidDispatchTest : public PhysicsTest, public ::testing::WithParamInterface<ActCase> {};

TEST_P(MidDispatchTest, CallbackDroppingTheOtherSkipsItsPendingEvents) {
    GameObject* zone = Zone("Z", {0, 0, 0});
    zone->AddComponent<Probe>(&journal, "Z+");  // hears after the one that acts
    Ref<GameObject> a(Visitor("A", {0, 0, 0}));
    Visitor("B", {0.3f, 0, 0});
    // Limits the act to A's first enter. Once A has been restored it enters again in the last
    // step, and without the flag the hook would drop it a second time.
    bool done = false;
    // GetComponent gives the first probe added, the one tagged Z, so the hook acts before Z+ has
    // had its turn.
    zone->GetComponent<Probe>()->onEnter = [&](Collider& other) {
        if (done || other.gameObject().name() != "A") return;
        done = true;
        switch (GetParam().act) {
            case Act::Destroy:
                // Ends the life of the object behind other, so the hook must not touch that
                // reference afterwards.
                world.DestroyImmediate(&other.gameObject());
                break;
            case Act::Hide:
                other.gameObject().SetActive(false);
                break;
            case Act::DisableCollider:
                other.enabled(false);
                break;
        }
    };
    // Z+'s and A's enters and every stay of (Z, A) were pending when A was dropped.
    EXPECT_THAT(Step(), ElementsAre("Z:enter(A)", "Z:enter(B)", "Z+:enter(B)", "B:enter(Z)",
                                    "Z:stay(B)", "Z+:stay(B)", "B:stay(Z)"));
    EXPECT_THAT(Step(), ElementsAre("Z:stay(B)", "Z+:stay(B)", "B:stay(Z)"));
    if (GetParam().act == Act::Destroy) {
        EXPECT_FALSE(a);
        // A destroyed object cannot come back; the entering afresh below is for the hidden and the
        // disabled case.
        return;
    }
    if (GetParam().act == Act::Hide) a->SetActive(true);
    if (GetParam().act == Act::DisableCollider) a->GetComponent<Collider>()->enabled(true);
    // A was created before B, so its stays come first again although its contact is now the newer
    // one.
    EXPECT_THAT(Step(),
                ElementsAre("Z:enter(A)", "Z+:enter(A)", "A:enter(Z)", "Z:stay(A)", "Z+:stay(A)",
                            "A:stay(Z)", "Z:stay(B)", "Z+:stay(B)", "B:stay(Z)"));
}

INSTANTIATE_TEST_SUITE_P(Physics, MidDispatchTest,
                         ::testing::Values(ActCase{"Destroy", Act::Destroy},
                                           ActCase{"Hide", Act::Hide},
                                           ActCase{"DisableCollider", Act::DisableCollider}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CallbackDestroyingItsOwnObjectStopsItsOtherReceivers) {
    GameObject* zone = Zone("Z", {0, 0, 0});
    zone->AddComponent<Probe>(&journal, "Z2");
    Visitor("V", {0, 0, 0});
    // Destroys the object whose callback is running. The enters of Z2 and V and all the stays were
    // still due, and the journal must show none of them.
    zone->GetComponent<Probe>()->onEnter = [&](Collider&) { world.DestroyImmediate(zone); };
    EXPECT_THAT(Step(), ElementsAre("Z:enter(V)"));
    EXPECT_THAT(Step(), IsEmpty());
}

// ---------------------------------------------------------------- order

// The same scene, with its components attached in different orders (so
// registration, memory and sweep orders all differ), gives the same events.
Journal RunOrderedScene(const std::vector<int>& attachOrder) {
    // Ahead of world as in the fixture, because the probes hold a pointer to it until the world is
    // torn down.
    Journal journal;
    World world;
    const char* names[] = {"A", "B", "C", "Z1", "Z2"};
    std::vector<GameObject*> objects;
    // The objects are created up front and in name order for each run, so their order by creation
    // stays the same; attachOrder changes the order of their components alone.
    for (const char* n : names) objects.push_back(world.CreateGameObject(n));
    const Vector3 start[] = {{0.4f, 0, 0}, {-0.4f, 0, 0}, {0, 0, 0.2f}, {0, 0, 0}, {0.1f, 0, 0}};
    const Vector3 speed[] = {{6, 0, 0}, {-3, 0, 0}, {0, 0, 4}, {0, 0, 0}, {0, 0, 0}};
    for (int i : attachOrder) {
        GameObject* go = objects[static_cast<std::size_t>(i)];
        go->transform().position(start[i]);
        // A, B and C are moving capsules and no triggers, so they make no contacts among
        // themselves. Z1 and Z2 are standing triggers, which pair with the capsules and with each
        // other.
        if (i < 3) {
            go->AddComponent<CapsuleCollider>()->radius = 0.3f;
            go->AddComponent<Rigidbody>()->velocity(speed[i]);
        } else if (i == 3) {
            auto* box = go->AddComponent<BoxCollider>();
            box->size = Vector3(2.f);
            box->isTrigger = true;
        } else {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->radius = 1.5f;
            sphere->isTrigger = true;
        }
        go->AddComponent<Probe>(&journal, names[i]);
    }
    // The 0.8 s are long enough for the capsules to leave both zones, so exits are compared too.
    // A, for one, goes from 0.4 to 5.2, while the zones reach no further than 1.6.
    for (int i = 0; i < 40; ++i) world.Step(0.02f);
    return journal;
}

TEST(PhysicsOrder, EventsFollowSortedPairsWhateverTheAttachOrder) {
    Log::SetEchoToStderr(false);
    Journal first = RunOrderedScene({0, 1, 2, 3, 4});
    EXPECT_EQ(RunOrderedScene({4, 3, 2, 1, 0}), first);
    EXPECT_EQ(RunOrderedScene({2, 4, 0, 3, 1}), first);

    // Enters come in sorted pair order, the lower object's components first.
    ASSERT_GE(first.size(), 14u);
    // Three capsules with two zones each make six pairs, and the two zones make a seventh. Told
    // from both sides, that gives the 14 enters of the first step.
    EXPECT_THAT(
        Journal(first.begin(), first.begin() + 14),
        ElementsAre("A:enter(Z1)", "Z1:enter(A)", "A:enter(Z2)", "Z2:enter(A)", "B:enter(Z1)",
                    "Z1:enter(B)", "B:enter(Z2)", "Z2:enter(B)", "C:enter(Z1)", "Z1:enter(C)",
                    "C:enter(Z2)", "Z2:enter(C)", "Z1:enter(Z2)", "Z2:enter(Z1)"));
}

TEST_F(PhysicsTest, ExitsComeBeforeEntersBeforeStays) {
    Zone("Z", {0, 0, 0});
    GameObject* leaving = Visitor("L", {0.9f, 0, 0});
    Visitor("S", {0, 0, 0});
    GameObject* arriving = Visitor("N", {0, 5, 0});
    Step();
    leaving->transform().position({9, 0, 0});
    arriving->transform().position({0, 0.5f, 0});
    // One step holds all three kinds: L leaves, N arrives and S remains. The exits of the whole
    // step go out first, then the enters, then a stay for each pair in contact, the new one
    // included.
    EXPECT_THAT(Step(), ElementsAre("Z:exit(L)", "L:exit(Z)", "Z:enter(N)", "N:enter(Z)",
                                    "Z:stay(S)", "S:stay(Z)", "Z:stay(N)", "N:stay(Z)"));
}

// ---------------------------------------------------------------- time

TEST_F(PhysicsTest, TimeScaleZeroStopsBodiesAndEvents) {
    Zone("Z", {0, 0, 0});
    GameObject* v = Visitor("V", {-3, 0, 0});
    v->GetComponent<Rigidbody>()->velocity({5, 0, 0});
    world.SetTimeScale(0.f);
    // With time running, 30 steps at 5 m/s would carry V the 3 m to the zone's centre and cause
    // events.
    for (int i = 0; i < 30; ++i) EXPECT_THAT(Step(), IsEmpty());
    EXPECT_EQ(v->transform().position(), Vector3(-3, 0, 0));

    world.SetTimeScale(1.f);
    Journal all;
    for (int i = 0; i < 30; ++i) {
        // Step clears the journal on each call, so the events of the 30 steps are gathered here.
        Journal step = Step();
        all.insert(all.end(), step.begin(), step.end());
    }
    // Thirty steps make 0.6 s and 3 m, which puts V at the zone's centre. The frozen steps before
    // are not made up for.
    EXPECT_NEAR(v->transform().position().x, -3.f + 5.f * 0.6f, 1e-4f);
    EXPECT_THAT(all, testing::Contains("Z:enter(V)"));
}

TEST_F(PhysicsTest, StayRunsOncePerPhysicsStepWithTheStepAsDeltaTime) {
    GameObject* zone = Zone("Z", {0, 0, 0});
    Visitor("V", {0, 0, 0});
    world.Step(0.04f);  // two fixed steps in one frame
    // Inside the callback deltaTime is the physics step of 0.02, not the frame's 0.04, and the
    // callback runs once for each of the two steps.
    EXPECT_THAT(zone->GetComponent<Probe>()->stayDeltas, ElementsAre(0.02f, 0.02f));
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsTest, VelocityIntegratesOverSteps) {
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().localScale(Vector3(2.f));
    parent->transform().position({1, 1, 1});
    GameObject* moving = world.CreateGameObject("moving", &parent->transform());
    // Sets the world position after parenting, which cancels the parent's offset. The end point
    // after one second then equals the velocity, and a motion applied in local space would come
    // out doubled by the parent's scale.
    moving->transform().position({0, 0, 0});
    auto* body = moving->AddComponent<Rigidbody>();
    // A kinematic body still moves by the velocity set on it.
    body->isKinematic = true;
    body->velocity({1, 2, -3});

    GameObject* flat = world.CreateGameObject("flat");
    auto* flatBody = flat->AddComponent<Rigidbody>();
    // Frozen before the velocity is set: the y part of 2 must be missing both from the motion and
    // from the velocity read back.
    flatBody->freezePositionY = true;
    flatBody->velocity({1, 2, 0});

    GameObject* off = world.CreateGameObject("off");
    auto* offBody = off->AddComponent<Rigidbody>();
    offBody->velocity({1, 0, 0});
    offBody->enabled(false);

    for (int i = 0; i < 50; ++i) world.Step(0.02f);  // one second
    Vector3 p = moving->transform().position();
    EXPECT_NEAR(p.x, 1.f, 1e-4f);  // world motion, not scaled by the parent
    EXPECT_NEAR(p.y, 2.f, 1e-4f);
    EXPECT_NEAR(p.z, -3.f, 1e-4f);
    EXPECT_NEAR(flat->transform().position().x, 1.f, 1e-4f);
    EXPECT_EQ(flat->transform().position().y, 0.f);
    EXPECT_EQ(flatBody->velocity().y, 0.f);
    EXPECT_EQ(off->transform().position(), Vector3(0.f));
}

// ---------------------------------------------------------------- receivers and pairs

TEST_F(PhysicsTest, EventsReachLiveComponentsOfTheCollidersOwnObjectOnly) {
    Zone("Z", {0, 0, 0});
    GameObject* holder = world.CreateGameObject("H");
    // The body sits on the parent and the collider on the child. Events go to the object that
    // carries the collider, so H's probe hears nothing, and C2 is passed over because it is
    // disabled.
    holder->AddComponent<Rigidbody>();
    holder->AddComponent<Probe>(&journal, "H");
    GameObject* child = world.CreateGameObject("C", &holder->transform());
    child->AddComponent<SphereCollider>();
    child->AddComponent<Probe>(&journal, "C1");
    child->AddComponent<Probe>(&journal, "C2")->enabled(false);
    EXPECT_THAT(Step(), ElementsAre("Z:enter(C)", "C1:enter(Z)", "Z:stay(C)", "C1:stay(Z)"));
}

TEST_F(PhysicsTest, ThrowingReceiverIsLoggedAndOthersStillHear) {
    struct Thrower : engine::Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    GameObject* zone = world.CreateGameObject("Z");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    // Added before the probe, so the exception comes first and the probe's enter shows that the
    // dispatch went on after it.
    zone->AddComponent<Thrower>();
    zone->AddComponent<Probe>(&journal, "Z");
    Visitor("V", {0, 0, 0});
    LogCapture log;
    EXPECT_THAT(Step(), ElementsAre("Z:enter(V)", "V:enter(Z)", "Z:stay(V)", "V:stay(Z)"));
    EXPECT_EQ(log.Count(LogLevel::Error, "OnTriggerEnter"), 1u);
}

// The contact rule as a table: at least one of the two colliders is a trigger, and they sit on
// different objects.
struct PairCase {
    const char* name;
    bool aTrigger, bTrigger, sameObject, expectContact;
};
std::ostream& operator<<(std::ostream& os, const PairCase& c) {
    return os << c.name;
}

class PairRuleTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRuleTest, OnlyTriggerPairsOnDifferentObjectsCount) {
    const PairCase& p = GetParam();
    GameObject* a = world.CreateGameObject("a");
    // The colliders lie at the same place in each row, so the shapes overlap and the flags and the
    // owner alone decide.
    GameObject* b = p.sameObject ? a : world.CreateGameObject("b");
    auto* ca = a->AddComponent<BoxCollider>();
    auto* cb = b->AddComponent<SphereCollider>();
    ca->isTrigger = p.aTrigger;
    cb->isTrigger = p.bTrigger;
    world.Step(0.02f);
    EXPECT_EQ(physics().InContact(*ca, *cb), p.expectContact);
    EXPECT_EQ(physics().ContactCount(), p.expectContact ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, PairRuleTest,
                         ::testing::Values(PairCase{"TriggerAndBody", true, false, false, true},
                                           PairCase{"BodyAndTrigger", false, true, false, true},
                                           PairCase{"TwoTriggers", true, true, false, true},
                                           PairCase{"TwoBodies", false, false, false, false},
                                           PairCase{"SameObject", true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- shapes

enum class Kind { Box, Sphere, Capsule };

struct ShapeCase {
    const char* name;
    Kind aKind;
    // The scale goes to shape a; b keeps 1. A box scales by axis, so 4 in x gives a half width of
    // 2, and the other box's 0.5 takes that past 2.4. A sphere takes its largest axis: a y scale
    // of 3 makes the radius 1.5, which with the other's 0.5 reaches past 1.9.
    Vector3 aPos, aScale;
    Kind bKind;
    Vector3 bPos;
    // Touching counts as overlap: unit boxes with centres 1 apart share a face and pair, at 1.01
    // they do not.
    bool overlap;
};
std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
    return os << c.name;
}

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {
  protected:
    // Box 1x1x1, sphere radius 0.5, capsule radius 0.5 and height 2.
    Collider* Make(Kind kind, Vector3 pos, Vector3 scale, bool trigger) {
        GameObject* go = world.CreateGameObject("s");
        go->transform().position(pos);
        go->transform().localScale(scale);
        Collider* c = nullptr;
        switch (kind) {
            case Kind::Box:
                c = go->AddComponent<BoxCollider>();
                break;
            case Kind::Sphere:
                c = go->AddComponent<SphereCollider>();
                break;
            case Kind::Capsule:
                c = go->AddComponent<CapsuleCollider>();
                break;
        }
        c->isTrigger = trigger;
        return c;
    }
};

TEST_P(ShapeTest, OverlapMatchesTheGeometry) {
    const ShapeCase& s = GetParam();
    // One side has to be a trigger, or the step would record no contact however the shapes lie.
    Collider* a = Make(s.aKind, s.aPos, s.aScale, true);
    Collider* b = Make(s.bKind, s.bPos, Vector3(1.f), false);
    world.Step(0.02f);
    // Asked once through the contacts of the step and once of the shapes alone, so a failure tells
    // a pair that was not found from a different answer of the geometry.
    EXPECT_EQ(physics().InContact(*a, *b), s.overlap);
    EXPECT_EQ(engine::ShapesOverlap(a->worldShape(), b->worldShape()), s.overlap);
}

const Vector3 kOne{1.f};

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeTest,
    ::testing::Values(
        ShapeCase{"BoxesTouching", Kind::Box, {0, 0, 0}, kOne, Kind::Box, {1, 0, 0}, true},
        ShapeCase{"BoxesApart", Kind::Box, {0, 0, 0}, kOne, Kind::Box, {1.01f, 0, 0}, false},
        ShapeCase{"BoxScaled", Kind::Box, {0, 0, 0}, {4, 1, 1}, Kind::Box, {2.4f, 0, 0}, true},
        // Inside the box's bounds corner region but not touching the box itself.
        ShapeCase{
            "SphereOffBoxCorner", Kind::Box, {0, 0, 0}, kOne, Kind::Sphere, {0.9f, 0.9f, 0}, false},
        ShapeCase{"SphereOnBoxFace", Kind::Box, {0, 0, 0}, kOne, Kind::Sphere, {0.95f, 0, 0}, true},
        ShapeCase{
            "SpheresApart", Kind::Sphere, {0, 0, 0}, kOne, Kind::Sphere, {0.7f, 0.75f, 0}, false},
        ShapeCase{"SphereScaledByLargestAxis",
                  Kind::Sphere,
                  {0, 0, 0},
                  {1, 3, 1},
                  Kind::Sphere,
                  {1.9f, 0, 0},
                  true},
        ShapeCase{"SphereBesideCapsuleTop",
                  Kind::Capsule,
                  {0, 0, 0},
                  kOne,
                  Kind::Sphere,
                  {0.95f, 0.45f, 0},
                  true},
        ShapeCase{"SphereOffCapsuleCap",
                  Kind::Capsule,
                  {0, 0, 0},
                  kOne,
                  Kind::Sphere,
                  {0.75f, 1.2f, 0},
                  false},
        ShapeCase{"SphereOnCapsuleCap",
                  Kind::Capsule,
                  {0, 0, 0},
                  kOne,
                  Kind::Sphere,
                  {0, 1.45f, 0},
                  true},
        ShapeCase{"CapsuleTallByScale",
                  Kind::Capsule,
                  {0, 0, 0},
                  {1, 2, 1},
                  Kind::Sphere,
                  {0, 2.45f, 0},
                  true},
        ShapeCase{
            "CapsulesStacked", Kind::Capsule, {0, 0, 0}, kOne, Kind::Capsule, {0, 2.f, 0}, true},
        ShapeCase{"CapsulesStackedApart",
                  Kind::Capsule,
                  {0, 0, 0},
                  kOne,
                  Kind::Capsule,
                  {0.8f, 2.2f, 0},
                  false},
        ShapeCase{
            "CapsuleBesideBox", Kind::Box, {0, 0, 0}, kOne, Kind::Capsule, {0.95f, 1.2f, 0}, true},
        ShapeCase{"CapsuleOffBoxEdge",
                  Kind::Box,
                  {0, 0, 0},
                  kOne,
                  Kind::Capsule,
                  {0.9f, 0, 0.9f},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CenterOffsetFollowsTheTransform) {
    GameObject* go = world.CreateGameObject("z");
    go->transform().position({10, 0, 0});
    go->transform().localScale(Vector3(2.f));
    go->transform().eulerAngles({0, 90, 0});
    auto* box = go->AddComponent<BoxCollider>();
    // The offset of 1 is scaled to 2 and then turned by 90 degrees about y, which takes +x to -z.
    // The centre therefore moves to z = -2 while x stays at the object's 10.
    box->center = {1, 0, 0};
    engine::Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 10.f, 1e-4f);
    EXPECT_NEAR(b.center.z, -2.f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1.f, 1e-4f);  // axis-aligned: rotation ignored
}

// ---------------------------------------------------------------- broad phase

// Tests every pair directly: the contacts must be exactly the overlapping
// ones. Returns how many there are.
std::size_t ExpectContactsOfEveryPair(const Physics& physics, const std::vector<Collider*>& all,
                                      int step) {
    std::size_t expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            Collider& a = *all[i];
            Collider& b = *all[j];
            // Does not ask whether both colliders share an object or whether an object is hidden.
            // The callers put one collider on each object and hide none, so the question does not
            // arise.
            bool want = a.enabled() && b.enabled() && (a.isTrigger || b.isTrigger) &&
                        engine::ShapesOverlap(a.worldShape(), b.worldShape());
            expected += want;
            if (physics.InContact(a, b) != want) {
                ADD_FAILURE() << "step " << step << " pair " << i << "," << j << " should "
                              << (want ? "" : "not ") << "be in contact";
                // One wrong pair is enough; going on could report thousands of them for a single
                // cause.
                return expected;
            }
        }
    // The loop has checked the listed pairs one by one. The count also rules out a contact held
    // twice or one with a collider outside the list.
    EXPECT_EQ(physics.ContactCount(), expected) << "step " << step;
    return expected;
}

// Many moving colliders with some toggled every step: the contact set must be
// exactly what testing every pair gives.
TEST_F(PhysicsTest, BroadPhaseFindsExactlyTheOverlappingPairs) {
    // The fixed seed makes a failing run repeat with the same standard library.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-5.f, 5.f), vel(-4.f, 4.f), size(0.2f, 1.2f);
    std::vector<Collider*> all;
    for (int i = 0; i < 120; ++i) {
        GameObject* go = world.CreateGameObject("c");
        // Height is squeezed to a fifth, so the colliders crowd into a flat slab and overlap
        // often.
        go->transform().position({pos(rng), pos(rng) * 0.2f, pos(rng)});
        Collider* c = nullptr;
        switch (i % 3) {
            case 0:
                c = go->AddComponent<BoxCollider>();
                static_cast<BoxCollider*>(c)->size = Vector3(size(rng));
                break;
            case 1:
                c = go->AddComponent<SphereCollider>();
                static_cast<SphereCollider*>(c)->radius = size(rng) * 0.5f;
                break;
            default:
                c = go->AddComponent<CapsuleCollider>();
                static_cast<CapsuleCollider*>(c)->radius = size(rng) * 0.4f;
                break;
        }
        // Parity runs across the three shapes picked by i % 3, so each shape occurs both as a
        // trigger and as a plain collider.
        c->isTrigger = i % 2 == 0;
        go->AddComponent<Rigidbody>()->velocity({vel(rng), 0, vel(rng)});
        all.push_back(c);
    }
    std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
    for (int step = 0; step < 40; ++step) {
        // Toggled colliders come back as new ones; the steps between only move.
        for (int k = 0; k < (step % 4 == 0 ? 3 : 0); ++k) {
            // A round may draw the same collider twice, which switches it back with no step
            // between; the comparison has to hold for that as well.
            Collider* c = all[pick(rng)];
            c->enabled(!c->enabled());
        }
        world.Step(0.02f);
        // A scene without contacts would pass the comparison and show nothing, so at least one is
        // asked for.
        EXPECT_GT(ExpectContactsOfEveryPair(physics(), all, step), 0u);
    }
}

// A wide floor: colliders across many grid cells and both signs of x and z,
// a few floor-sized triggers, children of moving holders, and measures and
// kinds changed between steps. The contacts must match testing every pair.
TEST_F(PhysicsTest, BroadPhaseMatchesEveryPairOnAWideChangingFloor) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-30.f, 30.f), vel(-6.f, 6.f), size(0.3f, 5.f);
    std::vector<Collider*> all;
    std::vector<BoxCollider*> boxes;
    std::vector<GameObject*> holders;
    for (int i = 0; i < 8; ++i) {
        GameObject* h = world.CreateGameObject("holder");
        h->transform().position({pos(rng), 0, pos(rng)});
        h->AddComponent<Rigidbody>()->velocity({vel(rng), 0, vel(rng)});
        holders.push_back(h);
    }
    for (int i = 0; i < 160; ++i) {
        // Every fifth collider hangs under a moving holder and gets no body of its own, so its
        // shape moves through the parent's transform alone.
        engine::Transform* parent =
            i % 5 == 0 ? &holders[i % holders.size()]->transform() : nullptr;
        GameObject* go = world.CreateGameObject("c", parent);
        go->transform().position({pos(rng), pos(rng) * 0.05f, pos(rng)});
        Collider* c = nullptr;
        if (i % 2 == 0) {
            auto* box = go->AddComponent<BoxCollider>();
            // Indices 0, 40, 80 and 120 start out 60 by 45 m, spanning a large part of the floor.
            // Boxes picked at random below are given smaller sizes as the steps go on.
            box->size = i % 40 == 0 ? Vector3(60.f, 1.f, 45.f) : Vector3(size(rng), 1.f, size(rng));
            boxes.push_back(box);
            c = box;
        } else {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->radius = size(rng) * 0.2f;
            c = capsule;
        }
        c->isTrigger = i % 3 != 0;
        // The index test picks capsules, so boxes without a holder stand still. The scene thus
        // mixes colliders that move, are carried and stay put.
        if (!parent && i % 4 == 1) go->AddComponent<Rigidbody>()->velocity({vel(rng), 0, vel(rng)});
        all.push_back(c);
    }
    std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1),
        pickBox(0, boxes.size() - 1);
    for (int step = 0; step < 60; ++step) {
        // Changes what a kept shape or pairing depends on: the enabled state, the trigger flag, a
        // size and a centre. In the two steps that follow, motion alone alters the scene.
        if (step % 3 == 0) {
            Collider* c = all[pick(rng)];
            c->enabled(!c->enabled());
            all[pick(rng)]->isTrigger ^= true;
            boxes[pickBox(rng)]->size = Vector3(size(rng), 1.f, size(rng));
            boxes[pickBox(rng)]->center = {size(rng) - 2.5f, 0, 0};
        }
        // The children of holder 0 have indices divisible by both 5 and 8, which are 0, 40, 80 and
        // 120, the boxes that began floor-sized. Their shapes grow and shift with no call on them.
        if (step == 30) holders[0]->transform().localScale(Vector3(3.f));
        world.Step(0.02f);
        ExpectContactsOfEveryPair(physics(), all, step);
    }
}

// Two boxes whose faces touch on x = border, the zone moving in step by step
// from the far side: touching counts wherever the border falls, on a cell
// edge or not, either sign, and far out where floats no longer hold fractions.
struct BorderCase {
    const char* name;
    float border;
};
std::ostream& operator<<(std::ostream& os, const BorderCase& c) {
    return os << c.name;
}

class CellBorderTest : public PhysicsTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(CellBorderTest, BoxesTouchingOnTheBorderPair) {
    const float x = GetParam().border;
    // Far out, whole metres are not all there: work in steps floats hold.
    const float u = std::fabs(x) > 1e6f ? 8.f : 1.f;
    // At 33554432, which is 2 to the 25th, neighbouring floats lie 4 apart going outwards, so a
    // gap of a millimetre would round away. A gap of 4 and sizes built from 8 are held exactly.
    const float gap = std::fabs(x) > 1e6f ? 4.f : 1e-3f;
    // The wall's face lies on the border. The zone's near face starts 9 u beyond it, then moves
    // onto the border, and at last stands off by the gap.
    GameObject* zone = Zone("Z", {x + 10.f * u, 0, 0}, Vector3(2.f * u));
    GameObject* wall = world.CreateGameObject("W");
    wall->transform().position({x - u, 0, 0});
    auto* box = wall->AddComponent<BoxCollider>();
    box->size = Vector3(2.f * u);
    const Collider& z = *zone->GetComponent<BoxCollider>();
    Step();
    EXPECT_FALSE(physics().InContact(z, *box));
    zone->transform().position({x + u, 0, 0});
    Step();
    EXPECT_TRUE(physics().InContact(z, *box));
    zone->transform().position({x + u + gap, 0, 0});
    Step();
    EXPECT_FALSE(physics().InContact(z, *box));
}

INSTANTIATE_TEST_SUITE_P(Physics, CellBorderTest,
                         ::testing::Values(BorderCase{"Zero", 0.f}, BorderCase{"CellEdge", 4.f},
                                           BorderCase{"NegativeCellEdge", -4.f},
                                           BorderCase{"NegativeInsideACell", -5.5f},
                                           BorderCase{"JustBelowAnEdge", -3.9999f},
                                           BorderCase{"FarOut", 33554432.f},
                                           BorderCase{"FarOutNegative", -33554432.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A box creeping over a cell edge a few centimetres a step towards a zone
// that lies wholly beyond the edge: a mover that stays in its cells keeps
// them, so the step it leaves them must be seen or the pair is never met.
struct CreepCase {
    const char* name;
    float edge;
    float dir;  // +1 or -1 along the axis
    bool alongZ;
};
std::ostream& operator<<(std::ostream& os, const CreepCase& c) {
    return os << c.name;
}

class CellCreepTest : public PhysicsTest, public ::testing::WithParamInterface<CreepCase> {};

TEST_P(CellCreepTest, PairStartsTheStepTheFacesTouch) {
    const CreepCase& p = GetParam();
    const Vector3 axis = p.alongZ ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
    // Both boxes share this sideways offset, so the approach along the axis alone decides when
    // they touch.
    const Vector3 across = p.alongZ ? Vector3(1.5f, 0, 0) : Vector3(0, 0, -2.5f);
    // The zone's near face sits on the edge going up, just short of it going down.
    const float nearFace = p.dir > 0 ? p.edge : p.edge - 0.01f;
    GameObject* zone = Zone("Z", axis * (nearFace + p.dir * 0.5f) + across, Vector3(1.f));
    GameObject* mover = world.CreateGameObject("M");
    auto* box = mover->AddComponent<BoxCollider>();
    box->size = Vector3(0.5f);
    const Collider& z = *zone->GetComponent<BoxCollider>();
    bool met = false;
    for (int k = 0; k <= 30; ++k) {
        // Where the mover's front face stands: 0.6 short of the edge at first and 0.04 further
        // with each step. Going up over 0 it is at -0.6 for k = 0, at about 0 for k = 15 and 0.6
        // past the edge for k = 30.
        const float lead = p.edge - p.dir * 0.6f + p.dir * 0.04f * static_cast<float>(k);
        // Steps back by half the mover's size of 0.5, from its front face to its centre.
        mover->transform().position(axis * (lead - p.dir * 0.25f) + across);
        Step();
        // Asks the shapes themselves instead of naming a step, since around k = 15 rounding can
        // decide whether the faces quite meet.
        const bool want = engine::ShapesOverlap(box->worldShape(), z.worldShape());
        ASSERT_EQ(physics().InContact(z, *box), want) << "step " << k;
        met |= want;
    }
    // If the faces did not meet in any step, the comparisons above would all hold at false and
    // prove nothing.
    EXPECT_TRUE(met);
}

INSTANTIATE_TEST_SUITE_P(Physics, CellCreepTest,
                         ::testing::Values(CreepCase{"UpOverZero", 0.f, 1.f, false},
                                           CreepCase{"DownOverZero", 0.f, -1.f, false},
                                           CreepCase{"UpOverAnEdge", 8.f, 1.f, false},
                                           CreepCase{"DownOverANegativeEdge", -4.f, -1.f, false},
                                           CreepCase{"UpOverAnEdgeInZ", 4.f, 1.f, true},
                                           CreepCase{"DownOverZeroInZ", 0.f, -1.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- cached shapes

// Zone Z at the origin; visitor V, a sphere without a body, three metres off
// in z under holder H under G. Each change below puts V into Z without
// touching V's own transform (or touches only the collider's measures).
struct Fixture {
    GameObject *g, *h, *v, *z;
    BoxCollider* zoneBox;
    SphereCollider* sphere;
};

struct ReachCase {
    const char* name;
    // A row without a setup passes nullptr, which makes an empty function; the test checks for
    // that before the call. The change has no such check and must be given.
    std::function<void(World&, Fixture&)> setup, change;
};
std::ostream& operator<<(std::ostream& os, const ReachCase& c) {
    return os << c.name;
}

class ShapeCacheTest : public PhysicsTest, public ::testing::WithParamInterface<ReachCase> {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        f.z = world.CreateGameObject("Z");
        f.zoneBox = f.z->AddComponent<BoxCollider>();
        f.zoneBox->size = Vector3(2.f);
        f.zoneBox->isTrigger = true;
        f.z->AddComponent<Probe>(&journal, "Z");
        f.g = world.CreateGameObject("G");
        f.h = world.CreateGameObject("H", &f.g->transform());
        f.v = world.CreateGameObject("V", &f.h->transform());
        // The zone reaches to 1 and the sphere from 2.5 onwards, so 1.5 m of air lie between them
        // until a change closes the gap.
        f.v->transform().localPosition({0, 0, 3});
        f.sphere = f.v->AddComponent<SphereCollider>();
        f.v->AddComponent<Probe>(&journal, "V");
    }
    // Value-initialised, so the pointers are null until SetUp fills them in.
    Fixture f{};
};

TEST_P(ShapeCacheTest, AChangeReachesTheShapeInTheNextStep) {
    if (GetParam().setup) GetParam().setup(world, f);
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_THAT(Step(), IsEmpty());  // the shapes are built and cached by now
    GetParam().change(world, f);
    EXPECT_THAT(Step(), ElementsAre("Z:enter(V)", "V:enter(Z)", "Z:stay(V)", "V:stay(Z)"));
}

// The rows close the gap by different routes. Scaling G to a quarter brings V from z = 3 to 0.75.
// A zone of size 8 reaches to 4, and one with its centre at 2.5 covers 1.5 to 3.5. A visitor of
// radius 2.5 reaches back to 0.5, inside the zone's 1.
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeCacheTest,
    ::testing::Values(
        ReachCase{"MoveParent", nullptr,
                  [](World&, Fixture& f) {
                      f.h->transform().position({0, 0, -3});
                  }},
        ReachCase{"MoveGrandparent", nullptr,
                  [](World&, Fixture& f) {
                      f.g->transform().localPosition({0, 0, -3});
                  }},
        ReachCase{"RotateParent",
                  [](World&, Fixture& f) {
                      // Puts V at (3, 0, 3), out of reach. The turn of -90 degrees about y then
                      // swings its offset from +z to -x, and V lands on the origin.
                      f.h->transform().position({3, 0, 0});
                  },
                  [](World&, Fixture& f) { f.h->transform().rotation(Euler(0, -90, 0)); }},
        ReachCase{"ScaleGrandparent", nullptr,
                  [](World&, Fixture& f) { f.g->transform().localScale(Vector3(0.25f)); }},
        ReachCase{"ReparentVisitor", nullptr,
                  [](World& w, Fixture& f) {
                      GameObject* other = w.CreateGameObject("W");
                      other->transform().position({0, 0, -3});
                      // With false V keeps its local offset of 3, so under W at z = -3 it comes to
                      // the origin. Keeping its world position would leave it out of the zone.
                      f.v->transform().SetParent(&other->transform(), false);
                  }},
        ReachCase{"GrowZone", nullptr, [](World&, Fixture& f) { f.zoneBox->size = Vector3(8.f); }},
        ReachCase{"ShiftZoneCenter", nullptr,
                  [](World&, Fixture& f) {
                      f.zoneBox->center = {0, 0, 2.5f};
                  }},
        ReachCase{"GrowVisitor", nullptr, [](World&, Fixture& f) { f.sphere->radius = 2.5f; }},
        ReachCase{"ZoneBecomesTrigger",
                  [](World&, Fixture& f) {
                      // The shapes overlap from the start in this row and just the flag is
                      // missing, so the two quiet steps come from the trigger rule and not from
                      // distance.
                      f.zoneBox->isTrigger = false;
                      f.h->transform().position({0, 0, -3});
                  },
                  [](World&, Fixture& f) { f.zoneBox->isTrigger = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Parked next to each other, then one collider switched off and on again
// with nothing moved: the contact comes back as a fresh enter.
TEST_F(PhysicsTest, StaticColliderReenabledEntersAgain) {
    GameObject* zone = Zone("Z", {0, 0, 0});
    GameObject* stand = world.CreateGameObject("S");
    // Neither object has a body and nothing moves, so the switching off and on is all that can
    // bring the pair up again.
    stand->AddComponent<SphereCollider>();
    stand->AddComponent<Probe>(&journal, "S");
    Step();
    EXPECT_THAT(Step(), ElementsAre("Z:stay(S)", "S:stay(Z)"));
    zone->GetComponent<Collider>()->enabled(false);
    EXPECT_THAT(Step(), IsEmpty());
    zone->GetComponent<Collider>()->enabled(true);
    EXPECT_THAT(Step(), ElementsAre("Z:enter(S)", "S:enter(Z)", "Z:stay(S)", "S:stay(Z)"));
}

// ---------------------------------------------------------------- receivers

struct ReceiverCase {
    const char* name;
    // Takes the base fixture because ReceiverTest is declared further down. A row that needs the
    // journal casts back, which holds because the test passes itself.
    std::function<void(PhysicsTest&, GameObject& zone)> act;
    Journal second;  // the step after the enter
};
std::ostream& operator<<(std::ostream& os, const ReceiverCase& c) {
    return os << c.name;
}

class ReceiverTest : public PhysicsTest, public ::testing::WithParamInterface<ReceiverCase> {
  public:
    GameObject* AddZone() { return Zone("Z", {0, 0, 0}); }
    // Public, since the rows' lambdas are not members of the fixture and cannot reach its
    // protected journal directly.
    Journal* Log() { return &journal; }
};

TEST_P(ReceiverTest, TheReceiversOfAnObjectFollowItsComponents) {
    GameObject* zone = AddZone();
    zone->AddComponent<Probe>(&journal, "Z2");
    Visitor("V", {0, 0, 0});
    EXPECT_THAT(Step(), ElementsAre("Z:enter(V)", "Z2:enter(V)", "V:enter(Z)", "Z:stay(V)",
                                    "Z2:stay(V)", "V:stay(Z)"));
    // Runs between the two steps. A row that sets a hook here has it act during the second.
    GetParam().act(*this, *zone);
    EXPECT_EQ(Step(), GetParam().second);
}

// Counts on components being listed in the order they were added, Z and then Z2. With fewer than
// two, at() throws instead of reading past the end.
Probe* SecondProbe(GameObject& zone) {
    return zone.GetComponents<Probe>().at(1);
}

// The rows differ in when a change counts. A probe destroyed by an earlier receiver is skipped
// within the same step, while one added by an earlier receiver has to wait for the next; added
// between steps, it hears at once.
INSTANTIATE_TEST_SUITE_P(
    Physics, ReceiverTest,
    ::testing::Values(
        ReceiverCase{"DestroyedBetweenSteps",
                     [](PhysicsTest&, GameObject& z) { DestroyImmediate(SecondProbe(z)); },
                     {"Z:stay(V)", "V:stay(Z)"}},
        ReceiverCase{"DestroyedByAnEarlierReceiver",
                     [](PhysicsTest&, GameObject& z) {
                         z.GetComponent<Probe>()->onStay = [&z](Collider&) {
                             // The hook runs on each stay, and once Z2 is gone there is no second
                             // probe to ask for.
                             if (z.GetComponents<Probe>().size() > 1)
                                 DestroyImmediate(SecondProbe(z));
                         };
                     },
                     {"Z:stay(V)", "V:stay(Z)"}},
        ReceiverCase{"DisabledBetweenSteps",
                     [](PhysicsTest&, GameObject& z) { SecondProbe(z)->enabled(false); },
                     {"Z:stay(V)", "V:stay(Z)"}},
        ReceiverCase{"AddedBetweenSteps",
                     [](PhysicsTest& t, GameObject& z) {
                         z.AddComponent<Probe>(static_cast<ReceiverTest&>(t).Log(), "Z3");
                     },
                     {"Z:stay(V)", "Z2:stay(V)", "Z3:stay(V)", "V:stay(Z)"}},
        ReceiverCase{"AddedByAnEarlierReceiverHearsFromTheNextStep",
                     [](PhysicsTest& t, GameObject& z) {
                         Journal* log = static_cast<ReceiverTest&>(t).Log();
                         // Captures the journal pointer by value, because the local is gone by the
                         // time the hook runs in the next step.
                         z.GetComponent<Probe>()->onStay = [&z, log](Collider&) {
                             // Without the limit each further stay would add another probe.
                             if (z.GetComponents<Probe>().size() < 3)
                                 z.AddComponent<Probe>(log, "Z3");
                         };
                     },
                     {"Z:stay(V)", "Z2:stay(V)", "V:stay(Z)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The callbacks may come from a class between the component and the engine's base.
struct HearsEnter : engine::Component {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};
// Overrides nothing itself, so a check of the component's own class alone would miss the callback.
struct InheritsHearing : HearsEnter {};
// Settled at compile time: an inherited callback counts as hearing triggers, and a type without
// one, such as Rigidbody, does not.
static_assert(engine::kHearsTriggers<InheritsHearing>);
static_assert(!engine::kHearsTriggers<Rigidbody>);

TEST_F(PhysicsTest, InheritedTriggerCallbackIsHeard) {
    Zone("Z", {0, 0, 0});
    GameObject* v = Visitor("V", {0, 0, 0});
    auto* heir = v->AddComponent<InheritsHearing>();
    Step();
    EXPECT_EQ(heir->enters, 1);
}

TEST_F(PhysicsTest, NonFiniteShapeIsLoggedOnceAndOverlapsNothing) {
    Zone("Z", {0, 0, 0});
    GameObject* v = Visitor("V", {0, 0, 0});
    // Set before the first step, so no contact exists yet that could end with an exit.
    v->transform().position({std::nanf(""), 0, 0});
    LogCapture log;
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_THAT(Step(), IsEmpty());
    // Two steps but a single warning: it is not repeated while the shape stays non-finite.
    EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite"), 1u);
}

// ---------------------------------------------------------------- queries

TEST_F(PhysicsTest, OverlapSphereReturnsShownEnabledCollidersInIdOrder) {
    // Created first, so it would lead the result if it were in range; its distance alone keeps it
    // out.
    GameObject* far = Zone("far", {10, 0, 0});
    GameObject* z = Zone("z", {0, 0, 0});
    GameObject* v = Visitor("v", {1.2f, 0, 0});
    GameObject* hidden = Visitor("hidden", {0, 0, 0});
    hidden->SetActive(false);
    GameObject* off = Visitor("off", {0, 0, 0});
    off->GetComponent<Collider>()->enabled(false);
    (void)far;

    // The query covers x from 0 to 1. The box of z spans -1 to 1 and the sphere of v 0.7 to 1.7,
    // so both are hit, while hidden and off lie within range and are passed over. No step has run,
    // so the answer does not wait for one.
    auto found = Physics::OverlapSphere({0.5f, 0, 0}, 0.5f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->gameObject(), z);
    EXPECT_EQ(&found[1]->gameObject(), v);

    // False leaves triggers out, which removes z and keeps v.
    auto bodiesOnly = Physics::OverlapSphere({0.5f, 0, 0}, 0.5f, false);
    ASSERT_EQ(bodiesOnly.size(), 1u);
    EXPECT_EQ(&bodiesOnly[0]->gameObject(), v);
}

}  // namespace
