#pragma once
// A state made of a name and up to three callbacks; a missing step ends the call.
#include <functional>
#include <string>
#include <utility>

#include "framework/FsmSystem.h"

class FsmState : public IFsmState {
  public:
    using Entry = std::function<void(FsmSystem&)>;
    // Trailing return: a test framework defines a function-like ACTION macro.
    using Execute = std::function<auto(FsmSystem&)->FsmSystem::ACTION>;
    using Exit = std::function<void(FsmSystem&)>;

    FsmState(std::string name, Entry entry, Execute execute, Exit exit = nullptr)
        : _entry(std::move(entry)),
          _execute(std::move(execute)),
          _exit(std::move(exit)),
          _name(std::move(name)) {}

    const std::string& name() const override { return _name; }
    void entry(FsmSystem& fsm) override {
        if (_entry) _entry(fsm);
    }
    FsmSystem::ACTION execute(FsmSystem& fsm) override {
        return _execute ? _execute(fsm) : FsmSystem::END;
    }
    void exit(FsmSystem& fsm) override {
        if (_exit) _exit(fsm);
    }

  private:
    Entry _entry;
    Execute _execute;
    Exit _exit;
    std::string _name;
};
