#pragma once
// An ordered list of callbacks with ids (a button's onClick, a toggle's
// onValueChanged). Invoking is re-entrancy safe: a listener may add or remove
// listeners, itself included, while the list runs. Listeners added during a
// run are first called by the next run; listeners removed during a run are not
// called after the removal. A listener that throws is logged and the rest
// still run.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

using ListenerId = int;

template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    explicit Listeners(const char* label = "listener") : label_(label) {}
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    // Returns an id for RemoveListener; an empty function is refused (0).
    ListenerId AddListener(Fn fn) {
        if (!fn) {
            Log::Warning(std::string("AddListener: empty ") + label_ + " ignored");
            return 0;
        }
        ListenerId id = nextId_++;
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(fn), false}));
        return id;
    }

    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (auto& e : entries_)
            if (e->id == id && !e->removed) {
                e->removed = true;
                Compact();
                return true;
            }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        InvokeWhile([] { return true; }, args...);
    }

    // Runs the listeners in order while keepGoing() holds (checked before
    // each), so an owner destroyed by one of them stops the rest.
    template <class Pred>
    void InvokeWhile(Pred&& keepGoing, Args... args) {
        ++depth_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
            Entry& e = *entries_[i];
            if (e.removed) continue;
            if (!keepGoing()) break;
            // Entries live on the heap and removal only marks them, so the
            // function being called stays put even if the list grows under it.
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("exception in ") + label_ + ": " + ex.what());
            } catch (...) {
                Log::Error(std::string("exception in ") + label_ + ": unknown exception");
            }
        }
        --depth_;
        Compact();
    }

  private:
    struct Entry {
        ListenerId id;
        Fn fn;
        bool removed;
    };

    // Removed entries are erased only when no run is in progress, so the
    // function being called is never destroyed under itself.
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    const char* label_;
    std::vector<std::unique_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
