#pragma once
// Trigger physics: box, sphere and vertical capsule colliders, velocity-driven
// bodies, and trigger enter/stay/exit dispatched once per fixed physics step.
//
// Rules the game can rely on:
//  - Shapes live in world space from the transform's world position and lossy
//    scale. Rotation is ignored for the shape itself: boxes are axis-aligned in
//    world space and capsules always stand along world Y (the center offset
//    does follow the object's rotation).
//  - A pair counts when the two colliders overlap (touching counts), at least
//    one is a trigger, both are enabled, both objects are shown, and they sit
//    on different objects. Colliders on the same object never pair.
//  - Each step: bodies move, overlaps are found, then events go out as all
//    exits, then all enters, then a stay for every overlapping pair, including
//    the pairs that entered this step. Within each group pairs are sorted by
//    (object instance id, collider instance id) of their two sides, so the
//    order never depends on registration, enable, spatial or memory order.
//    Instance ids follow creation, so it is the scene's build order, which
//    content fixes; a run is reproducible frame for frame.
//  - An event goes to every live component of both colliders' own objects
//    (not to parents): the lower-sorted side first, each receiving the other
//    collider.
//  - Hiding, disabling or destroying either side drops its contacts with no
//    exit; if they still overlap once shown again, a fresh enter follows.
//    A callback may hide or destroy anything: events of contacts dropped that
//    way are skipped for the rest of the batch.
//  - No step runs at time scale 0 (the world skips the physics phase).
//
// How a step stays cheap: a collider's shape is rebuilt only when its world
// pose (its transform's or an ancestor's), its measures or its trigger flag
// changed since the last step, and only those colliders look for partners,
// in the cells of a uniform grid over x and z that their box covers. A pair
// of unchanged colliders keeps last step's state, so a store of parked zones
// costs one check per collider, and a step grows with the colliders that
// move, not with the square of all of them.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

class Physics;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    bool Intersects(const Bounds& o) const;
    bool Contains(const Vector3& p) const;
};

enum class ColliderShape { Box, Sphere, Capsule };

// The world-space form of a collider, as the overlap tests use it.
struct WorldShape {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center{0.f};
    Vector3 extents{0.f};     // box half size; for all shapes the AABB half size
    float radius = 0.f;       // sphere and capsule
    float halfSegment = 0.f;  // capsule: half the distance between its end centers
};

// True when the two shapes overlap or touch.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vector3 center{0.f};  // offset in the object's local space

    ColliderShape shape() const { return shape_; }
    WorldShape worldShape() const;
    Bounds bounds() const;

    // Registration follows the component's live state; not meant to be overridden.
    void OnEnable() final;
    void OnDisable() final;

  protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    // Fills every field a shape of its kind uses (the others keep their values).
    virtual void FillShape(WorldShape& out, const Vector3& scale) const = 0;

  private:
    friend class Physics;
    void BuildShape(const Transform& t, WorldShape& out) const;
    ColliderShape shape_;
    std::uint64_t serial_ = 0;  // non-zero while registered; new on every enable
    std::size_t index_ = 0;     // position in the physics list
    bool warnedBadShape_ = false;

    // The collider's own settings a shape depends on, compared bit for bit.
    struct Measures {
        Vector3 center{0.f};
        Vector3 dims{0.f};  // box size; sphere radius; capsule radius and height
        std::uint32_t trigger = 0;
    };
    // What the physics built from: the shape is rebuilt only when one differs.
    struct Built {
        WorldShape shape;
        Vector3 min{0.f}, max{0.f};
        Measures measures;
        std::uint32_t version = 0;
        bool valid = false;  // false until built after an enable
        bool finite = false;
    } built_;
    // Grid cells the box covers, inclusive; or in the oversized list.
    int cellX0_ = 0, cellZ0_ = 0, cellX1_ = -1, cellZ1_ = -1;
    bool oversized_ = false;
    // The same four cell numbers as floats while they are small enough to be
    // exact, else NaN: a mover that stays in its cells is told so by four
    // comparisons against them, without working the numbers out.
    float cellsX0_ = kNoCell, cellsX1_ = kNoCell, cellsZ0_ = kNoCell, cellsZ1_ = kNoCell;
    static constexpr float kNoCell = std::numeric_limits<float>::quiet_NaN();
    std::uint64_t changedStep_ = 0;  // step in which the shape or registration changed
    std::uint64_t queriedStep_ = 0;  // step in which its neighbours were looked at
    std::uint64_t seenBy_ = 0;       // last neighbour query that met it
    int objectId_ = 0;
    const Transform* transform_ = nullptr;
    // The components of its object that hear triggers (the last of them, and
    // how many), as of the world's components version.
    std::uint64_t hearersVersion_ = 0;
    Component* onlyHearer_ = nullptr;
    int hearers_ = 0;
};

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vector3 size{1.f};

  protected:
    void FillShape(WorldShape& out, const Vector3& scale) const override;
};

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float radius = 0.5f;  // scaled by the largest axis of the lossy scale

  protected:
    void FillShape(WorldShape& out, const Vector3& scale) const override;
};

// Always vertical (world Y). Radius scales with the larger of x and z scale,
// height with y; a height below twice the radius makes it a sphere.
class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float radius = 0.5f;
    float height = 2.f;

  protected:
    void FillShape(WorldShape& out, const Vector3& scale) const override;
};

// Moves its object by its velocity on each physics step. There are no forces:
// gravity is ignored and kinematic and dynamic bodies move alike.
class Rigidbody final : public Component {
  public:
    bool isKinematic = false;  // kept for the game's set-up; changes nothing
    bool useGravity = true;    // ignored
    // World Y stays put and the velocity's y is zeroed on each step.
    bool freezePositionY = false;

    const Vector3& velocity() const { return velocity_; }
    void velocity(const Vector3& v) { velocity_ = v; }

    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class Physics;
    Vector3 velocity_{0.f};
    std::size_t index_ = 0;
    bool registered_ = false;
};

// The world's trigger physics, made on demand by the first collider or body.
class Physics : public WorldService {
  public:
    explicit Physics(World& world);
    ~Physics() override;

    // One physics step; the world's physics phase calls it.
    void Simulate(float dt);

    // Shown, enabled colliders overlapping the sphere, by instance id.
    // Allocates: for occasional queries, not for every frame.
    std::vector<Collider*> QuerySphere(const Vector3& center, float radius,
                                       bool includeTriggers = true) const;
    // The same on the current world.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                bool includeTriggers = true);

    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }
    // Pairs found overlapping by the last step.
    std::size_t ContactCount() const { return contacts_.size(); }
    // True if the two were an overlapping pair at the last step and still are.
    bool InContact(const Collider& a, const Collider& b) const;

  private:
    friend class Collider;
    friend class Rigidbody;

    struct Key {
        int object;
        int collider;
        friend bool operator<(const Key& a, const Key& b) {
            return a.object != b.object ? a.object < b.object : a.collider < b.collider;
        }
        friend bool operator==(const Key& a, const Key& b) {
            return a.object == b.object && a.collider == b.collider;
        }
    };
    // Plain pointers: a collider leaves the lists (Forget) before its memory
    // can go, so a side is always readable; its serial says whether it still counts.
    struct Contact {
        Key keyA, keyB;  // keyA < keyB
        Collider* a;     // both null once forgotten
        Collider* b;
        std::uint64_t serialA, serialB;
    };

    void Add(Collider& c);
    void Remove(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

    void MoveBodies(float dt);
    void Refresh();
    static Collider::Measures MeasuresOf(const Collider& c);
    static bool SameMeasures(const Collider& c, const Collider::Measures& m);
    void Rebuild(Collider& c, std::uint32_t version);
    static bool StaysInCells(const Collider& c);
    [[gnu::cold]] static void WarnBadShape(Collider& c);
    void Place(Collider& c);
    void Unplace(Collider& c);
    void FindPairs();
    void Consider(Collider& c, Collider& m);
    void Diff();
    void Dispatch(const std::vector<Contact>& batch, int event);
    void DispatchSide(const Contact& c, Collider& self, Collider& other, int event);
    static bool Valid(const Contact& c) {
        return c.a && c.a->serial_ == c.serialA && c.b->serial_ == c.serialB;
    }
    void Forget(const Collider* gone);
    static bool KeyLess(const Contact& x, const Contact& y);

    World& world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Colliders by grid cell, in an open-addressed table whose cells are
    // dropped when they empty: once the store has been walked it no longer grows.
    class Grid {
      public:
        Grid();
        void Add(std::uint64_t key, Collider* c);
        void Remove(std::uint64_t key, const Collider* c);
        template <class F>
        void ForEach(std::uint64_t key, F&& visit) const;

      private:
        static constexpr std::uint32_t kNone = 0xffffffffu;
        struct Cell {
            std::uint64_t key = 0;
            std::uint32_t head = kNone;
            bool used = false;
        };
        struct Link {
            Collider* collider;
            std::uint32_t next;
        };
        std::size_t Home(std::uint64_t key) const;
        std::size_t Find(std::uint64_t key) const;  // the cell, or cells_.size()
        std::size_t Insert(std::uint64_t key);
        void Erase(std::size_t at);
        std::vector<Cell> cells_;  // a power of two of them, at most half used
        std::size_t used_ = 0;
        std::vector<Link> links_;
        std::uint32_t freeLinks_ = kNone;
    };

    // A uniform grid over x and z: a collider is listed in every cell its box
    // covers; boxes too big for that are kept aside and met by every query.
    Grid grid_;
    std::vector<Collider*> oversized_;
    std::vector<Collider*> changed_;  // this step's rebuilt or new colliders
    std::vector<Contact> contacts_;   // last step's pairs, sorted
    std::vector<Contact> found_;      // this step's pairs
    std::vector<Contact> fresh_;
    std::vector<Contact> enters_, exits_;
    std::vector<Ref<Component>> receivers_;
    std::uint64_t step_ = 0;
    std::uint64_t query_ = 0;
    std::uint64_t nextSerial_ = 1;
    bool stepping_ = false;
    bool removedInStep_ = false;
};

}  // namespace engine
