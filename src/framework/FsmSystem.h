#pragma once
// A small state machine with string-named states. Its owner fills the table
// once, requests states by name and steps it once per frame; a request is
// recorded and taken by the next step (old exit, new entry, new step).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IFsmState;

class FsmSystem {
  public:
    // What a state's step returns: END stops stepping for this call, CONTINUE
    // steps again at once (meant to follow a request).
    enum ACTION { END = 0, CONTINUE = 1 };
    static constexpr int INVALID_INDEX = -1;

    // A fresh table of `capacity` slots (nothing for 0 or less).
    void init(int capacity);
    // Adopts a ready table (nothing for an empty one).
    void init(std::vector<std::shared_ptr<IFsmState>> stateTbl);
    // The slot the state went to, or -1 with no table or a full one.
    int add(std::shared_ptr<IFsmState> state);
    // Unknown names are ignored; the last request before a step wins.
    void setState(const std::string& name);
    void setState(int index);
    void next();
    void execute();
    // Runs the entered state's exit, then forgets the table.
    void clearAll();

    bool isState(const std::string& name) const;
    bool isState(int index) const { return _curIndex == index; }
    int curStateIndex() const { return _curIndex; }

  private:
    using Table = std::vector<std::shared_ptr<IFsmState>>;
    bool InTable(int index) const {
        return _states && index >= 0 && index < static_cast<int>(_states->size());
    }
    IFsmState* StateAt(int index) const {
        return InTable(index) ? (*_states)[static_cast<std::size_t>(index)].get() : nullptr;
    }
    // The slot of the state named `name`, or INVALID_INDEX.
    int IndexOf(const std::string& name) const;
    // Files `name` under `slot` (a name given again moves to the later slot).
    void Name(const std::string& name, int slot);
    // Drops the table; while a step runs it is kept aside until the step
    // returns, since the running state may be in it.
    void DropTable();

    std::optional<Table> _states;
    std::vector<Table> _retired;
    int _running = 0;
    // The states' names as they were added, with their slots.
    std::vector<std::pair<std::string, int>> _names;
    int _stateCnt = 0;
    int _curIndex = INVALID_INDEX;
    int _nextIndex = INVALID_INDEX;
    bool _isEntry = false;
};

class IFsmState {
  public:
    virtual ~IFsmState() = default;
    virtual const std::string& name() const = 0;
    virtual void entry(FsmSystem& fsm) = 0;
    virtual FsmSystem::ACTION execute(FsmSystem& fsm) = 0;
    virtual void exit(FsmSystem& fsm) = 0;
};
