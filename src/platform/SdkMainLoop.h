#pragma once
// The main-loop side of the SDK stand-ins (ad mediation, analytics, remote
// configuration). Every SDK callback is queued here and run by Pump(), never
// inside the call that caused it and never on another thread.
//
// Who pumps: the game places one SdkDispatcher component on an object that
// outlives scene loads (the world has no free per-frame hook); it pumps once
// per frame in its Update. Tests may call Pump() directly instead.
//
// Timing: a delay is measured on the world's unscaled clock, because a network
// does not stop when the game sets its time scale to 0 (a rewarded ad is shown
// while game time stands still). A delay of 0 means "at the next pump".
// Within one pump, callbacks run in order of due time, then of posting.
// Callbacks posted while a pump runs wait for the next pump.
//
// Worker threads: a stand-in that answers from a worker reserves a Handoff on
// the main thread, starts the worker with RunWorker, and the worker delivers
// the main-loop part through the Handoff (a mutex-guarded inbox). The result
// is due at the reservation's due time; if the worker has not answered by then
// the pump waits for it (at most WorkerWait(), once per handoff), so a headless run is
// reproducible frame for frame whatever the thread timing. Workers must not
// log (the log is main-thread only): they hand their findings over instead.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/World.h"

namespace platform {

class SdkMainLoop : public engine::WorldService {
    struct Inbox;

  public:
    // Filled once, from any thread.
    class Handoff {
      public:
        Handoff() = default;
        // Later deliveries of the same handoff are ignored.
        void Deliver(std::function<void()> fn) const;

      private:
        friend class SdkMainLoop;
        Handoff(std::shared_ptr<Inbox> inbox, std::uint64_t id)
            : inbox_(std::move(inbox)), id_(id) {}
        std::shared_ptr<Inbox> inbox_;
        std::uint64_t id_ = 0;
    };

    explicit SdkMainLoop(engine::World& world);
    ~SdkMainLoop() override;  // joins every worker

    // The service of the current world.
    static SdkMainLoop& Get();

    // Main thread. Runs `fn` at the first pump `delaySeconds` from now.
    void Post(std::function<void()> fn, double delaySeconds = 0);
    // Main thread. A slot due `delaySeconds` from now, for a worker to fill.
    Handoff Reserve(double delaySeconds = 0);
    // Main thread. Starts `work` on its own thread, joined at the latest when
    // the world ends. When `work` throws, `onFailure` is delivered through
    // `failure` in its place, so the main loop is never left waiting.
    void RunWorker(std::function<void()> work);
    void RunWorker(std::function<void()> work, Handoff failure, std::function<void()> onFailure);

    // Runs every due callback. A callback that throws is logged as an error.
    void Pump();
    // Pump(), but at most once per frame (several dispatchers do no harm).
    void PumpOncePerFrame();

    // Callbacks and handoffs not run yet.
    std::size_t PendingCount() const { return items_.size(); }
    // Blocks until every reserved handoff has been delivered by its worker or
    // the timeout passes; true when none is missing. Runs nothing.
    bool WaitForWorkers(std::chrono::milliseconds timeout);

    static std::chrono::milliseconds WorkerWait() { return std::chrono::milliseconds(2000); }

  private:
    struct Item {
        double due = 0;
        std::uint64_t seq = 0;
        std::function<void()> fn;
        std::uint64_t handoff = 0;  // 0: fn is the callback
        bool late = false;          // already waited for once
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    // The handoff's callback, waiting for the worker up to `timeout`.
    std::function<void()> Collect(std::uint64_t id, std::chrono::milliseconds timeout);
    void JoinFinishedWorkers();

    engine::World& world_;
    std::vector<Item> items_;
    std::uint64_t nextSeq_ = 1;
    std::int64_t lastPumpFrame_ = -1;
    std::shared_ptr<Inbox> inbox_;
    std::vector<Worker> workers_;
};

// Base of a stand-in whose callbacks the main loop delivers. The loop is made
// first, so that it outlives the stand-in (services end newest first).
class SdkService : public engine::WorldService {
  protected:
    explicit SdkService(engine::World& world) : world_(world) { world_.Service<SdkMainLoop>(); }
    // Runs `fn` at the first pump `delaySeconds` of unscaled time from now.
    void Post(std::function<void()> fn, double delaySeconds = 0) {
        world_.Service<SdkMainLoop>().Post(std::move(fn), delaySeconds);
    }

    engine::World& world_;
};

// Pumps the SDK callbacks of its world once per frame.
class SdkDispatcher : public engine::Component {
  public:
    void Update() override;
};

}  // namespace platform
