/*
 * Keeps delayed actions sorted by due time, so each frame step only looks at the front of the
 * queue. Update takes due entries off, runs them and queues the repeats again through QueueAction;
 * CountTime is built on the same queue by queuing its own next step.
 */
#include "framework/CounterHelper.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"

void CounterHelper::QueueAction(float delayInSeconds, Action actionToExecute, int loopTime) {
    if (!actionToExecute) {
        engine::Log::Warning("CounterHelper.QueueAction: empty action ignored");
        return;
    }
    float due = engine::Time::time() + delayInSeconds;
    // Searching for the first later entry places this one behind those with an equal time, which
    // keeps queuing order.
    auto at = std::upper_bound(queuedActions.begin(), queuedActions.end(), due,
                               [](float t, const TimedAction& a) { return t < a.executeTime; });
    queuedActions.insert(at,
                         TimedAction{due, delayInSeconds, std::move(actionToExecute), loopTime});
}

void CounterHelper::CountTime(float time, float timeEnd, std::function<void()> action,
                              std::function<void()> actionEnd) {
    // The step is taken before the test: from 3 down to 1, action runs at 2 and 1, a second apart,
    // and actionEnd runs a second later in place of 0.
    time -= 1.f;
    if (time >= timeEnd) {
        if (action) action();
        QueueAction(
            1.f,
            [this, time, timeEnd, action = std::move(action), actionEnd = std::move(actionEnd)] {
                CountTime(time, timeEnd, action, actionEnd);
            },
            1);
    } else if (actionEnd) {
        actionEnd();
    }
}

void CounterHelper::Update() {
    for (TimedAction& held : nextFrame_)
        QueueAction(held.delayTime, std::move(held.action), held.loopTimes);
    nextFrame_.clear();

    const float now = engine::Time::time();
    while (!queuedActions.empty() && now >= queuedActions.front().executeTime) {
        // Taken off first: the action may queue more (and the list may grow).
        TimedAction due = std::move(queuedActions.front());
        queuedActions.erase(queuedActions.begin());
        try {
            due.action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("CounterHelper: a queued action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("CounterHelper: a queued action failed");
        }
        // A failed run counts like any other: loopTimes 3 goes to 2, then 1, and ends after the
        // third run.
        if (due.loopTimes == 1) continue;
        // Without end stays without end (and never counts down past the int range).
        due.loopTimes = due.loopTimes <= 0 ? 0 : due.loopTimes - 1;
        // A repeat is timed from the frame that ran it, so lateness adds up: delay 1 due at 5.0
        // but run at 5.02 is queued for 6.02.
        if (due.delayTime <= 0.f)
            nextFrame_.push_back(std::move(due));
        else
            QueueAction(due.delayTime, std::move(due.action), due.loopTimes);
    }
}
