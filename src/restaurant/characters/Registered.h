#pragma once
// Every instance of a component class, so a trigger zone can tell what stays
// in it without a type search of the other object's components: most of what
// stays in a zone is of another kind, and each failed search costs a cast per
// component. One instance of the class per object is assumed.
#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

template <class T>
class Registered {
  public:
    // The instance on `go` that is not destroyed, or null.
    static T* On(const engine::GameObject& go) {
        // A component is attached to its object right after it is made,
        // before any contact can ask about it.
        for (Registered* r : All()) {
            T* t = static_cast<T*>(r);
            if (&t->gameObject() == &go && !t->destroyed()) return t;
        }
        return nullptr;
    }

    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

  protected:
    Registered() { All().push_back(this); }
    ~Registered() { std::erase(All(), this); }

  private:
    static std::vector<Registered*>& All() {
        static std::vector<Registered*> all;
        return all;
    }
};
