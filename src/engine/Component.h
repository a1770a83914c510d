#pragma once
// A behaviour attached to one object. The world calls the virtual hooks in the
// order of a component engine; see World.h for the frame.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;
class Component;

namespace detail {
// Naming &T::Update finds the nearest class from T up that declares Update,
// so the member pointer's class says whether anything overrides the base's
// empty one. Worked out from the type itself: nothing to register or forget.
template <class T>
inline constexpr bool kHasOwnUpdate =
    !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}  // namespace detail

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    World& world() const;

    // Own switch; frame callbacks run only while enabled and the object is shown.
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const { return live_; }
    // Whether its class has an Update of its own: only those are visited by
    // the update phase. Set from the class itself when it is added.
    bool updates() const { return updates_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines. Started at once (they run to their first wait inside the
    // call); stopped when this component is destroyed or its object hidden.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Hooks. OnCreated runs once, when the component is made on a shown object
    // or when its object is first shown.
    virtual void OnCreated() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // Lifecycle state, for the world and for tests.
    bool created() const { return created_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }
    // Overrides a trigger callback, so contacts are dispatched to it.
    bool hearsTriggers() const { return hearsTriggers_; }

  private:
    friend class World;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool pendingStart_ = false;
    bool updates_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool registered_ = false;
    bool hearsTriggers_ = false;
    std::int64_t createdFrame_ = 0;
    std::size_t listIndex_ = 0;    // in the world's list of every component
    std::size_t updateIndex_ = 0;  // in its update list, when it updates
};

// True when T, or a class between it and Component, overrides a trigger callback.
template <class T>
inline constexpr bool kHearsTriggers =
    !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
    !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
    !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>;

}  // namespace engine
