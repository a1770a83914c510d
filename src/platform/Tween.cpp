/*
 * Runs the tweens of a world: each waits out its delay, has its driver read a start value, then
 * writes eased values until it ends. The world's frame calls Update, which takes live entries
 * through Advance, Begin, Write and Finish; KillEntry with completion does the same steps at once.
 * Tweens end through End, which only marks the entry dead, so callbacks may end tweens while a
 * loop walks the list; Compact takes the dead out afterwards. Handles hold a service pointer and
 * an id and look the entry up at each call, which needs entries_ sorted by id.
 */
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/BlockPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/TweenCore.h"
#include "platform/TweenDrivers.h"

namespace platform {
namespace {

// Ids are unique for the whole run, so a handle never finds a later tween of
// another world that happens to live at the same address.
std::uint64_t nextId = 1;

// Pointers here are compared by Live, so a handle can ask about a service that no longer exists
// without reading through its pointer. A function static exists by the first call, whatever the
// order of static initialisation.
std::vector<const Tweens*>& LiveServices() {
    static std::vector<const Tweens*> live;
    return live;
}

// The largest tween driver the game keeps room for.
constexpr std::size_t kDriverBlock = 128;

// Lets a frame of exactly the remaining time finish the tween despite rounding.
constexpr double kTimeSlack = 1e-6;

// NaN needs its own test because every comparison with it is false: -0.5 is caught by the second
// half, NaN only by the first. Both are logged and become 0.
float Sanitize(float seconds, const char* kind, const char* what) {
    if (std::isnan(seconds) || seconds < 0.f) {
        engine::Log::Warning(std::string(kind) + ": " + what + " " + std::to_string(seconds) +
                             " is not a valid time; 0 is used");
        return 0.f;
    }
    return seconds;
}

// Out of line: the frame's path through Guarded is the call alone.
[[gnu::cold, gnu::noinline]] void LogThrow(const char* kind, std::uint64_t id, const char* what,
                                           const char* message) {
    std::string line = std::string(kind) + " tween " + std::to_string(id) + ": " + what + " threw";
    // A null message means that what was thrown does not derive from std::exception, so there is
    // no text to add.
    if (message) line += std::string(": ") + message;
    engine::Log::Error(line);
}

// Returns false if f threw, and the caller decides what that means: Begin and Write end the tween,
// while a throwing callback is only logged. Since nothing escapes, the remaining tweens of the
// frame still get their turn and Update reaches the line that clears updating_.
template <class F>
[[gnu::always_inline]] inline bool Guarded(const char* kind, std::uint64_t id, const char* what,
                                           F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& ex) {
        LogThrow(kind, id, what, ex.what());
    } catch (...) {
        LogThrow(kind, id, what, nullptr);
    }
    return false;
}

}  // namespace

struct Tweens::Entry {
    std::uint64_t id = 0;
    // Only the pointer is kept, so the text must outlive the tween; a string literal does.
    const char* kind = "tween";
    std::unique_ptr<TweenDriver> driver;
    engine::Ref<const engine::Object> subject;  // written to: must stay alive
    engine::Ref<const engine::Object> target;   // what KillTweensOf matches
    bool hasSubject = false;
    bool hasTarget = false;
    // The target is the subject (as factories set it): one test covers both.
    bool targetIsSubject = false;
    // A plain key, never dereferenced. It stays usable for taking the tween out of the count after
    // the object is destroyed and target reads null.
    const engine::Object* counted = nullptr;  // the target in liveTargets_
    Ease ease = kDefaultEase;
    float delay = 0.f;
    float duration = 0.f;
    // Both sums are doubles so that adding up many small frame times loses little.
    double waited = 0.0;   // of the delay
    double elapsed = 0.0;  // of the duration
    bool unscaled = false;
    bool relative = false;
    bool started = false;
    bool dead = false;
    // Set while KillEntry completes the tween, to stop its OnUpdate from completing it again
    // without end.
    bool completing = false;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    // Made at the first WaitForCompletion, so a tween nobody waits for has none.
    std::optional<engine::Completion> completion;

    // Drops what it holds (captures may call back into tweens) and takes the
    // state of a new entry.
    void Clear() {
        driver.reset();
        onUpdate.Reset();
        onComplete.Reset();
        completion.reset();
        subject.Reset();
        target.Reset();
        id = 0;
        kind = "tween";
        hasSubject = hasTarget = targetIsSubject = false;
        counted = nullptr;
        ease = kDefaultEase;
        delay = duration = 0.f;
        waited = elapsed = 0.0;
        unscaled = relative = started = dead = completing = false;
    }
};

// ---------------------------------------------------------------- driver blocks

void* TweenDriver::operator new(std::size_t size) {
    return engine::block_pool::Allocate(size);
}

// The virtual destructor makes the size that of the real driver: deleting an IntDriver through a
// TweenDriver pointer passes sizeof(IntDriver), the same size Allocate was given.
void TweenDriver::operator delete(void* p, std::size_t size) noexcept {
    engine::block_pool::Free(p, size);
}

// ---------------------------------------------------------------- service

Tweens::Tweens(engine::World& world) : world_(world) {
    LiveServices().push_back(this);
    world_.SetFrameHook(engine::FramePhase::Tweens, [this](float scaledDt) {
        Update(scaledDt, static_cast<float>(world_.GetClock().unscaledDeltaTime));
    });
}

Tweens::~Tweens() {
    std::erase(LiveServices(), this);
    // Callbacks must not find a half-destroyed service through old handles.
    entries_.clear();
    graveyard_.clear();
    spare_.clear();
}

Tweens* Tweens::Current() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        engine::Log::Error("tweens: no world is current; the tween is not made");
        return nullptr;
    }
    return &world->Service<Tweens>();
}

// A linear search, short because the list has one element per existing service.
bool Tweens::Live(const Tweens* service) {
    if (!service) return false;
    const auto& live = LiveServices();
    return std::find(live.begin(), live.end(), service) != live.end();
}

// Takes ownership of the driver and only queues the tween: neither getter nor setter runs here, so
// chained settings still apply before the start. Without a driver the result is an empty handle,
// on which all calls do nothing.
Tween Tweens::Add(const char* kind, std::unique_ptr<TweenDriver> driver, float duration,
                  const engine::Object* subject) {
    if (!driver) {
        engine::Log::Error(std::string(kind) + ": nothing to animate; the tween is not made");
        return {};
    }
    std::unique_ptr<Entry> e;
    if (spare_.empty()) {
        e = std::make_unique<Entry>();
    } else {
        // Compact cleared this entry before storing it, so only the fields that differ from a new
        // entry's are set below.
        e = std::move(spare_.back());
        spare_.pop_back();
    }
    e->id = nextId++;
    e->kind = kind;
    e->driver = std::move(driver);
    e->duration = Sanitize(duration, kind, "duration");
    if (subject) {
        e->subject.Reset(subject);
        e->target.Reset(subject);
        e->hasSubject = e->hasTarget = e->targetIsSubject = true;
        Count(*e, subject);
    }
    const std::uint64_t id = e->id;
    entries_.push_back(std::move(e));
    return Tween(this, id);
}

// The binary search relies on ascending ids: Add appends growing ones and Compact keeps the order.
// An ended entry may still be in the list, so dead is tested as well and its handle reads as
// inactive at once.
Tweens::Entry* Tweens::Find(std::uint64_t id) const {
    auto it = std::lower_bound(
        entries_.begin(), entries_.end(), id,
        [](const std::unique_ptr<Entry>& e, std::uint64_t v) { return e->id < v; });
    if (it == entries_.end() || (*it)->id != id || (*it)->dead) return nullptr;
    return it->get();
}

// The path of every running tween every frame, inlined into Update.
[[gnu::always_inline]] inline bool Tweens::SubjectGone(Entry& e) {
    // The flags tell "never had one" from "had one that is now destroyed", as the reference is
    // null in both cases. After SetTarget with another object both are watched, and losing either
    // ends the tween.
    if ((e.hasSubject && !e.subject) || (e.hasTarget && !e.targetIsSubject && !e.target)) {
        End(e);
        return true;
    }
    return false;
}

// Returns whether the caller may go on with the tween; false means it has already ended, so a
// caller must not finish it a second time.
[[gnu::always_inline]] inline bool Tweens::Write(Entry& e, float p) {
    if (!Guarded(e.kind, e.id, "writing a value", [&] { e.driver->Apply(p); })) {
        End(e);
        return false;
    }
    if (e.onUpdate) Guarded(e.kind, e.id, "OnUpdate", [&] { e.onUpdate(); });
    return !e.dead;  // OnUpdate may have killed or completed it
}

[[gnu::always_inline]] inline void Tweens::Advance(Entry& e, double dt) {
    if (SubjectGone(e)) return;
    // Written as a negation so that a NaN delta also counts as frozen.
    if (!(dt > 0.0)) {
        // Frozen, unless there is nothing left to wait for.
        const bool nothingLeft =
            (e.started || e.delay <= 0.f) && e.elapsed + kTimeSlack >= e.duration;
        if (!nothingLeft) return;
        dt = 0.0;
    }
    if (!e.started) {
        e.waited += dt;
        // With a delay of 0.5 and frames of 0.3, the first frame leaves waited at 0.3 and returns;
        // the second brings it to 0.6, and about 0.1 is passed on as running time. Long frames
        // therefore don't push the end back.
        if (e.waited + kTimeSlack < e.delay) return;
        dt = std::max(0.0, e.waited - e.delay);  // the rest of the frame counts for the tween
        if (!Begin(e)) return;
    }
    e.elapsed += dt;
    const bool done = e.elapsed + kTimeSlack >= e.duration;
    // A zero duration always gives done, so the division is never by zero. Using the literal 1 at
    // the end, not the curve's result, lets drivers recognise the last write and store the exact
    // end.
    const float p = done ? 1.f : Evaluate(e.ease, static_cast<float>(e.elapsed / e.duration));
    if (!Write(e, p)) return;
    if (done) Finish(e);
}

void Tweens::Update(float scaledDt, float unscaledDt) {
    // A nested run would end in Compact, which moves and shrinks entries_ while the outer loop is
    // still indexing up to its old count.
    if (updating_) {
        engine::Log::Error("tweens: Update called from inside a tween update; ignored");
        return;
    }
    updating_ = true;
    // Tweens made by callbacks during this update wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];  // entries are heap-held: stable while the vector grows
        // Ended earlier in this same pass, for example by the callback of a tween before it; it
        // stays in place until Compact.
        if (e.dead) continue;
        Advance(e, e.unscaled ? unscaledDt : scaledDt);
    }
    updating_ = false;
    Compact();
}

bool Tweens::Begin(Entry& e) {
    // Set before the getter runs, so a getter that completes its own tween doesn't start it again.
    e.started = true;
    if (!Guarded(e.kind, e.id, "reading the start value", [&] { e.driver->Begin(e.relative); })) {
        End(e);
        return false;
    }
    return true;
}

void Tweens::Finish(Entry& e) {
    End(e);  // first, so the callback sees the tween as ended
    if (e.onComplete) Guarded(e.kind, e.id, "OnComplete", [&] { e.onComplete(); });
}

// Moves the tween's count from its old target to the new one, or just removes it when the new one
// is null. An object's key is erased as its last tween leaves, so contains() in KillTweensOf means
// at least one live tween.
void Tweens::Count(Entry& e, const engine::Object* target) {
    if (e.counted) {
        auto it = liveTargets_.find(e.counted);
        if (it != liveTargets_.end() && --it->second <= 0) liveTargets_.erase(it);
    }
    e.counted = e.dead ? nullptr : target;
    if (e.counted) ++liveTargets_[e.counted];
}

// Safe to repeat: the dead test keeps dead_ and the target count from changing twice. The entry
// and its callbacks stay intact until Compact, which Finish depends on to call onComplete
// afterwards.
void Tweens::End(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    Count(e, nullptr);
    ++dead_;
    if (e.completion) e.completion->Complete();
}

void Tweens::KillEntry(Entry& e, bool complete) {
    if (e.dead) return;
    if (!complete) {
        End(e);
        return;
    }
    if (e.completing) return;  // Complete() from its own OnUpdate while completing
    e.completing = true;
    if (SubjectGone(e)) return;
    // A tween still in its delay must read its start first, as a relative end is computed from it.
    if (!e.started && !Begin(e)) return;
    e.elapsed = e.duration;
    // If OnUpdate kills the tween during this write, Write returns false and OnComplete is not
    // run.
    if (!Write(e, 1.f)) return;
    Finish(e);
}

int Tweens::KillTweensOf(const engine::Object* target, bool complete) {
    if (!target || !liveTargets_.contains(target)) return 0;
    int ended = 0;
    // Callbacks run by a completing kill may add tweens. The count taken here leaves those out,
    // and indexing survives the vector's reallocation where iterators would not.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || !e.hasTarget || e.target.get() != target) continue;
        KillEntry(e, complete);
        ++ended;
    }
    return ended;
}

int Tweens::KillAll(bool complete) {
    int ended = 0;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        KillEntry(e, complete);
        ++ended;
    }
    return ended;
}

int Tweens::CountOf(const engine::Object* target) const {
    if (!target) return 0;
    int n = 0;
    for (const auto& e : entries_)
        if (!e->dead && e->hasTarget && e->target.get() == target) ++n;
    return n;
}

// Adds only what is lacking: Reserve(100) with 30 entries and 10 spares makes 60 more. The vectors
// get the same capacity, so Compact can move entries between them without allocating.
void Tweens::Reserve(int count) {
    if (count <= 0) return;
    const auto n = static_cast<std::size_t>(count);
    entries_.reserve(n);
    graveyard_.reserve(n);
    spare_.reserve(n);
    // A smaller reserve would rehash the table down: only ever grown.
    if (static_cast<float>(liveTargets_.bucket_count()) * liveTargets_.max_load_factor() <
        static_cast<float>(n))
        liveTargets_.reserve(n);
    while (entries_.size() + spare_.size() < n) spare_.push_back(std::make_unique<Entry>());
    engine::block_pool::Reserve(kDriverBlock, n);
}

int Tweens::ActiveCount() const {
    // Between a kill and the next Compact the list still holds ended tweens: 5 entries with 2 dead
    // give 3.
    return static_cast<int>(entries_.size() - dead_);
}

void Tweens::Compact() {
    if (dead_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Live entries slide down in order: with ids 4, 5, 6, 7 and 5 dead, 4 moves onto itself
        // (harmless for unique_ptr), 5 goes to the graveyard, and 6 and 7 move one place down. The
        // resize then drops only an empty pointer.
        if (entries_[i]->dead)
            graveyard_.push_back(std::move(entries_[i]));
        else
            entries_[kept++] = std::move(entries_[i]);
    }
    entries_.resize(kept);
    // Reset before anything is cleared, because a destructor run by Clear may kill further tweens,
    // and those must be counted for the next Compact.
    dead_ = 0;
    // Cleared only now: a captured object's destructor may call back into
    // tweens. The cleared entries are kept for the next tweens.
    for (std::size_t i = 0; i < graveyard_.size(); ++i) {
        // Cleared before it becomes a spare, so that a tween made by one of those destructors
        // can't be given this half-cleared entry.
        graveyard_[i]->Clear();
        spare_.push_back(std::move(graveyard_[i]));
    }
    graveyard_.clear();
}

// ---------------------------------------------------------------- handle

Tweens* Tween::Service() const {
    return id_ != 0 && Tweens::Live(service_) ? service_ : nullptr;
}

// Gives null for an empty handle, a service that is gone and an ended tween alike, which is why
// the handle's methods need just one test.
Tweens::Entry* Tweens::Lookup(const Tween& t) {
    Tweens* s = t.Service();
    return s ? s->Find(t.id_) : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    // Allowed while running: elapsed time is kept and the next update reads the new curve at that
    // point, so the value may jump.
    if (e) e->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    if (!e) return *this;
    if (e->started) {
        engine::Log::Warning(std::string(e->kind) + ": SetDelay on a started tween is ignored");
        return *this;
    }
    // Time already waited still counts: after 0.4 of a delay of 1, setting 0.5 leaves 0.1 to wait.
    e->delay = Sanitize(seconds, e->kind, "delay");
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    if (e) e->unscaled = unscaled;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    if (!e) return *this;
    // The flag is handed to the driver once, in Begin, so a later change could have no effect.
    if (e->started) {
        engine::Log::Warning(std::string(e->kind) + ": SetRelative on a started tween is ignored");
        return *this;
    }
    e->relative = relative;
    return *this;
}

Tween Tween::SetTarget(const engine::Object* target) const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    if (!e) return *this;
    e->target.Reset(target);
    e->hasTarget = target != nullptr;
    // The subject itself is left alone: a new or null target changes what KillTweensOf matches,
    // but the tween still ends if the object it writes to is destroyed.
    e->targetIsSubject = e->hasTarget && e->subject.get() == target;
    service_->Count(*e, target);
    return *this;
}

Tween Tween::OnComplete(TweenCallback fn) const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    if (e) e->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(TweenCallback fn) const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    if (e) e->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    if (e) service_->KillEntry(*e, complete);
}

bool Tween::IsActive() const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    return e != nullptr;
}

engine::WaitFor Tween::WaitForCompletion() const {
    Tweens::Entry* e = Tweens::Lookup(*this);
    if (!e) {
        // An ended tween has no entry to wait on, so the wait is built on a completion that is
        // already over.
        engine::Completion over;
        over.Complete();
        return engine::WaitFor{over};
    }
    // Later waits on the same tween share this one; End completes it.
    if (!e->completion) e->completion.emplace();
    return engine::WaitFor{*e->completion};
}

// ---------------------------------------------------------------- free functions

int KillTweensOf(const engine::Object* target, bool complete) {
    engine::World* world = engine::World::CurrentOrNull();
    // FindService may give null, which here means there are no tweens to end.
    Tweens* tweens = world ? world->FindService<Tweens>() : nullptr;
    return tweens ? tweens->KillTweensOf(target, complete) : 0;
}

int KillTweensOf(const engine::Transform& transform, bool complete) {
    // Uses the world of the transform's own object, which need not be the current one.
    Tweens* tweens = transform.gameObject().world().FindService<Tweens>();
    return tweens ? tweens->KillTweensOf(&transform.gameObject(), complete) : 0;
}

bool IsTweening(const engine::Object* target) {
    engine::World* world = engine::World::CurrentOrNull();
    Tweens* tweens = world ? world->FindService<Tweens>() : nullptr;
    return tweens && tweens->CountOf(target) > 0;
}

namespace detail {
namespace {

class IntDriver final : public TweenDriver {
  public:
    IntDriver(std::function<int()> get, std::function<void(int)> set, int end)
        : get_(std::move(get)), set_(std::move(set)), to_(end) {}
    void Begin(bool relative) override {
        start_ = get_();
        // Relative with a start of 10 and a given 5 ends at 15. to_ keeps the number as given,
        // end_ the resolved end.
        end_ = relative ? start_ + to_ : to_;
    }
    void Apply(float p) override {
        if (p == 1.f) {
            set_(end_);
            return;
        }
        // Computed in double, since float can't hold every int above 16777216 and an int
        // subtraction could overflow. From 3 to 0 at p 0.5 this gives 1.5, which is written as 2.
        const double v = start_ + (static_cast<double>(end_) - start_) * p;
        set_(static_cast<int>(std::lround(v)));
    }

  private:
    std::function<int()> get_;
    std::function<void(int)> set_;
    int to_;
    int start_ = 0;
    int end_ = 0;
};

template <class V>
Tween MakeValueTween(std::function<V()> get, std::function<void(V)> set, V end, float d) {
    if (!get || !set) {
        engine::Log::Error("To: a getter and a setter are needed; the tween is not made");
        return {};
    }
    Tweens* tweens = Tweens::Current();
    if (!tweens) return {};
    // The null subject means that no object's lifetime is watched until SetTarget names one.
    return tweens->Add("To", MakeValueDriver<V>(std::move(get), std::move(set), end), d, nullptr);
}

}  // namespace

Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float end, float d) {
    return MakeValueTween<float>(std::move(get), std::move(set), end, d);
}

Tween ToInt(std::function<int()> get, std::function<void(int)> set, int end, float d) {
    // Repeats the test of MakeValueTween, which ints don't go through because they need the
    // rounding driver.
    if (!get || !set) {
        engine::Log::Error("To: a getter and a setter are needed; the tween is not made");
        return {};
    }
    Tweens* tweens = Tweens::Current();
    if (!tweens) return {};
    return tweens->Add("To", std::make_unique<IntDriver>(std::move(get), std::move(set), end), d,
                       nullptr);
}

Tween ToVector2(std::function<engine::Vector2()> get, std::function<void(engine::Vector2)> set,
                engine::Vector2 end, float d) {
    return MakeValueTween<engine::Vector2>(std::move(get), std::move(set), end, d);
}

Tween ToVector3(std::function<engine::Vector3()> get, std::function<void(engine::Vector3)> set,
                engine::Vector3 end, float d) {
    return MakeValueTween<engine::Vector3>(std::move(get), std::move(set), end, d);
}

Tween ToColor(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
              engine::Color end, float d) {
    return MakeValueTween<engine::Color>(std::move(get), std::move(set), end, d);
}

}  // namespace detail
}  // namespace platform
