/*
 * Makes the order of engine callbacks testable: entries read "tag:event", such as "a:enable", and
 * recorders sharing one journal interleave in call order. A hook runs after its entry is written,
 * so whatever it triggers is listed behind it.
 */
#pragma once
// A component that writes every callback it gets into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
  public:
    Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    std::function<void(Recorder&)> onCreated, onEnable, onDisable, onStart, onUpdate, onDestroy;
    int updates = 0;

    void OnCreated() override { Note("created", onCreated); }
    void OnEnable() override { Note("enable", onEnable); }
    void OnDisable() override { Note("disable", onDisable); }
    void Start() override { Note("start", onStart); }
    void Update() override {
        // Counted before the hook runs, so onUpdate sees 1 in the first update.
        ++updates;
        Note("update", onUpdate);
    }
    void OnApplicationPause(bool paused) override { Write(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Write("quit"); }
    void OnDestroy() override { Note("destroy", onDestroy); }

    const std::string& tag() const { return tag_; }

  private:
    void Write(const std::string& what) {
        if (journal_) journal_->push_back(tag_ + ":" + what);
    }
    void Note(const std::string& what, const std::function<void(Recorder&)>& hook) {
        Write(what);
        if (hook) hook(*this);
    }
    // Not owned, and may be null to record nothing; otherwise it must outlive the recorder.
    Journal* journal_;
    std::string tag_;
};

}  // namespace testing_support
