/*
 * Owns the coroutine frames of started routines and resumes each one when the wait recorded on its
 * promise is over. Start runs a routine at once to its first wait, and Run later polls the list in
 * starting order. Stopping only empties an entry's handle, or flags the entry if its routine is
 * executing; Run removes emptied entries at the end of a pass, so indexes stay steady during it.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/BlockPool.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

// The largest routine frame the game keeps room for.
constexpr std::size_t kFrameBlock = 256;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    // Handles do not own their frames, so each one left must be destroyed by hand.
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
}

// Takes over the handle, which must not be null. The routine may already have finished when the id
// is returned; stopping that id then does nothing.
RoutineId RoutineScheduler::Start(Component& owner, Routine::Handle h) {
    RoutineId id = nextId_++;
    routines_.push_back({h, &owner, Ref<Component>(&owner), id, false, false});
    Resume(routines_.back());
    return id;
}

// Runs the routine to its next wait. Entries are only appended while routines
// run, so the entry is found again by id afterwards.
bool RoutineScheduler::Resume(Entry& entry) {
    RoutineId id = entry.id;
    // Copied because a routine that starts another can make the vector reallocate, leaving the
    // entry reference dangling.
    Routine::Handle h = entry.handle;
    entry.running = true;
    h.resume();
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const Entry& e) { return e.id == id; });
    if (it == routines_.end()) return false;
    it->running = false;
    // A stop requested while the routine ran takes effect here, once it has suspended.
    if (h.done() || it->stop) {
        if (h.done() && h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                Log::Error("exception in a routine of '" + it->owner->name() + "': " + e.what());
            } catch (...) {
                Log::Error("unknown exception in a routine of '" + it->owner->name() + "'");
            }
        }
        h.destroy();
        it->handle = {};
        return false;
    }
    return true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : routines_) {
        if (e.id != id || !e.handle) continue;
        if (e.running) {
            // A coroutine must not be destroyed while it executes, so Resume does it afterwards.
            e.stop = true;
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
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

void RoutineScheduler::Reserve(std::size_t count) {
    routines_.reserve(count);
    block_pool::Reserve(kFrameBlock, count);
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const Entry& e) { return e.handle && !e.stop; }));
}

void RoutineScheduler::Run(bool endOfFrame) {
    const std::int64_t frame = clock_.frameCount;
    // Routines started during this pass land beyond this count; they have already run to their
    // first wait.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = routines_[i];
        if (!e.handle || e.running) continue;
        if (!e.ownerRef) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        auto& p = e.handle.promise();
        bool ready = false;
        if (endOfFrame) {
            // No frame check here: an end-of-frame wait begun this frame resumes in this same
            // frame.
            ready = p.kind == WaitKind::EndOfFrame;
        } else if (p.setFrame < frame) {
            try {
                switch (p.kind) {
                    case WaitKind::NextFrame:
                        ready = true;
                        break;
                    case WaitKind::GameSeconds:
                        // With a wait of 0.5 begun at time 10, until is 10.5 and the first pass at
                        // or past that resumes it. Even a wait of 0 lasts until the next frame,
                        // because of the setFrame test.
                        ready = clock_.time >= p.until;
                        break;
                    case WaitKind::RealSeconds:
                        ready = clock_.unscaledTime >= p.until;
                        break;
                    case WaitKind::Until:
                        ready = p.condition && p.condition();
                        break;
                    case WaitKind::While:
                        ready = !p.condition || !p.condition();
                        break;
                    case WaitKind::Signal:
                        ready = !p.signal || *p.signal;
                        break;
                    case WaitKind::EndOfFrame:
                    case WaitKind::None:
                        break;
                }
            } catch (const std::exception& ex) {
                Log::Error("exception in a routine condition of '" + e.owner->name() +
                           "': " + ex.what());
                Stop(e.id);
                continue;
            }
        }
        // Indexes afresh, since a condition may have started a routine and moved the entries.
        if (ready) Resume(routines_[i]);
    }
    std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
