#pragma once
// The routines of one world: started on a component, resumed when their wait
// is over (World::Step's routine phase and its end of frame), stopped with
// their owner.
#include <cstddef>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Component;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait; the owner is live and shown.
    RoutineId Start(Component& owner, Routine::Handle handle);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    std::size_t Count() const;
    // Room for `count` routines at once: the list and their frames, so that
    // starting up to that many allocates nothing.
    void Reserve(std::size_t count);
    // Resumes every routine whose wait is over: frame and time waits, or
    // (endOfFrame) the end-of-frame waits.
    void Run(bool endOfFrame);
    // Drops every routine without resuming it.
    void Clear();

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        Ref<Component> ownerRef;
        RoutineId id;
        bool running = false;
        bool stop = false;
    };

    bool Resume(Entry& e);

    const Clock& clock_;
    std::vector<Entry> routines_;
    RoutineId nextId_ = 1;
};

}  // namespace engine
