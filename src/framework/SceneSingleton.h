#pragma once
// Base of the scene-wide managers that are found (or made) on first access:
//
//   class TutorialManager : public SceneSingleton<TutorialManager> { ... };
//   TutorialManager::Instance()->Begin();
//
// The cache is a Ref, so it empties when the instance is destroyed (or its
// world ends) and the next access searches again.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "framework/TypeName.h"

template <class T>
class SceneSingleton : public engine::Component {
  public:
    // Never empty while a world exists: searched for, or made on a new object.
    static T* Instance();

    // Overrides run this first, then their own work.
    void OnCreated() override {
        Instance();
        engine::DontDestroyOnLoad(&gameObject());
    }

  private:
    static engine::Ref<T>& Cached() {
        static engine::Ref<T> cached;
        return cached;
    }
};

template <class T>
T* SceneSingleton<T>::Instance() {
    engine::Ref<T>& cached = Cached();
    if (cached) return cached.get();
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        engine::Log::Error(PlainTypeName<T>() + ".Instance: no world is running");
        return nullptr;
    }
    std::vector<T*> found = world->FindObjectsOfType<T>();
    if (!found.empty()) {
        cached = found.front();
        if (found.size() > 1)
            engine::Log::Error("There is more than one " + PlainTypeName<T>() + " in the scene.");
    }
    if (!cached) {
        // The new component's creation step reads Instance and caches itself
        // through the search above; the assignment below covers a T whose
        // creation step does not.
        engine::GameObject* go = world->CreateGameObject();
        T* made = go->AddComponent<T>();
        if (!cached) cached = made;
    }
    return cached.get();
}
