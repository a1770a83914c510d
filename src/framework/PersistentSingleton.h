#pragma once
// Base of the managers registered by their first instance. Later copies
// destroy their own object during creation, so a scene may carry its own copy
// for editing without ever running two.
//
// An override of OnCreated runs the base step first and stops when it was the
// duplicate:
//   void OnCreated() override {
//       PersistentSingleton::OnCreated();
//       if (!IsAlive()) return;
//       ...
//   }
#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "framework/TypeName.h"

template <class T>
class PersistentSingleton : public engine::Component {
  public:
    // Empty until the first T was created; never searches, never creates.
    static T* Instance() { return Registered().get(); }

    void OnCreated() override {
        if (Registered()) {
            engine::DestroyImmediate(&gameObject());
            return;
        }
        T* self = dynamic_cast<T*>(this);
        ENGINE_ASSERT(self, "a PersistentSingleton<T> that is not a T");
        Registered() = self;
        engine::DontDestroyOnLoad(&gameObject());
    }

  private:
    static engine::Ref<T>& Registered() {
        static engine::Ref<T> instance;
        return instance;
    }
};
