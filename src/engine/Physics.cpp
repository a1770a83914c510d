#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {

enum Event { kExit, kEnter, kStay };

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Spheres and capsules are both "round": a vertical segment swept by a radius
// (a sphere has a zero segment).
bool BoxRound(const WorldShape& box, const WorldShape& r) {
    Vector3 d = glm::abs(r.center - box.center);
    float dx = std::max(0.f, d.x - box.extents.x);
    float dy = std::max(0.f, d.y - (box.extents.y + r.halfSegment));
    float dz = std::max(0.f, d.z - box.extents.z);
    return dx * dx + dy * dy + dz * dz <= r.radius * r.radius;
}

bool RoundRound(const WorldShape& a, const WorldShape& b) {
    Vector3 d = a.center - b.center;
    float gapY = std::max(0.f, std::fabs(d.y) - (a.halfSegment + b.halfSegment));
    float reach = a.radius + b.radius;
    return d.x * d.x + d.z * d.z + gapY * gapY <= reach * reach;
}

}  // namespace

// ---------------------------------------------------------------- shapes

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 d = glm::abs(center - o.center);
    Vector3 reach = extents + o.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    bool boxA = a.shape == ColliderShape::Box;
    bool boxB = b.shape == ColliderShape::Box;
    if (boxA && boxB) return Bounds{a.center, a.extents}.Intersects({b.center, b.extents});
    if (boxA) return BoxRound(a, b);
    if (boxB) return BoxRound(b, a);
    return RoundRound(a, b);
}

WorldShape Collider::worldShape() const {
    WorldShape s;
    s.shape = shape_;
    s.center = transform().TransformPoint(center);
    FillShape(s, transform().lossyScale());
    return s;
}

Bounds Collider::bounds() const {
    WorldShape s = worldShape();
    return {s.center, s.extents};
}

// Negative sizes count as their magnitude: a mirrored object keeps its volume.
void BoxCollider::FillShape(WorldShape& out, const Vector3& scale) const {
    out.extents = glm::abs(size * scale) * 0.5f;
}

void SphereCollider::FillShape(WorldShape& out, const Vector3& scale) const {
    out.radius = std::fabs(radius) * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
    out.extents = Vector3(out.radius);
}

void CapsuleCollider::FillShape(WorldShape& out, const Vector3& scale) const {
    out.radius = std::fabs(radius) * MaxAbs(scale.x, scale.z);
    float h = std::fabs(height * scale.y);
    out.halfSegment = std::max(0.f, h * 0.5f - out.radius);
    out.extents = {out.radius, out.halfSegment + out.radius, out.radius};
}

// ---------------------------------------------------------------- registration

void Collider::OnEnable() {
    world().Service<Physics>().Add(*this);
}

void Collider::OnDisable() {
    if (auto* p = world().FindService<Physics>()) p->Remove(*this);
}

void Rigidbody::OnEnable() {
    world().Service<Physics>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* p = world().FindService<Physics>()) p->RemoveBody(*this);
}

Physics::Physics(World& world) : world_(world) {
    world_.SetFrameHook(FramePhase::Physics, [this](float dt) { Simulate(dt); });
}

// The world drops its hooks and destroys every object before its services.
Physics::~Physics() = default;

void Physics::Add(Collider& c) {
    if (c.serial_ != 0) return;
    c.serial_ = nextSerial_++;
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    sweepDirty_ = true;
}

// A new serial on the next enable is what drops the old contacts: they no
// longer match and vanish without an exit.
void Physics::Remove(Collider& c) {
    if (c.serial_ == 0) return;
    std::size_t i = c.index_;
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = i;
    colliders_.pop_back();
    c.serial_ = 0;
    sweepDirty_ = true;
}

void Physics::AddBody(Rigidbody& b) {
    if (b.registered_) return;
    b.registered_ = true;
    b.index_ = bodies_.size();
    bodies_.push_back(&b);
}

void Physics::RemoveBody(Rigidbody& b) {
    if (!b.registered_) return;
    std::size_t i = b.index_;
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = i;
    bodies_.pop_back();
    b.registered_ = false;
}

// ---------------------------------------------------------------- step

void Physics::Simulate(float dt) {
    ENGINE_ASSERT(!stepping_, "Physics: a step was asked for from inside a trigger callback");
    stepping_ = true;
    MoveBodies(dt);
    FindPairs();
    Diff();
    Dispatch(exits_, kExit);
    Dispatch(enters_, kEnter);
    Dispatch(contacts_, kStay);
    stepping_ = false;
}

void Physics::MoveBodies(float dt) {
    for (Rigidbody* b : bodies_) {
        if (b->freezePositionY) b->velocity_.y = 0.f;
        if (b->velocity_ == vec3::zero) continue;
        Transform& t = b->transform();
        t.position(t.position() + b->velocity_ * dt);
    }
}

void Physics::FindPairs() {
    const std::size_t n = colliders_.size();
    cache_.resize(n);
    if (sweepDirty_) {
        // Room for a crowd's worth of pairs, so a busier step than any before
        // rarely has to grow the lists.
        const std::size_t room = 2 * n;
        for (auto* list : {&contacts_, &found_, &enters_, &exits_})
            if (list->capacity() < room) list->reserve(room);
        sweep_.resize(n);
        for (std::size_t i = 0; i < n; ++i) sweep_[i].index = static_cast<std::uint32_t>(i);
    }
    for (Entry& e : sweep_) {
        Collider& c = *colliders_[e.index];
        Cached& k = cache_[e.index];
        k.shape = c.worldShape();
        k.object = &c.gameObject();
        Vector3 lo = k.shape.center - k.shape.extents;
        Vector3 hi = k.shape.center + k.shape.extents;
        e = {lo.x, hi.x, lo.y, hi.y, lo.z, hi.z, e.index, c.isTrigger};
        if (!Finite(lo) || !Finite(hi)) {
            // Sorted last with an empty span, so it pairs with nothing.
            e.minX = std::numeric_limits<float>::infinity();
            e.maxX = -std::numeric_limits<float>::infinity();
            if (!c.warnedBadShape_) {
                c.warnedBadShape_ = true;
                Log::Warning("Physics: collider on '" + c.name() +
                             "' has a non-finite position or size; it overlaps nothing");
            }
        }
    }
    if (sweepDirty_) {
        std::sort(sweep_.begin(), sweep_.end(),
                  [](const Entry& a, const Entry& b) { return a.minX < b.minX; });
        sweepDirty_ = false;
    } else {
        // Bodies move little per step, so the last order is nearly sorted.
        for (std::size_t i = 1; i < sweep_.size(); ++i) {
            if (!(sweep_[i - 1].minX > sweep_[i].minX)) continue;
            Entry e = sweep_[i];
            std::size_t j = i;
            for (; j > 0 && sweep_[j - 1].minX > e.minX; --j) sweep_[j] = sweep_[j - 1];
            sweep_[j] = e;
        }
    }

    found_.clear();
    const std::size_t count = sweep_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& a = sweep_[i];
        for (std::size_t j = i + 1; j < count && sweep_[j].minX <= a.maxX; ++j) {
            const Entry& b = sweep_[j];
            if (!a.trigger && !b.trigger) continue;
            if (a.minY > b.maxY || b.minY > a.maxY || a.minZ > b.maxZ || b.minZ > a.maxZ) continue;
            const Cached& ka = cache_[a.index];
            const Cached& kb = cache_[b.index];
            if (ka.object == kb.object || !ShapesOverlap(ka.shape, kb.shape)) continue;
            Collider* ca = colliders_[a.index];
            Collider* cb = colliders_[b.index];
            Key keyA{ca->gameObject().GetInstanceID(), ca->GetInstanceID()};
            Key keyB{cb->gameObject().GetInstanceID(), cb->GetInstanceID()};
            if (keyB < keyA) {
                std::swap(ca, cb);
                std::swap(keyA, keyB);
            }
            found_.push_back(
                {keyA, keyB, Ref<Collider>(ca), Ref<Collider>(cb), ca->serial_, cb->serial_});
        }
    }
    std::sort(found_.begin(), found_.end(), KeyLess);
}

bool Physics::KeyLess(const Contact& x, const Contact& y) {
    if (!(x.keyA == y.keyA)) return x.keyA < y.keyA;
    return x.keyB < y.keyB;
}

bool Physics::Valid(const Contact& c) {
    const Collider* a = c.a.get();
    const Collider* b = c.b.get();
    return a && b && a->serial_ == c.serialA && b->serial_ == c.serialB;
}

// Both lists are sorted, so one merge walk classifies every pair.
void Physics::Diff() {
    enters_.clear();
    exits_.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && KeyLess(contacts_[i], found_[j]))) {
            if (Valid(contacts_[i])) exits_.push_back(contacts_[i]);
            ++i;
        } else if (i == contacts_.size() || KeyLess(found_[j], contacts_[i])) {
            enters_.push_back(found_[j]);
            ++j;
        } else {
            // Same pair; if either side was re-enabled since, it is a new contact.
            if (contacts_[i].serialA != found_[j].serialA ||
                contacts_[i].serialB != found_[j].serialB)
                enters_.push_back(found_[j]);
            ++i;
            ++j;
        }
    }
    std::swap(contacts_, found_);
}

void Physics::Dispatch(const std::vector<Contact>& batch, int event) {
    for (const Contact& c : batch) {
        if (!Valid(c)) continue;
        DispatchSide(c, *c.a.get(), *c.b.get(), event);
        if (!Valid(c)) continue;
        DispatchSide(c, *c.b.get(), *c.a.get(), event);
    }
}

// Receivers are taken up front: a callback may add or destroy components. The
// contact is checked before each call, so nobody hears of a dropped contact.
void Physics::DispatchSide(const Contact& c, Collider& self, Collider& other, int event) {
    receivers_.clear();
    for (const auto& comp : self.gameObject().components()) receivers_.emplace_back(comp.get());
    for (const Ref<Component>& r : receivers_) {
        if (!Valid(c)) return;
        Component* comp = r.get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        switch (event) {
            case kExit:
                world_.Invoke(*comp, "OnTriggerExit", [&] { comp->OnTriggerExit(other); });
                break;
            case kEnter:
                world_.Invoke(*comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(other); });
                break;
            default:
                world_.Invoke(*comp, "OnTriggerStay", [&] { comp->OnTriggerStay(other); });
                break;
        }
    }
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> Physics::QuerySphere(const Vector3& center, float radius,
                                            bool includeTriggers) const {
    WorldShape probe;
    probe.shape = ColliderShape::Sphere;
    probe.center = center;
    probe.radius = std::fabs(radius);
    probe.extents = Vector3(probe.radius);
    std::vector<Collider*> out;
    for (Collider* c : colliders_) {
        if (!includeTriggers && c->isTrigger) continue;
        if (ShapesOverlap(probe, c->worldShape())) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        Key ka{a->gameObject().GetInstanceID(), a->GetInstanceID()};
        Key kb{b->gameObject().GetInstanceID(), b->GetInstanceID()};
        return ka < kb;
    });
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              bool includeTriggers) {
    return World::Current().Service<Physics>().QuerySphere(center, radius, includeTriggers);
}

bool Physics::InContact(const Collider& a, const Collider& b) const {
    for (const Contact& c : contacts_) {
        if (!Valid(c)) continue;
        const Collider* x = c.a.get();
        const Collider* y = c.b.get();
        if ((x == &a && y == &b) || (x == &b && y == &a)) return true;
    }
    return false;
}

}  // namespace engine
