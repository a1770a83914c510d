/*
 * Queues SDK callbacks and runs them from Pump once the world's unscaled clock reaches their due
 * time. A plain callback goes straight into items_; a worker's answer gets an empty item there
 * plus a reserved id in the Inbox, which Deliver fills from the worker thread and Collect empties
 * during a pump. The Inbox and each worker's done flag are shared between threads; items_ and
 * workers_ have no lock and belong to the main thread.
 */
#include "platform/SdkMainLoop.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Log.h"

namespace platform {

// Handoffs share ownership of this, so a Deliver made after the loop is gone still finds a live
// mutex. An id moves from reserved to delivered and leaves that when Collect takes it.
struct SdkMainLoop::Inbox {
    std::mutex mutex;
    std::condition_variable arrived;
    std::unordered_set<std::uint64_t> reserved;  // not delivered yet
    std::unordered_map<std::uint64_t, std::function<void()>> delivered;
};

void SdkMainLoop::Handoff::Deliver(std::function<void()> fn) const {
    if (!inbox_) return;
    {
        std::lock_guard lock(inbox_->mutex);
        // Erasing the id is what makes a handoff single-use: a second Deliver finds nothing to
        // erase and drops its fn.
        if (inbox_->reserved.erase(id_) == 0) return;
        // An empty fn becomes a do-nothing one, because Pump reads an empty result as no answer
        // yet and would requeue the item.
        inbox_->delivered.emplace(
            id_, fn ? std::move(fn) : [] {});
    }
    inbox_->arrived.notify_all();
}

SdkMainLoop::SdkMainLoop(engine::World& world) : world_(world), inbox_(std::make_shared<Inbox>()) {}

SdkMainLoop::~SdkMainLoop() {
    for (Worker& w : workers_)
        if (w.thread.joinable()) w.thread.join();
}

SdkMainLoop& SdkMainLoop::Get() {
    return engine::World::Current().Service<SdkMainLoop>();
}

void SdkMainLoop::Post(std::function<void()> fn, double delaySeconds) {
    if (!fn) return;
    const double due = world_.GetClock().unscaledTime + std::max(0.0, delaySeconds);
    items_.push_back(Item{due, nextSeq_++, std::move(fn), 0});
}

SdkMainLoop::Handoff SdkMainLoop::Reserve(double delaySeconds) {
    // The number is both queue position and handoff id. Counting from 1 leaves 0 free to mark a
    // plain callback, and taking it here orders results by reservation, not by which worker
    // finishes first.
    const std::uint64_t seq = nextSeq_++;
    {
        std::lock_guard lock(inbox_->mutex);
        inbox_->reserved.insert(seq);
    }
    const double due = world_.GetClock().unscaledTime + std::max(0.0, delaySeconds);
    items_.push_back(Item{due, seq, nullptr, seq});
    return Handoff(inbox_, seq);
}

void SdkMainLoop::RunWorker(std::function<void()> work) {
    RunWorker(std::move(work), Handoff(), nullptr);
}

// If work already delivered through the same handoff before throwing, onFailure is dropped, as the
// slot is used up. With a default handoff the exception is swallowed silently.
void SdkMainLoop::RunWorker(std::function<void()> work, Handoff failure,
                            std::function<void()> onFailure) {
    JoinFinishedWorkers();
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back(Worker{std::thread([work = std::move(work), failure = std::move(failure),
                                           onFailure = std::move(onFailure), done]() mutable {
                                  // An exception must not end the process; the
                                  // failure is handed over instead.
                                  try {
                                      if (work) work();
                                  } catch (...) {
                                      failure.Deliver(std::move(onFailure));
                                  }
                                  // Set as the thread's last step, so the join in
                                  // JoinFinishedWorkers has next to nothing to wait for.
                                  done->store(true);
                              }),
                              done});
}

void SdkMainLoop::JoinFinishedWorkers() {
    std::erase_if(workers_, [](Worker& w) {
        if (!w.done->load()) return false;
        if (w.thread.joinable()) w.thread.join();
        return true;
    });
}

std::function<void()> SdkMainLoop::Collect(std::uint64_t id, std::chrono::milliseconds timeout) {
    std::unique_lock lock(inbox_->mutex);
    inbox_->arrived.wait_for(lock, timeout, [&] { return inbox_->delivered.count(id) > 0; });
    auto it = inbox_->delivered.find(id);
    if (it == inbox_->delivered.end()) return nullptr;
    std::function<void()> fn = std::move(it->second);
    inbox_->delivered.erase(it);
    return fn;
}

void SdkMainLoop::Pump() {
    // Frame steps are floats that drift by nanoseconds per frame: a callback due
    // after 1 s of 0.02 s frames must come at frame 50, not 51.
    constexpr double kSlack = 1e-6;
    const double now = world_.GetClock().unscaledTime;
    // Taken out before any runs, so what they post waits for the next pump.
    auto notDue = [&](const Item& item) { return item.due > now + kSlack; };
    // Items not yet due stay at the front in their order; the due tail moves to a local vector, so
    // callbacks may grow items_ without upsetting the loop below.
    auto first = std::stable_partition(items_.begin(), items_.end(), notDue);
    std::vector<Item> due(std::make_move_iterator(first), std::make_move_iterator(items_.end()));
    items_.erase(first, items_.end());
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });

    for (Item& item : due) {
        if (item.handoff != 0) {
            // A late worker is waited for once; later pumps only look.
            item.fn =
                Collect(item.handoff, item.late ? std::chrono::milliseconds(0) : WorkerWait());
            if (!item.fn) {
                if (!item.late)
                    engine::Log::Warning("SdkMainLoop: a worker has not answered within " +
                                         std::to_string(WorkerWait().count()) +
                                         " ms; its result will be delivered when it arrives");
                item.late = true;
                // Due again at the next pump, with its old seq: an item late at 1.00 still runs
                // before a callback due at 1.01.
                item.due = now;
                items_.push_back(std::move(item));
                continue;
            }
        }
        try {
            item.fn();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("SdkMainLoop: exception in an SDK callback: ") +
                               e.what());
        } catch (...) {
            engine::Log::Error("SdkMainLoop: unknown exception in an SDK callback");
        }
    }
    JoinFinishedWorkers();
}

void SdkMainLoop::PumpOncePerFrame() {
    const std::int64_t frame = world_.GetClock().frameCount;
    if (frame == lastPumpFrame_) return;
    // Noted before pumping, so a callback that calls this again in the same frame returns at once
    // instead of nesting a pump.
    lastPumpFrame_ = frame;
    Pump();
}

// Delivered results still waiting for a pump do not count as missing; a reservation nobody fills
// makes this run to the timeout.
bool SdkMainLoop::WaitForWorkers(std::chrono::milliseconds timeout) {
    std::unique_lock lock(inbox_->mutex);
    return inbox_->arrived.wait_for(lock, timeout, [&] { return inbox_->reserved.empty(); });
}

void SdkDispatcher::Update() {
    world().Service<SdkMainLoop>().PumpOncePerFrame();
}

}  // namespace platform
