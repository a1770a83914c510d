#pragma once
// Tweens: values driven from a start to an end over a duration by the
// world's Tweens service, which advances them once a frame in the tween phase
// (after routines, before navigation).
//
// Rules every tween follows:
//  - Nothing is touched when a tween is made. It starts at the first tween
//    update after its delay: only then is its start value read (so a relative
//    tween adds its delta to where the target is at that moment).
//  - A zero-length tween completes at the next tween update, never inside the
//    call that made it.
//  - Scaled tweens follow game time and stand still at time scale 0 (one with
//    no delay and no duration still completes at the next update: it has
//    nothing to wait for). SetUpdate(true) runs a tween on unscaled time.
//  - Tweens keep running while their object is hidden.
//  - A tween whose target has been destroyed ends silently at the next update
//    or call: no value is written and OnComplete does not run.
//  - Completing writes the exact end value, runs OnUpdate, then OnComplete,
//    once. Tweens completing in the same update do so in creation order.
//  - Callbacks may make, kill or complete any tween, their own included.
//    A callback or getter/setter that throws is logged; a throwing getter or
//    setter ends its tween.
//  - A Tween handle may be kept after its tween ended (or after the world
//    went away): calls on it then do nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/InlineFunction.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "platform/Ease.h"

namespace engine {
class Transform;
}

namespace platform {

class Tweens;

// A tween callback: held inside the tween, so setting one costs no heap block.
using TweenCallback = engine::InlineFunction<96>;

// What a tween animates.
class TweenDriver {
  public:
    virtual ~TweenDriver() = default;
    // Drivers are made and dropped with every tween: their blocks are kept on
    // free lists by size and reused, so steady play allocates none.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    // Once, when the tween starts (after its delay): read the start value.
    // With `relative` the end given at creation is a delta from that start.
    virtual void Begin(bool relative) = 0;
    // Write the value for eased progress p; p is exactly 1 at the end, where
    // the exact end value must be written. Back eases pass values outside [0, 1].
    virtual void Apply(float p) = 0;
};

// A handle to one tween: an id and its service. Cheap to copy. Settings are
// chainable and return the same handle:
//   platform::DOMoveY(t, 0.2f, 0.5f).SetEase(platform::Ease::Linear).OnComplete([this] { Shake();
//   });
class Tween {
  public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    // Seconds to wait before starting; ignored (with a warning) once started.
    Tween SetDelay(float seconds) const;
    // true: run on unscaled time (unaffected by the time scale).
    Tween SetUpdate(bool unscaled) const;
    // The end becomes a delta added to the start value read when the tween
    // starts; ignored (with a warning) once started.
    Tween SetRelative(bool relative = true) const;
    // The object KillTweensOf finds this tween by (factories set their own
    // target). A target that gets destroyed ends the tween silently.
    Tween SetTarget(const engine::Object* target) const;
    // One callback of each kind: setting another replaces the previous one.
    Tween OnComplete(TweenCallback fn) const;
    Tween OnUpdate(TweenCallback fn) const;  // after every value write

    // Ends the tween; with `complete` it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    // Not yet completed, killed or stopped.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // For `co_await` in a routine: resumes at the routine phase after the tween
    // ends, however it ends (completed, killed or its target destroyed), so a
    // waiting routine never hangs. Already ended: the wait is over at once.
    engine::WaitFor WaitForCompletion() const;

    std::uint64_t id() const { return id_; }

  private:
    friend class Tweens;
    Tween(Tweens* service, std::uint64_t id) : service_(service), id_(id) {}
    Tweens* Service() const;

    Tweens* service_ = nullptr;
    std::uint64_t id_ = 0;
};

// Every live tween of one world.
class Tweens : public engine::WorldService {
  public:
    explicit Tweens(engine::World& world);
    ~Tweens() override;

    // The service of the current world (made on first use); null, logged, when
    // no world is current.
    static Tweens* Current();
    // Whether `service` still exists (handles check this before use).
    static bool Live(const Tweens* service);

    // A new tween. `kind` names it in log lines (a string literal). `subject`
    // is what the driver writes to: it becomes the kill target, and the tween
    // ends silently once it is destroyed. Negative or NaN durations count as 0.
    Tween Add(const char* kind, std::unique_ptr<TweenDriver> driver, float duration,
              const engine::Object* subject);

    // One tween update; the world's frame calls it with the frame's deltas.
    void Update(float scaledDt, float unscaledDt);

    // Kills (optionally completing) every active tween whose target is
    // `target`, in creation order. Tweens made meanwhile are left alone.
    // Returns how many were ended.
    int KillTweensOf(const engine::Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int CountOf(const engine::Object* target) const;
    int ActiveCount() const;
    // Room for `count` tweens at once (entries and driver blocks), so that
    // making up to that many allocates nothing.
    void Reserve(int count);

  private:
    friend class Tween;
    struct Entry;

    static Entry* Lookup(const Tween& t);
    Entry* Find(std::uint64_t id) const;
    void Advance(Entry& e, double dt);
    bool Begin(Entry& e);
    bool Write(Entry& e, float p);
    void Finish(Entry& e);
    void End(Entry& e);
    bool SubjectGone(Entry& e);
    void KillEntry(Entry& e, bool complete);
    void Compact();
    // Counts the live tweens per target, so that KillTweensOf on an object
    // without any (a station hidden while a store is built) costs nothing.
    void Count(Entry& e, const engine::Object* target);

    engine::World& world_;
    // Its nodes come from a pool, so counting a target in and out reuses them.
    std::pmr::unsynchronized_pool_resource targetNodes_;
    std::pmr::unordered_map<const engine::Object*, int> liveTargets_{&targetNodes_};
    std::vector<std::unique_ptr<Entry>> entries_;  // by id, which is creation order
    std::vector<std::unique_ptr<Entry>> graveyard_;
    std::vector<std::unique_ptr<Entry>> spare_;  // ended entries, reused by Add
    std::size_t dead_ = 0;
    bool updating_ = false;
};

// Something a factory writes to, given as a reference, a pointer or a Ref;
// a null one is logged by the factory, which then returns an empty handle.
template <class T>
class Subject {
  public:
    Subject(T& ref) : ptr_(&ref) {}
    Subject(T* ptr) : ptr_(ptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Subject(const engine::Ref<U>& ref) : ptr_(ref.get()) {}
    T* get() const { return ptr_; }

  private:
    T* ptr_;
};

// Kill (optionally completing) every tween of a target in the current world.
// A transform's tweens have its object as their target.
int KillTweensOf(const engine::Object* target, bool complete = false);
int KillTweensOf(const engine::Transform& transform, bool complete = false);
template <class T>
int KillTweensOf(const engine::Ref<T>& target, bool complete = false) {
    return KillTweensOf(static_cast<const engine::Object*>(target.get()), complete);
}
bool IsTweening(const engine::Object* target);

// ---- value tweens ----
// To(getter, setter, end, duration) for float, int, Vector2, Vector3 and
// Color: the getter gives the start when the tween starts, the setter gets
// every value. An int tween runs as a float and writes the nearest whole
// number (halves away from zero), so 3 -> 0 writes 3, 2, 1, 0 and ends on the
// end value. No target is set: a setter that writes into an object must
// SetTarget that object, so the tween ends (instead of writing into freed
// memory) once the object is destroyed.
namespace detail {
Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float end, float d);
Tween ToInt(std::function<int()> get, std::function<void(int)> set, int end, float d);
Tween ToVector2(std::function<engine::Vector2()> get, std::function<void(engine::Vector2)> set,
                engine::Vector2 end, float d);
Tween ToVector3(std::function<engine::Vector3()> get, std::function<void(engine::Vector3)> set,
                engine::Vector3 end, float d);
Tween ToColor(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
              engine::Color end, float d);
template <class>
inline constexpr bool kUnsupportedValue = false;
}  // namespace detail

template <class V>
Tween To(std::type_identity_t<std::function<V()>> getter,
         std::type_identity_t<std::function<void(V)>> setter, V end, float duration) {
    if constexpr (std::is_same_v<V, float>)
        return detail::ToFloat(std::move(getter), std::move(setter), end, duration);
    else if constexpr (std::is_same_v<V, int>)
        return detail::ToInt(std::move(getter), std::move(setter), end, duration);
    else if constexpr (std::is_same_v<V, engine::Vector2>)
        return detail::ToVector2(std::move(getter), std::move(setter), end, duration);
    else if constexpr (std::is_same_v<V, engine::Vector3>)
        return detail::ToVector3(std::move(getter), std::move(setter), end, duration);
    else if constexpr (std::is_same_v<V, engine::Color>)
        return detail::ToColor(std::move(getter), std::move(setter), end, duration);
    else
        static_assert(detail::kUnsupportedValue<V>, "To(): float, int, Vector2, Vector3 or Color");
}

}  // namespace platform
