/*
 * Runs a table of states, one current at a time. Requests only set _nextIndex; execute later
 * compares it with _curIndex and does the exit, switch and entry itself, so callbacks can request
 * a change while their state is running. _isEntry records whether the current state has been
 * entered and therefore is owed an exit.
 */
#include "framework/FsmSystem.h"

#include <utility>

void FsmSystem::init(int capacity) {
    if (capacity <= 0) return;
    clearAll();
    // Creates empty slots, which add fills in order.
    _states.emplace(static_cast<std::size_t>(capacity));
    _curIndex = _nextIndex = 0;
}

void FsmSystem::init(std::vector<std::shared_ptr<IFsmState>> stateTbl) {
    if (stateTbl.empty()) return;
    clearAll();
    _states = std::move(stateTbl);
    _curIndex = _nextIndex = 0;
    for (std::size_t i = 0; i < _states->size(); ++i)
        if (const auto& s = (*_states)[i]) Name(s->name(), static_cast<int>(i));
}

void FsmSystem::Name(const std::string& name, int slot) {
    for (auto& entry : _names)
        if (entry.first == name) {
            // An earlier state of the same name can then be reached only by index.
            entry.second = slot;  // the later slot wins
            return;
        }
    _names.emplace_back(name, slot);
}

int FsmSystem::add(std::shared_ptr<IFsmState> state) {
    if (!_states || _stateCnt >= static_cast<int>(_states->size())) return INVALID_INDEX;
    int slot = _stateCnt++;
    // A null state still uses up a slot but gets no name.
    if (state) Name(state->name(), slot);
    (*_states)[static_cast<std::size_t>(slot)] = std::move(state);
    return slot;
}

int FsmSystem::IndexOf(const std::string& name) const {
    // A handful of states, mostly of different lengths: a scan beats hashing.
    for (const auto& [known, slot] : _names)
        if (known == name) return slot;
    return INVALID_INDEX;
}

void FsmSystem::setState(const std::string& name) {
    if (!_states) return;
    const int index = IndexOf(name);
    if (index != INVALID_INDEX && InTable(index)) _nextIndex = index;
}

void FsmSystem::setState(int index) {
    if (InTable(index)) _nextIndex = index;
}

void FsmSystem::next() {
    // Counts from the requested slot, not the current one: two calls in slot 0 before a switch
    // lead to slot 2, and slot 1 is never entered.
    if (InTable(_nextIndex + 1)) ++_nextIndex;
}

bool FsmSystem::isState(const std::string& name) const {
    const int index = IndexOf(name);
    // A requested state does not count until execute has switched to it.
    return index != INVALID_INDEX && index == _curIndex;
}

void FsmSystem::clearAll() {
    if (!_states) return;
    // Exit runs while the table and names are still in place, so the callback can use them.
    if (_isEntry)
        if (auto cur = StateAt(_curIndex)) cur->exit(*this);
    _names.clear();
    DropTable();
    _isEntry = false;
    _stateCnt = 0;
    _curIndex = _nextIndex = INVALID_INDEX;
}

void FsmSystem::DropTable() {
    if (_states && _running > 0) _retired.push_back(std::move(*_states));
    _states.reset();
}

void FsmSystem::execute() {
    IFsmState* state = StateAt(_curIndex);
    if (!state) return;
    // A callback may drop the table under the state that runs it: dropped
    // tables live until the outermost step returns.
    struct Running {
        FsmSystem& fsm;
        // Counts nested execute calls; the destructor also runs when a callback throws, so the
        // count stays right.
        explicit Running(FsmSystem& f) : fsm(f) { ++fsm._running; }
        ~Running() {
            if (--fsm._running == 0 && !fsm._retired.empty()) fsm._retired.clear();
        }
    } running(*this);
    ACTION result = CONTINUE;
    // Most calls step the entered state once, with nothing requested before
    // or during the step: that path leaves the loop after one test.
    if (_isEntry && _nextIndex == _curIndex) {
        result = state->execute(*this);
        if (result != CONTINUE && _nextIndex == _curIndex) return;
    }
    // If state 0 calls next and returns CONTINUE, its exit and the entry and first step of state 1
    // all happen in this call. With END, the exit and switch still happen, but entry waits for the
    // next call.
    for (;;) {
        if (_isEntry && _nextIndex != _curIndex) {
            if (IFsmState* cur = StateAt(_curIndex)) cur->exit(*this);
            _isEntry = false;
            _curIndex = _nextIndex;
        }
        if (result != CONTINUE) return;
        state = StateAt(_curIndex);
        if (!state) return;
        if (!_isEntry) {
            state->entry(*this);
            _isEntry = true;
        }
        // When entry has already requested another state, this one is not stepped: END stands, so
        // the loop exits it, switches and returns.
        result = END;
        if (_nextIndex == _curIndex) result = state->execute(*this);
    }
}
