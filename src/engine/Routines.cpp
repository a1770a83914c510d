/*
 * Implements the world's routine list and the static time accessors, both working from the world's
 * clock. An awaitable calls BeginWait on suspending, which records the kind of wait and the frame;
 * RunRoutines later compares that record with the clock and resumes routines that are due. Entries
 * keep their place until the end of a pass, and a routine that is executing is only flagged for
 * stopping, never destroyed under itself.
 */
#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace detail {
// Must run before the awaitable stores its own deadline, condition or signal, because it clears
// what the previous wait left behind.
void BeginWait(Routine::promise_type& p, WaitKind kind) {
    p.kind = kind;
    // RunRoutines skips ordinary waits until the frame count has passed this number, so a routine
    // that loops on a wait advances at most one step per frame.
    p.setFrame = World::Current().clock().frameCount;
    p.condition = nullptr;
    p.signal.reset();
}
double NowGame() {
    return World::Current().clock().time;
}
double NowReal() {
    return World::Current().clock().unscaledTime;
}
}  // namespace detail

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    // From here the Routine object no longer frees the frame, so every path below must destroy it
    // or hand it to the list.
    Routine::Handle h = routine.Release();
    // Id 0 means nothing was started.
    if (!h) return 0;
    if (owner.destroyed_ || !owner.owner_->activeInHierarchy_) {
        Log::Warning("routine not started: '" + owner.name() + "' is inactive");
        h.destroy();
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    // Listed before its first run, because Resume looks the entry up by id and the routine may
    // stop itself or start others meanwhile.
    routines_.push_back({h, &owner, Ref<Component>(&owner), id, false, false});
    Resume(routines_.back());
    return id;
}

// Runs the routine to its next wait. Entries are only appended while routines
// run, so the entry is found again by id afterwards.
bool World::Resume(RoutineEntry& entry) {
    RoutineId id = entry.id;
    Routine::Handle h = entry.handle;
    // Makes StopRoutine defer the destruction and a nested RunRoutines pass over this entry.
    entry.running = true;
    h.resume();
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const RoutineEntry& e) { return e.id == id; });
    if (it == routines_.end()) return false;
    it->running = false;
    if (h.done() || it->stop) {
        // The promise kept any exception that escaped the coroutine body; it is logged here and
        // goes no further, so other routines carry on.
        if (h.done() && h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                Log::Error("exception in a routine of '" + it->owner->name() + "': " + e.what());
            } catch (...) {
                Log::Error("unknown exception in a routine of '" + it->owner->name() + "'");
            }
        }
        // Destroying a suspended frame also runs the destructors of the locals alive in it.
        h.destroy();
        it->handle = {};
        return false;
    }
    return true;
}

void World::StopRoutine(RoutineId id) {
    for (auto& e : routines_) {
        if (e.id != id || !e.handle) continue;
        if (e.running) {
            e.stop = true;
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

// Matches by owner address and may hit several entries, including the routine that is making the
// call.
void World::StopRoutines(const Component& owner) {
    for (auto& e : routines_) {
        if (e.owner != &owner || !e.handle) continue;
        if (e.running) {
            e.stop = true;
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

std::size_t World::RoutineCount() const {
    // Leaves out emptied entries and those flagged to stop but still executing.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const RoutineEntry& e) { return e.handle && !e.stop; }));
}

void World::RunRoutines(bool endOfFrame) {
    const std::int64_t frame = clock_.frameCount;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle || e.running) continue;
        // The owner is gone, so the routine is dropped without being resumed.
        if (!e.ownerRef) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        auto& p = e.handle.promise();
        bool ready = false;
        if (endOfFrame) {
            ready = p.kind == WaitKind::EndOfFrame;
        } else if (p.setFrame < frame) {
            try {
                switch (p.kind) {
                    case WaitKind::NextFrame:
                        ready = true;
                        break;
                    case WaitKind::GameSeconds:
                        ready = clock_.time >= p.until;
                        break;
                    case WaitKind::RealSeconds:
                        ready = clock_.unscaledTime >= p.until;
                        break;
                    case WaitKind::Until:
                        // Without a condition, Until never becomes ready, whereas While below is
                        // ready at once.
                        ready = p.condition && p.condition();
                        break;
                    case WaitKind::While:
                        ready = !p.condition || !p.condition();
                        break;
                    case WaitKind::Signal:
                        // The flag is shared with the Completion, so it can be read even after the
                        // awaited object has gone.
                        ready = !p.signal || *p.signal;
                        break;
                    case WaitKind::EndOfFrame:
                    case WaitKind::None:
                        break;
                }
            } catch (const std::exception& ex) {
                Log::Error("exception in a routine condition of '" + e.owner->name() +
                           "': " + ex.what());
                // The routine is suspended while its condition is tested, so this destroys it at
                // once; the loop then goes on with the next entry.
                StopRoutine(e.id);
                continue;
            }
        }
        if (ready) Resume(routines_[i]);
    }
    // Removal waits until the loop is over, since erasing earlier would shift the entries still to
    // be visited.
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

// ---- Time ----

float Time::time() {
    // A float loses precision as time grows: near 100000 seconds its steps are about 0.008 s, so
    // long-running sums are better based on timeAsDouble.
    return static_cast<float>(World::Current().clock().time);
}
double Time::timeAsDouble() {
    return World::Current().clock().time;
}
float Time::deltaTime() {
    return static_cast<float>(World::Current().clock().deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().clock().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return World::Current().clock().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(World::Current().clock().unscaledDeltaTime);
}
float Time::timeScale() {
    return World::Current().clock().timeScale;
}
void Time::timeScale(float value) {
    // Goes through the world's setter, unlike the getters here, which read the clock directly.
    World::Current().SetTimeScale(value);
}
float Time::fixedDeltaTime() {
    return World::Current().clock().fixedDeltaTime;
}
std::int64_t Time::frameCount() {
    return World::Current().clock().frameCount;
}
double Time::wallClock() {
    return World::Current().clock().wallClock;
}

}  // namespace engine
