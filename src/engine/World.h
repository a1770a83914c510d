#pragma once
// The engine instance: owns every object, the scenes, the templates, the clocks
// and the frame. One world is current at a time (tests make a fresh one each).
//
// World::Step(dt) runs one frame, in this order:
//   1. time      game time += dt * time scale (read once, same all frame);
//                wall clock and unscaled time += dt; pending scene loads advance
//   2. physics   fixed steps of fixedDeltaTime that have fallen due (none at
//                time scale 0): the physics hook moves bodies and dispatches
//                trigger enter/stay/exit
//   3. start     Start() for every shown, enabled component that has not had it
//   4. update    Update() of every live component whose class has one, in
//                creation order; components made during this frame wait for
//                the next
//   5. routines  routines whose wait is over resume
//   6. tweens    the tween hook
//   7. agents    the navigation hook
//   8. end       end-of-frame waits resume, deferred destroys run, memory of
//                destroyed objects is freed
// At time scale 0 game time stands still, physics does not step and scaled
// waits, tweens and agents do not advance; Update still runs with deltaTime 0.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/WorldService.h"

namespace engine {

using FrameHook = std::function<void(float dt)>;

enum class FramePhase { Physics, Tweens, Navigation };

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // ---- objects ----
    // A new shown object at the root of the active scene (or under `parent`).
    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Destroyed at the end of the frame (objects with their children; or one component).
    void Destroy(Object* obj);
    // Destroyed now; safe from inside the object's own callbacks.
    void DestroyImmediate(Object* obj);
    // Marks a root object (or the root of `go`) to outlive scene loads.
    void DontDestroyOnLoad(GameObject* go);

    // ---- templates ----
    // Registers a named factory; returns the template's identity number.
    int RegisterTemplate(std::string name, TemplateFactory factory);
    bool HasTemplate(std::string_view name) const;
    int TemplateId(std::string_view name) const;
    // The template's own object tree, built once and kept out of every scene:
    // it never runs callbacks and is what game code holds as "the template".
    GameObject* TemplateAsset(std::string_view name);
    // A fresh copy built by the original's template, given the original's local
    // pose. Copies are called "<original name>(Clone)".
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(GameObject* original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
    T* Instantiate(T* original, Transform* parent = nullptr) {
        if (!original) return nullptr;
        GameObject* copy = Instantiate(&original->gameObject(), parent);
        return copy ? copy->GetComponentInChildren<T>(true) : nullptr;
    }

    // ---- scenes ----
    void RegisterScene(std::string name, SceneBuilder builder);
    // Replaces every loaded scene (objects marked to outlive loads stay).
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    Scene& ActiveScene() { return *scenes_.back(); }
    // The objects marked to outlive scene loads, as a scene of their own.
    const Scene& KeptScene() const { return *keptScene_; }
    // Frames a background load takes to reach 0.9.
    void SetSceneLoadFrames(int frames) { sceneLoader_.SetLoadFrames(frames); }

    // ---- search ----
    // Components of the loaded scenes in hierarchy order (scenes in load order,
    // then the objects kept across loads); shown ones only unless asked.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // First shown object of that name.
    GameObject* Find(std::string_view name) const;
    // Changes whenever a component joins or leaves the scenes (added,
    // destroyed, a scene loaded, an object kept across loads), and differs
    // between worlds: what a search found stays right while it is the same.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }

    // ---- frame ----
    void Step(float dt);
    const Clock& GetClock() const { return clock_; }
    void SetTimeScale(float scale) { clock_.timeScale = scale < 0.f ? 0.f : scale; }
    void SetWallClock(double secondsSinceEpoch);
    void AdvanceWallClock(double seconds) { clock_.wallClock += seconds; }
    void UseSystemWallClock();
    void SetFrameHook(FramePhase phase, FrameHook hook);
    bool InStep() const { return inStep_; }

    // The world's service of type S, made on first use as S(World&).
    template <class S>
    S& Service() {
        auto it = services_.find(std::type_index(typeid(S)));
        if (it != services_.end()) return static_cast<S&>(*it->second);
        auto made = std::make_unique<S>(*this);
        S& ref = *made;
        services_.emplace(std::type_index(typeid(S)), std::move(made));
        serviceOrder_.push_back(&ref);
        return ref;
    }
    template <class S>
    S* FindService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // ---- application ----
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }
    void Quit();
    bool IsQuitting() const { return quitting_; }

    // ---- routines (used by Component) ----
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    std::size_t RoutineCount() const;
    void ReserveRoutines(std::size_t count);

    // Runs one callback of `c`; an exception is logged, never passed on.
    template <class F>
    void Invoke(Component& c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogCallbackError(c, what, e.what());
        } catch (...) {
            LogCallbackError(c, what, "unknown exception");
        }
    }

    // The components whose class has an Update, in update order (creation
    // order); destroyed ones are null until the end of the frame.
    const std::vector<Component*>& UpdateList() const { return updateList_; }
    std::size_t ObjectCount() const { return objects_.size(); }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    static void LogCallbackError(Component& c, const char* what, const char* error);
    GameObject* NewObject(std::string name, Transform* parent);
    void OnComponentAttached(Component& c);
    void PropagateActive(GameObject& go);
    void ActivatePending();
    void Created(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void SetComponentEnabled(Component& c, bool value);
    void RefreshReady(const Component& c) {
        if (c.registered_ && c.updates_ && c.updateIndex_ < updateList_.size() &&
            updateList_[c.updateIndex_] == &c)
            updateReady_[c.updateIndex_] = c.live_ && c.started_ && !c.destroyed_;
    }
    void Unlist(Component& c);
    void ComponentsChanged();
    void DestroyTree(GameObject& go);
    void DestroyComponent(Component& c);
    void FreeDestroyed();
    void BeginConstruction(Scene* target);
    void EndConstruction();
    GameObject* Build(Templates::Entry& t, Scene* target);
    void BuildScene(const std::string& name, const SceneBuilder& builder);
    void AdvanceSceneLoads();
    void StepPhysics();
    std::vector<GameObject*>& Scratch();

    World* previous_;
    Clock clock_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, in load order
    std::unique_ptr<Scene> keptScene_;            // objects that outlive loads
    std::vector<Transform*> assetRoots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    // Every component of the scenes in creation order (pause and quit reach
    // them all), and the ones with an Update, in the same order.
    std::vector<Component*> components_;
    std::vector<Component*> updateList_;
    // Parallel to updateList_: 1 while the component is live and started, so
    // the update loop skips the hidden (mostly pooled) ones without touching them.
    std::vector<std::uint8_t> updateReady_;
    bool listsHaveHoles_ = false;
    std::uint64_t componentsVersion_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> destroyQueue_;
    Templates templates_;
    SceneLoader sceneLoader_;
    RoutineScheduler routines_{clock_};
    FrameHook physicsHook_, tweenHook_, navigationHook_;
    double physicsAccumulator_ = 0;
    int constructionDepth_ = 0;
    std::vector<Scene*> constructionTargets_;
    std::vector<GameObject*> constructed_;
    // One list per nesting depth; a deque so a nested call never moves an outer one.
    std::deque<std::vector<GameObject*>> scratch_;
    int scratchDepth_ = 0;
    bool inStep_ = false;
    bool paused_ = false;
    bool quitting_ = false;
    bool tearingDown_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> serviceOrder_;
};

// Shorthands on the current world, as game code writes them.
inline GameObject* Instantiate(GameObject* original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline void Destroy(Object* obj) {
    World::Current().Destroy(obj);
}
inline void DestroyImmediate(Object* obj) {
    World::Current().DestroyImmediate(obj);
}
inline void DontDestroyOnLoad(GameObject* go) {
    World::Current().DontDestroyOnLoad(go);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

// ---- templates ----

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    auto visitScene = [&](const Scene& s) {
        for (Transform* root : s.Roots()) {
            auto found = root->gameObject().GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    };
    for (const auto& s : scenes_) visitScene(*s);
    visitScene(*keptScene_);
    return out;
}

// Every T in the loaded scenes, shown or hidden, searched again only once
// components have come or gone (or the world is another one), so a caller
// asking each frame does not walk the scenes each frame. The list keeps the
// search's order; filter it by activeInHierarchy() for the shown ones.
template <class T>
class FoundComponents {
  public:
    const std::vector<T*>& All(const World& world) {
        if (world_ != &world || version_ != world.ComponentsVersion()) {
            found_ = world.FindObjectsOfType<T>(true);
            world_ = &world;
            version_ = world.ComponentsVersion();
        }
        return found_;
    }
    // The first of them, or null.
    T* First(const World& world) {
        const auto& all = All(world);
        return all.empty() ? nullptr : all.front();
    }

  private:
    const World* world_ = nullptr;
    std::uint64_t version_ = 0;
    std::vector<T*> found_;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    // Stops at the first match, in the order FindObjectsOfType lists them.
    auto first = [&](const Scene& s) -> T* {
        for (Transform* root : s.Roots())
            if (T* t = root->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    };
    for (const auto& s : scenes_)
        if (T* t = first(*s)) return t;
    return first(*keptScene_);
}

}  // namespace engine
