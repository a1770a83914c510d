#pragma once
// Runs callbacks after a delay of game time, once or repeatedly:
//   CounterHelper::Instance()->QueueAction(0.5f, [this] { canCatch = true; }, 1);
// Due actions run in this component's frame step, which sits in the update
// phase where the component was created (the engine updates in creation
// order): make the helper early, e.g. first in a scene, for follow-ups to run
// before the components created after it. An action is never run inside the
// call that queues it.
#include <functional>
#include <vector>

#include "engine/InlineFunction.h"
#include "framework/SceneSingleton.h"

class CounterHelper : public SceneSingleton<CounterHelper> {
  public:
    // Held inside the queue entry: queueing an action costs no heap block
    // once the queue has grown to its working size.
    using Action = engine::InlineFunction<96>;

    struct TimedAction {
        float executeTime = 0.f;  // game time it falls due
        float delayTime = 0.f;    // reused when it repeats
        Action action;
        int loopTimes = 1;  // runs still to come; 1 = last, 0 or less = without end
    };

    // Ascending executeTime; equal times keep the order they were queued in.
    std::vector<TimedAction> queuedActions;

    // Due at game time now + delay; repeats loopTime times (0 or less: without end).
    void QueueAction(float delayInSeconds, Action actionToExecute, int loopTime);
    // A countdown in steps of one second: runs `action` at once and every
    // second while time - 1, time - 2, ... stays at or above timeEnd, then
    // `actionEnd`. Either may be empty.
    void CountTime(float time, float timeEnd, std::function<void()> action,
                   std::function<void()> actionEnd);

    void Update() override;

  private:
    // Repeats whose delay is 0 or less, held back to the next frame step so
    // that they cannot run without end inside one.
    std::vector<TimedAction> nextFrame_;
};
