#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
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
    BuildShape(transform(), s);
    return s;
}

void Collider::BuildShape(const Transform& t, WorldShape& out) const {
    out.shape = shape_;
    out.center = t.TransformPoint(center);
    FillShape(out, t.lossyScale());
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
    c.objectId_ = c.gameObject().GetInstanceID();
    c.transform_ = &c.transform();
    c.built_.valid = false;
    colliders_.push_back(&c);
    // Room for a crowd's worth of pairs, so a busier step than any before
    // rarely has to grow the lists.
    const std::size_t room = 2 * colliders_.size();
    if (contacts_.capacity() < room)
        for (auto* list : {&contacts_, &found_, &fresh_, &enters_, &exits_})
            list->reserve(2 * room);
    if (changed_.capacity() < colliders_.size()) changed_.reserve(2 * colliders_.size());
}

// A new serial on the next enable is what drops the old contacts: they no
// longer match and vanish without an exit.
void Physics::Remove(Collider& c) {
    if (c.serial_ == 0) return;
    Unplace(c);
    std::size_t i = c.index_;
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = i;
    colliders_.pop_back();
    c.serial_ = 0;
    c.built_.valid = false;
    // A callback's removal waits for the end of the step: the batches being
    // sent still name it, and its memory lasts until the frame ends.
    if (stepping_)
        removedInStep_ = true;
    else
        Forget(&c);
}

// Contacts keep their place (and their count) but no longer name the collider.
void Physics::Forget(const Collider* gone) {
    for (Contact& k : contacts_)
        if (k.a && (!gone ? !Valid(k) : k.a == gone || k.b == gone)) k.a = k.b = nullptr;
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
    ++step_;
    MoveBodies(dt);
    Refresh();
    FindPairs();
    Diff();
    Dispatch(exits_, kExit);
    Dispatch(enters_, kEnter);
    Dispatch(contacts_, kStay);
    if (removedInStep_) Forget(nullptr);
    removedInStep_ = false;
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

namespace {

constexpr float kCell = 4.f;           // metres; about a zone's size
constexpr double kMaxCells = 64;       // a box covering more is kept aside
constexpr double kMaxCellIndex = 1e8;  // beyond it a cell number would not fit

// floor(v / kCell) without a library call for the store's coordinates, which
// are far inside the range where a float converts to int exactly. Only -0
// comes out as +0, which names the same cell.
double CellOf(float v) {
    const float q = v / kCell;
    if (!(std::fabs(q) < 8388608.f)) return std::floor(q);
    const int i = static_cast<int>(q);
    return static_cast<double>(static_cast<float>(i) > q ? i - 1 : i);
}

// Below this a cell number and the next one are exact as floats.
constexpr int kExactCell = 1 << 22;

// True when floor(q) is the cell `cell` (a float cell number, or NaN for none),
// as CellOf would find: the same quotient compared with exact bounds.
bool InCell(float q, float cell) {
    return cell <= q && q < cell + 1.f;
}

std::uint64_t CellKey(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(z);
}

}  // namespace

Collider::Measures Physics::MeasuresOf(const Collider& c) {
    static_assert(sizeof(Collider::Measures) == 7 * sizeof(float),
                  "SameMeasures compares every field");
    Collider::Measures m;
    m.center = c.center;
    m.trigger = c.isTrigger;
    switch (c.shape()) {
        case ColliderShape::Box:
            m.dims = static_cast<const BoxCollider&>(c).size;
            break;
        case ColliderShape::Sphere:
            m.dims.x = static_cast<const SphereCollider&>(c).radius;
            break;
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            m.dims = {capsule.radius, capsule.height, 0.f};
            break;
        }
    }
    return m;
}

// What MeasuresOf would give, compared bit for bit without building it: this
// runs for every collider on every step.
bool Physics::SameMeasures(const Collider& c, const Collider::Measures& m) {
    if (m.trigger != static_cast<std::uint32_t>(c.isTrigger) || !SameBits(c.center, m.center))
        return false;
    switch (c.shape()) {
        case ColliderShape::Box:
            return SameBits(static_cast<const BoxCollider&>(c).size, m.dims);
        case ColliderShape::Sphere:
            return SameBits(static_cast<const SphereCollider&>(c).radius, m.dims.x) &&
                   SameBits(0.f, m.dims.y) && SameBits(0.f, m.dims.z);
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            return SameBits(capsule.radius, m.dims.x) && SameBits(capsule.height, m.dims.y) &&
                   SameBits(0.f, m.dims.z);
        }
    }
    return false;
}

// ---------------------------------------------------------------- grid

Physics::Grid::Grid() : cells_(256) {
    links_.reserve(512);
}

std::size_t Physics::Grid::Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (cells_.size() - 1);
}

std::size_t Physics::Grid::Find(std::uint64_t key) const {
    const std::size_t mask = cells_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        if (!cells_[i].used) return cells_.size();
        if (cells_[i].key == key) return i;
    }
}

std::size_t Physics::Grid::Insert(std::uint64_t key) {
    if (std::size_t at = Find(key); at != cells_.size()) return at;
    if (2 * (used_ + 1) > cells_.size()) {
        std::vector<Cell> old(cells_.size() * 2);
        std::swap(old, cells_);
        for (const Cell& cell : old)
            if (cell.used) {
                const std::size_t mask = cells_.size() - 1;
                std::size_t i = Home(cell.key);
                while (cells_[i].used) i = (i + 1) & mask;
                cells_[i] = cell;
            }
    }
    const std::size_t mask = cells_.size() - 1;
    std::size_t i = Home(key);
    while (cells_[i].used) i = (i + 1) & mask;
    cells_[i] = {key, kNone, true};
    ++used_;
    return i;
}

// Backward-shift deletion keeps every other cell reachable from its home.
void Physics::Grid::Erase(std::size_t at) {
    const std::size_t mask = cells_.size() - 1;
    std::size_t hole = at;
    for (std::size_t j = (at + 1) & mask; cells_[j].used; j = (j + 1) & mask) {
        const std::size_t home = Home(cells_[j].key);
        // Stays if its home lies cyclically in (hole, j].
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        cells_[hole] = cells_[j];
        hole = j;
    }
    cells_[hole] = Cell{};
    --used_;
}

void Physics::Grid::Add(std::uint64_t key, Collider* c) {
    const std::size_t at = Insert(key);
    std::uint32_t link;
    if (freeLinks_ != kNone) {
        link = freeLinks_;
        freeLinks_ = links_[link].next;
    } else {
        link = static_cast<std::uint32_t>(links_.size());
        links_.push_back({});
    }
    links_[link] = {c, cells_[at].head};
    cells_[at].head = link;
}

void Physics::Grid::Remove(std::uint64_t key, const Collider* c) {
    const std::size_t at = Find(key);
    if (at == cells_.size()) return;
    for (std::uint32_t* p = &cells_[at].head; *p != kNone; p = &links_[*p].next) {
        if (links_[*p].collider != c) continue;
        const std::uint32_t link = *p;
        *p = links_[link].next;
        links_[link].next = freeLinks_;
        freeLinks_ = link;
        break;
    }
    if (cells_[at].head == kNone) Erase(at);
}

template <class F>
void Physics::Grid::ForEach(std::uint64_t key, F&& visit) const {
    const std::size_t at = Find(key);
    if (at == cells_.size()) return;
    for (std::uint32_t l = cells_[at].head; l != kNone; l = links_[l].next)
        visit(*links_[l].collider);
}

// Only a collider whose transform, measures or kind changed since its last
// build is rebuilt; the others, static zones above all, cost one check.
void Physics::Refresh() {
    changed_.clear();
    for (Collider* c : colliders_) {
        Collider::Built& b = c->built_;
        const std::uint32_t version = c->transform_->worldVersion();
        if (b.valid && b.version == version && SameMeasures(*c, b.measures)) continue;
        Rebuild(*c, version);
        changed_.push_back(c);
    }
}

// The box still lies in the cells it is filed in: nothing to do.
inline bool Physics::StaysInCells(const Collider& c) {
    const Collider::Built& b = c.built_;
    return b.finite && InCell(b.min.x / kCell, c.cellsX0_) && InCell(b.max.x / kCell, c.cellsX1_) &&
           InCell(b.min.z / kCell, c.cellsZ0_) && InCell(b.max.z / kCell, c.cellsZ1_);
}

void Physics::Rebuild(Collider& c, std::uint32_t version) {
    Collider::Built& b = c.built_;
    c.BuildShape(*c.transform_, b.shape);
    b.min = b.shape.center - b.shape.extents;
    b.max = b.shape.center + b.shape.extents;
    b.measures = MeasuresOf(c);
    b.version = version;
    b.valid = true;
    b.finite = Finite(b.min) && Finite(b.max);
    c.changedStep_ = step_;
    if (!b.finite && !c.warnedBadShape_) WarnBadShape(c);
    if (!StaysInCells(c)) Place(c);
}

void Physics::WarnBadShape(Collider& c) {
    c.warnedBadShape_ = true;
    Log::Warning("Physics: collider on '" + c.name() +
                 "' has a non-finite position or size; it overlaps nothing");
}

// Files the collider in the cells of its box (or aside when it is too big);
// nothing changes while the box stays within the same cells.
void Physics::Place(Collider& c) {
    const Collider::Built& b = c.built_;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool oversized = false;
    if (b.finite) {
        const double fx0 = CellOf(b.min.x), fx1 = CellOf(b.max.x);
        const double fz0 = CellOf(b.min.z), fz1 = CellOf(b.max.z);
        oversized = (fx1 - fx0 + 1) * (fz1 - fz0 + 1) > kMaxCells ||
                    std::fabs(fx0) > kMaxCellIndex || std::fabs(fx1) > kMaxCellIndex ||
                    std::fabs(fz0) > kMaxCellIndex || std::fabs(fz1) > kMaxCellIndex;
        if (!oversized) {
            x0 = static_cast<int>(fx0);
            x1 = static_cast<int>(fx1);
            z0 = static_cast<int>(fz0);
            z1 = static_cast<int>(fz1);
        }
    }
    if (oversized == c.oversized_ && x0 == c.cellX0_ && x1 == c.cellX1_ && z0 == c.cellZ0_ &&
        z1 == c.cellZ1_)
        return;
    Unplace(c);
    c.oversized_ = oversized;
    if (oversized) {
        oversized_.push_back(&c);
        return;
    }
    c.cellX0_ = x0;
    c.cellX1_ = x1;
    c.cellZ0_ = z0;
    c.cellZ1_ = z1;
    const bool small =
        std::max({std::abs(x0), std::abs(x1), std::abs(z0), std::abs(z1)}) < kExactCell;
    c.cellsX0_ = small ? static_cast<float>(x0) : Collider::kNoCell;
    c.cellsX1_ = small ? static_cast<float>(x1) : Collider::kNoCell;
    c.cellsZ0_ = small ? static_cast<float>(z0) : Collider::kNoCell;
    c.cellsZ1_ = small ? static_cast<float>(z1) : Collider::kNoCell;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) grid_.Add(CellKey(x, z), &c);
}

void Physics::Unplace(Collider& c) {
    if (c.oversized_) {
        std::erase(oversized_, &c);
        c.oversized_ = false;
    }
    for (int x = c.cellX0_; x <= c.cellX1_; ++x)
        for (int z = c.cellZ0_; z <= c.cellZ1_; ++z) grid_.Remove(CellKey(x, z), &c);
    c.cellX0_ = c.cellZ0_ = 0;
    c.cellX1_ = c.cellZ1_ = -1;
    c.cellsX0_ = c.cellsX1_ = c.cellsZ0_ = c.cellsZ1_ = Collider::kNoCell;
}

// A pair whose sides both kept their shapes keeps its state of last step;
// only the colliders that changed look for partners, in the cells they cover.
// The union comes out in key order, as if every pair had been tested.
void Physics::FindPairs() {
    fresh_.clear();
    for (Collider* c : changed_) {
        c->queriedStep_ = step_;
        if (!c->built_.finite) continue;
        ++query_;
        if (c->oversized_) {
            for (Collider* m : colliders_) Consider(*c, *m);
            continue;
        }
        for (int x = c->cellX0_; x <= c->cellX1_; ++x)
            for (int z = c->cellZ0_; z <= c->cellZ1_; ++z)
                grid_.ForEach(CellKey(x, z), [&](Collider& m) { Consider(*c, m); });
        for (Collider* m : oversized_) Consider(*c, *m);
    }
    std::sort(fresh_.begin(), fresh_.end(), KeyLess);

    // A kept pair and a fresh one never share a key: one walk merges them.
    found_.clear();
    auto next = fresh_.begin();
    for (const Contact& k : contacts_) {
        if (!Valid(k) || k.a->changedStep_ == step_ || k.b->changedStep_ == step_) continue;
        while (next != fresh_.end() && KeyLess(*next, k)) found_.push_back(*next++);
        found_.push_back(k);
    }
    found_.insert(found_.end(), next, fresh_.end());
}

void Physics::Consider(Collider& c, Collider& m) {
    if (&m == &c || m.seenBy_ == query_) return;
    m.seenBy_ = query_;
    // A partner that looked already has met this one.
    if (m.queriedStep_ == step_ || !m.built_.finite) return;
    if (!c.isTrigger && !m.isTrigger) return;
    const Collider::Built& a = c.built_;
    const Collider::Built& b = m.built_;
    if (a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y ||
        a.min.z > b.max.z || b.min.z > a.max.z)
        return;
    if (c.objectId_ == m.objectId_ || !ShapesOverlap(a.shape, b.shape)) return;
    Collider* ca = &c;
    Collider* cb = &m;
    Key keyA{ca->objectId_, ca->GetInstanceID()};
    Key keyB{cb->objectId_, cb->GetInstanceID()};
    if (keyB < keyA) {
        std::swap(ca, cb);
        std::swap(keyA, keyB);
    }
    fresh_.push_back({keyA, keyB, ca, cb, ca->serial_, cb->serial_});
}

bool Physics::KeyLess(const Contact& x, const Contact& y) {
    if (!(x.keyA == y.keyA)) return x.keyA < y.keyA;
    return x.keyB < y.keyB;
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
        DispatchSide(c, *c.a, *c.b, event);
        if (!Valid(c)) continue;
        DispatchSide(c, *c.b, *c.a, event);
    }
}

// Only components that override a trigger callback hear one. With several,
// they are taken up front: a callback may add or destroy components. The
// contact is checked before each call, so nobody hears of a dropped contact.
void Physics::DispatchSide(const Contact& c, Collider& self, Collider& other, int event) {
    // Who hears is looked up again only once components came or went.
    if (self.hearersVersion_ != world_.ComponentsVersion()) {
        self.hearersVersion_ = world_.ComponentsVersion();
        self.onlyHearer_ = nullptr;
        self.hearers_ = 0;
        for (const auto& comp : self.gameObject().components())
            if (comp->hearsTriggers()) {
                self.onlyHearer_ = comp.get();
                ++self.hearers_;
            }
    }
    const int count = self.hearers_;
    if (count == 0) return;
    Component* only = self.onlyHearer_;
    auto call = [&](Component& comp) {
        if (!comp.isActiveAndEnabled()) return;
        switch (event) {
            case kExit:
                world_.Invoke(comp, "OnTriggerExit", [&] { comp.OnTriggerExit(other); });
                break;
            case kEnter:
                world_.Invoke(comp, "OnTriggerEnter", [&] { comp.OnTriggerEnter(other); });
                break;
            default:
                world_.Invoke(comp, "OnTriggerStay", [&] { comp.OnTriggerStay(other); });
                break;
        }
    };
    if (count == 1) {  // the contact was checked just before this call
        call(*only);
        return;
    }
    receivers_.clear();
    for (const auto& comp : self.gameObject().components())
        if (comp->hearsTriggers()) receivers_.emplace_back(comp.get());
    for (const Ref<Component>& r : receivers_) {
        if (!Valid(c)) return;
        if (Component* comp = r.get()) call(*comp);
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
        const Collider* x = c.a;
        const Collider* y = c.b;
        if ((x == &a && y == &b) || (x == &b && y == &a)) return true;
    }
    return false;
}

}  // namespace engine
