#include "framework/FsmSystem.h"

#include <utility>

void FsmSystem::init(int capacity) {
    if (capacity <= 0) return;
    clearAll();
    _states.emplace(static_cast<std::size_t>(capacity));
    _curIndex = _nextIndex = 0;
}

void FsmSystem::init(std::vector<std::shared_ptr<IFsmState>> stateTbl) {
    if (stateTbl.empty()) return;
    clearAll();
    _states = std::move(stateTbl);
    _curIndex = _nextIndex = 0;
    for (std::size_t i = 0; i < _states->size(); ++i)
        if (const auto& s = (*_states)[i]) _indexTbl[s->name()] = static_cast<int>(i);
}

int FsmSystem::add(std::shared_ptr<IFsmState> state) {
    if (!_states || _stateCnt >= static_cast<int>(_states->size())) return INVALID_INDEX;
    int slot = _stateCnt++;
    if (state) _indexTbl[state->name()] = slot;
    (*_states)[static_cast<std::size_t>(slot)] = std::move(state);
    return slot;
}

void FsmSystem::setState(const std::string& name) {
    if (!_states) return;
    auto it = _indexTbl.find(name);
    if (it != _indexTbl.end() && InTable(it->second)) _nextIndex = it->second;
}

void FsmSystem::setState(int index) {
    if (InTable(index)) _nextIndex = index;
}

void FsmSystem::next() {
    if (InTable(_nextIndex + 1)) ++_nextIndex;
}

bool FsmSystem::isState(const std::string& name) const {
    auto it = _indexTbl.find(name);
    return it != _indexTbl.end() && it->second == _curIndex;
}

void FsmSystem::clearAll() {
    if (!_states) return;
    if (_isEntry)
        if (auto cur = StateAt(_curIndex)) cur->exit(*this);
    _indexTbl.clear();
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
    if (!StateAt(_curIndex)) return;
    // A callback may drop the table under the state that runs it: dropped
    // tables live until the outermost step returns.
    struct Running {
        FsmSystem& fsm;
        explicit Running(FsmSystem& f) : fsm(f) { ++fsm._running; }
        ~Running() {
            if (--fsm._running == 0) fsm._retired.clear();
        }
    } running(*this);
    ACTION result = CONTINUE;
    for (;;) {
        if (_isEntry && _nextIndex != _curIndex) {
            if (IFsmState* cur = StateAt(_curIndex)) cur->exit(*this);
            _isEntry = false;
            _curIndex = _nextIndex;
        }
        if (result != CONTINUE) return;
        IFsmState* state = StateAt(_curIndex);
        if (!state) return;
        if (!_isEntry) {
            state->entry(*this);
            _isEntry = true;
        }
        result = END;
        if (_nextIndex == _curIndex) result = state->execute(*this);
    }
}
