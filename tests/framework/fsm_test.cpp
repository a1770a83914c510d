/*
 * Pins down the order in which FsmSystem runs the exit, entry and step callbacks of its states. A
 * request made with setState() takes effect around execute(), and the tests differ in where it
 * comes from: outside the machine, inside a step or inside an entry. States journal their
 * callbacks, so the expected list shows both the order and the call in which a callback ran. The
 * last part lets a state drop or replace the table it lives in and checks that it survives until
 * its callback returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/FsmState.h"
#include "framework/FsmSystem.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A carrier's machine: "idle_state" in slot 0, "run_state" in slot 1, every
// callback written to a journal. Hooks let a test request states from inside.
class FsmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sizes the table and must come before Add(), since a machine without slots refuses
        // states.
        fsm.init(2);
        Add("idle_state");
        Add("run_state");
    }
    // The callbacks copy the name, because the parameter is gone when they run. They look up the
    // hooks at call time, so a test can set a hook after the state was added.
    void Add(const std::string& name) {
        auto state = std::make_shared<FsmState>(
            name,
            [this, name](FsmSystem& f) {
                journal.push_back(name + ":entry");
                // Indexing creates an empty function for a name without a hook, so it is tested
                // before the call.
                if (onEntry[name]) onEntry[name](f);
            },
            [this, name](FsmSystem& f) {
                journal.push_back(name + ":step");
                // Without a hook the step returns END, which finishes the execute() call.
                return onStep[name] ? onStep[name](f) : FsmSystem::END;
            },
            [this, name](FsmSystem&) { journal.push_back(name + ":exit"); });
        slots.push_back(fsm.add(state));
    }
    // Requested and stepped once, as the owners start.
    void StartIdle() {
        // "idle_state" sits in slot 0, where the machine starts anyway. Clearing the journal
        // afterwards leaves a test with just the callbacks it causes itself.
        fsm.setState("idle_state");
        fsm.execute();
        journal.clear();
    }

    FsmSystem fsm;
    std::vector<std::string> journal;
    std::vector<int> slots;
    std::map<std::string, std::function<void(FsmSystem&)>> onEntry;
    std::map<std::string, FsmState::Execute> onStep;
};

TEST_F(FsmTest, RequestFromOutsideRunsExitEntryAndStepInOneCall) {
    StartIdle();
    fsm.setState("run_state");
    fsm.execute();
    EXPECT_THAT(journal, ElementsAre("idle_state:exit", "run_state:entry", "run_state:step"));
    EXPECT_TRUE(fsm.isState("run_state"));
}

TEST_F(FsmTest, RequestInsideAStepExitsNowAndEntersAtTheNextCall) {
    StartIdle();
    onStep["idle_state"] = [](FsmSystem& f) {
        f.setState("run_state");
        return FsmSystem::END;
    };
    fsm.execute();
    // The old state is left in the call that made the request, but END stops there. Between the
    // two calls neither state is entered.
    EXPECT_THAT(journal, ElementsAre("idle_state:step", "idle_state:exit"));
    journal.clear();
    fsm.execute();
    EXPECT_THAT(journal, ElementsAre("run_state:entry", "run_state:step"));
}

TEST_F(FsmTest, ContinueAfterARequestEntersAndStepsTheNewStateAtOnce) {
    StartIdle();
    onStep["idle_state"] = [](FsmSystem& f) {
        f.setState("run_state");
        return FsmSystem::CONTINUE;
    };
    fsm.execute();
    // CONTINUE makes execute() go round again, so the entry and first step of the new state, left
    // for the next call under END, happen in this one.
    EXPECT_THAT(journal, ElementsAre("idle_state:step", "idle_state:exit", "run_state:entry",
                                     "run_state:step"));
}

TEST_F(FsmTest, RequestInsideAnEntryLeavesItUnsteppedAndExitsInTheSameCall) {
    StartIdle();
    onEntry["run_state"] = [](FsmSystem& f) { f.setState("idle_state"); };
    fsm.setState("run_state");
    fsm.execute();
    // "run_state" is entered and left without a step, because the request in its entry is already
    // waiting when the step would come.
    EXPECT_THAT(journal, ElementsAre("idle_state:exit", "run_state:entry", "run_state:exit"));
    journal.clear();
    fsm.execute();
    EXPECT_THAT(journal, ElementsAre("idle_state:entry", "idle_state:step"));
}

TEST_F(FsmTest, UnknownNamesAreIgnoredAndTheLastRequestWins) {
    StartIdle();
    fsm.setState("run_state");
    // A name not in the table leaves the earlier request standing; it does not clear it.
    fsm.setState("fly_state");
    fsm.execute();
    EXPECT_TRUE(fsm.isState("run_state"));

    journal.clear();
    fsm.setState("idle_state");
    fsm.setState("run_state");  // the current state: cancels the request
    fsm.execute();
    EXPECT_THAT(journal, ElementsAre("run_state:step"));
}

TEST_F(FsmTest, RequestingBackBeforeTheStepChangesNothing) {
    StartIdle();
    fsm.setState("run_state");
    fsm.setState("idle_state");
    fsm.execute();
    // Naming the current state withdraws the request, so it is neither left nor entered again.
    EXPECT_THAT(journal, ElementsAre("idle_state:step"));
    EXPECT_TRUE(fsm.isState("idle_state"));
}

TEST_F(FsmTest, FirstStepStartsAtSlotZeroEvenWithAnotherRequest) {
    fsm.setState("run_state");
    fsm.execute();
    // Without StartIdle(), slot 0 has not been entered yet. It still gets its entry and its exit
    // before the requested state takes over, but no step.
    EXPECT_THAT(journal, ElementsAre("idle_state:entry", "idle_state:exit"));
    journal.clear();
    fsm.execute();
    EXPECT_THAT(journal, ElementsAre("run_state:entry", "run_state:step"));
}

// Two states of one name: the name means the later slot, for requests and
// for the state test alike.
TEST(FsmNames, ANameGivenTwiceMeansItsLastSlot) {
    FsmSystem fsm;
    fsm.init(3);
    for (const char* name : {"walk", "idle", "walk"})
        fsm.add(std::make_shared<FsmState>(name, nullptr, nullptr));
    fsm.execute();  // slot 0 is entered first
    EXPECT_EQ(fsm.curStateIndex(), 0);
    // The current state is called "walk", yet the name stands for slot 2, so the test by name says
    // no while slot 0 is current.
    EXPECT_FALSE(fsm.isState("walk"));
    fsm.setState("walk");
    fsm.execute();
    EXPECT_EQ(fsm.curStateIndex(), 2);
    EXPECT_TRUE(fsm.isState("walk"));
    fsm.clearAll();
    EXPECT_FALSE(fsm.isState("walk"));
}

TEST_F(FsmTest, AddOnAFullTableReturnsMinusOne) {
    EXPECT_THAT(slots, ElementsAre(0, 1));
    EXPECT_EQ(fsm.add(std::make_shared<FsmState>("extra", nullptr, nullptr)), -1);
    fsm.setState("extra");
    fsm.execute();
    // The refused state left no name behind, so the request is ignored and the machine stays in
    // slot 0.
    EXPECT_EQ(fsm.curStateIndex(), 0);
}

TEST_F(FsmTest, ClearAllExitsTheEnteredStateAndForgetsTheTable) {
    StartIdle();
    fsm.clearAll();
    EXPECT_THAT(journal, ElementsAre("idle_state:exit"));
    EXPECT_EQ(fsm.curStateIndex(), FsmSystem::INVALID_INDEX);
    // The slots are gone along with the states; adding works again after another init().
    EXPECT_EQ(fsm.add(std::make_shared<FsmState>("x", nullptr, nullptr)), -1);
}

TEST(FsmSystemTest, ANewMachineDoesNothing) {
    FsmSystem fsm;
    fsm.execute();
    fsm.setState("idle_state");
    EXPECT_EQ(fsm.add(std::make_shared<FsmState>("idle_state", nullptr, nullptr)), -1);
    EXPECT_EQ(fsm.curStateIndex(), FsmSystem::INVALID_INDEX);
    // A table of size zero has no slot 0 to start in, so the index stays invalid.
    fsm.init(0);
    EXPECT_EQ(fsm.curStateIndex(), FsmSystem::INVALID_INDEX);
}

TEST(FsmSystemTest, AStateWithoutCallbacksEndsItsStep) {
    FsmSystem fsm;
    fsm.init(1);
    fsm.add(std::make_shared<FsmState>("only", nullptr, nullptr));
    fsm.execute();  // must return, not loop
    EXPECT_TRUE(fsm.isState("only"));
}

// A state whose own callback drops or replaces the machine's table, then
// goes on using itself (as an owner resetting from inside a step does); the
// sanitizer build reports the state if it was freed under the call.
class Resetting : public IFsmState {
  public:
    Resetting(std::string name, std::function<void(FsmSystem&)> reset, bool inEntry)
        : _name(std::move(name)), _reset(std::move(reset)), _inEntry(inEntry) {}
    const std::string& name() const override { return _name; }
    // The flag decides which of the two callbacks performs the reset, so one class covers both the
    // entry and the step rows.
    void entry(FsmSystem& f) override {
        if (_inEntry) Run(f);
    }
    FsmSystem::ACTION execute(FsmSystem& f) override {
        if (!_inEntry) Run(f);
        return FsmSystem::END;
    }
    void exit(FsmSystem&) override { log.push_back(_name + ":exit"); }
    std::vector<std::string> log;

  private:
    void Run(FsmSystem& f) {
        _reset(f);
        // By now the table may have dropped its reference. Reading _name and writing to log
        // requires the machine to hold the state itself while the callback runs.
        log.push_back(_name + ":after reset");  // touches the state itself
    }
    std::string _name;
    std::function<void(FsmSystem&)> _reset;
    bool _inEntry;
};

// One way to reset from inside a callback, with the slot index expected once execute() has
// returned.
struct ResetRow {
    const char* name;
    std::function<void(FsmSystem&)> reset;
    bool inEntry;
    int stateAfter;
};
void PrintTo(const ResetRow& row, std::ostream* os) {
    *os << row.name;
}

class FsmResetTest : public testing::TestWithParam<ResetRow> {};

TEST_P(FsmResetTest, TheRunningStateOutlivesItsTable) {
    const ResetRow& row = GetParam();
    FsmSystem fsm;
    fsm.init(1);
    auto state = std::make_shared<Resetting>("only", row.reset, row.inEntry);
    // Watches without owning, so it does not keep the state alive and can tell when it was freed.
    std::weak_ptr<Resetting> watch = state;
    // Moved, not copied: a reference left in the test would keep the state alive and the expiry
    // check below would fail.
    fsm.add(std::move(state));
    fsm.execute();
    EXPECT_EQ(fsm.curStateIndex(), row.stateAfter);
    EXPECT_TRUE(watch.expired());  // freed once the step returned
}

INSTANTIATE_TEST_SUITE_P(
    Resets, FsmResetTest,
    testing::Values(ResetRow{"ClearAllInAStep", [](FsmSystem& f) { f.clearAll(); }, false,
                             FsmSystem::INVALID_INDEX},
                    ResetRow{"NewTableInAStep", [](FsmSystem& f) { f.init(2); }, false, 0},
                    ResetRow{"ClearAllInAnEntry", [](FsmSystem& f) { f.clearAll(); }, true,
                             FsmSystem::INVALID_INDEX},
                    ResetRow{"AdoptedTableInAnEntry",
                             [](FsmSystem& f) {
                                 // Hands over a ready-made table of one state in place of a size;
                                 // the machine then points at its slot 0.
                                 f.init({std::make_shared<FsmState>("other", nullptr, nullptr)});
                             },
                             true, 0}),
    [](const testing::TestParamInfo<ResetRow>& info) { return std::string(info.param.name); });

}  // namespace
