/*
 * Runs the life of objects, components, templates and scenes, and steps them frame by frame. New
 * objects go through NewObject; while a construction is open their callbacks are held back, and
 * closing the outermost one activates them through PropagateActive, which calls Created and
 * Enable. Destruction runs callbacks and unlinks at once but parks the memory until FreeDestroyed,
 * so raw pointers in the lists outlast the phase that walks them. Callbacks can re-enter much of
 * this, which is why flags are set before a callback runs and many loops go by index.
 */
#include "engine/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <typeinfo>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Sqlite.h"

namespace engine {
namespace {

// Worlds nest like a stack: the constructor saves the previous one and the destructor restores it,
// so they have to be destroyed in reverse order of creation.
World* current = nullptr;
// Shared by every world, so two worlds never show the same version.
std::uint64_t lastComponentsVersion = 0;

std::string TypeName(const Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the result is freed by hand; on failure it is null,
    // which free accepts.
    std::free(demangled);
    return out;
}

double SystemWallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The kept scene stays outside scenes_, and so BuildScene does not destroy its objects with the
// rest.
World::World() : previous_(current), keptScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    current = this;
    ComponentsChanged();
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    clock_.wallClock = SystemWallClock();
}

World::~World() {
    tearingDown_ = true;
    // Destroy every root with its callbacks, until nothing made during
    // teardown is left.
    for (int guard = 0; guard < 8 && !objects_.empty(); ++guard) {
        // References, because destroying one root may destroy another through its callbacks. The
        // bound of eight rounds ends the teardown even if callbacks keep making objects.
        std::vector<Ref<GameObject>> roots;
        for (auto& o : objects_)
            if (!o->transform_.parent_) roots.emplace_back(o.get());
        for (auto& r : roots)
            if (r) DestroyImmediate(r.get());
    }
    routines_.Clear();
    templates_.ForgetAssets();
    FreeDestroyed();
    // Anything eight rounds did not empty is dropped here without the destroy pass.
    objects_.clear();
    // Services go last, newest first, once nothing can call into them.
    physicsHook_ = tweenHook_ = navigationHook_ = nullptr;
    while (!serviceOrder_.empty()) {
        WorldService* s = serviceOrder_.back();
        serviceOrder_.pop_back();
        for (auto it = services_.begin(); it != services_.end(); ++it)
            if (it->second.get() == s) {
                services_.erase(it);
                break;
            }
    }
    current = previous_;
}

World& World::Current() {
    ENGINE_ASSERT(current, "no engine::World exists");
    return *current;
}

World* World::CurrentOrNull() {
    return current;
}

// ---------------------------------------------------------------- callbacks

void World::LogCallbackError(Component& c, const char* what, const char* error) {
    Log::Error("exception in " + TypeName(c) + "." + what + " on '" + c.name() + "': " + error);
}

void World::Created(Component& c) {
    if (c.created_ || c.destroyed_) return;
    // Set before the callback, so a nested activation cannot run OnCreated twice.
    c.created_ = true;
    Invoke(c, "OnCreated", [&] { c.OnCreated(); });
}

// A component is live when it is enabled, not destroyed, and on an object active in the hierarchy.
// Calling this for a component that is already live, or not yet allowed to be, does nothing.
void World::Enable(Component& c) {
    if (c.live_ || c.destroyed_ || !c.enabled_ || !c.owner_->activeInHierarchy_) return;
    c.live_ = true;
    RefreshReady(c);
    // pendingStart_ keeps one entry per component: switched off and on again before its start, it
    // is not queued twice.
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStart_.push_back(&c);
    }
    Invoke(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::Disable(Component& c) {
    // Pairs OnDisable with an earlier OnEnable. The start queue is left alone; Step drops hidden
    // components from it.
    if (!c.live_) return;
    c.live_ = false;
    RefreshReady(c);
    Invoke(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::SetComponentEnabled(Component& c, bool value) {
    c.enabled_ = value;
    // Before creation, or on an inactive object, the wish is just stored; PropagateActive acts on
    // it later through Enable.
    if (!c.created_ || !c.owner_->activeInHierarchy_) return;
    if (value)
        Enable(c);
    else
        Disable(c);
}

void World::OnComponentAttached(Component& c) {
    GameObject& go = *c.owner_;
    if (go.isAsset_) return;  // template assets are inert
    // Step skips Update in this frame, so a component attached during frame 5 gets its first
    // Update in frame 6 at the earliest.
    c.createdFrame_ = clock_.frameCount;
    c.registered_ = true;
    ComponentsChanged();
    // Remembering the slot lets Unlist clear it without a search.
    c.listIndex_ = components_.size();
    components_.push_back(&c);
    if (c.updates_) {
        c.updateIndex_ = updateList_.size();
        updateList_.push_back(&c);
        // updateReady_ runs parallel to updateList_; the two must grow and shrink together.
        updateReady_.push_back(0);
    }
    // Callbacks wait here until PropagateActive finds the object active.
    if (constructionDepth_ > 0 || !go.activeInHierarchy_) return;
    // OnCreated may destroy the component or deactivate its object, so both are checked before
    // enabling.
    Ref<Component> alive(&c);
    Created(c);
    if (alive && go.activeInHierarchy_) Enable(c);
}

// Hands out one list per nesting level, so a reaction that changes the hierarchy again does not
// clear the list the outer call is walking. The caller raises scratchDepth_ while it uses the
// list; clearing keeps the capacity for the next use.
std::vector<GameObject*>& World::Scratch() {
    if (scratchDepth_ >= static_cast<int>(scratch_.size())) scratch_.emplace_back();
    auto& v = scratch_[static_cast<std::size_t>(scratchDepth_)];
    v.clear();
    return v;
}

// Recomputes "active in hierarchy" below `go`, then runs the reactions of the
// objects whose state changed, parents before children. Flags are set for the
// whole subtree first so a reaction sees a consistent hierarchy.
void World::PropagateActive(GameObject& go) {
    if (go.isAsset_ || go.destroyed_) return;
    // An object still under construction waits for ActivatePending.
    if (constructionDepth_ > 0 && go.pendingActivation_) return;
    std::vector<GameObject*>& changed = Scratch();
    ++scratchDepth_;
    Transform* parent = go.transform_.parent_;
    bool parentActive = parent ? parent->owner_->activeInHierarchy_ : true;
    // A parent awaiting activation counts as inactive, so a child cannot wake before it.
    if (parent && parent->owner_->pendingActivation_) parentActive = false;

    // Pass 1: flags.
    struct Frame {
        GameObject* obj;
        bool parentActive;
    };
    auto visit = [&](auto&& self, GameObject& o, bool pActive) -> void {
        bool now = pActive && o.activeSelf_ && !o.destroyed_;
        // An unchanged state means nothing below changes either, so the walk stops. Pending
        // objects are walked regardless, as their children carry flags to clear.
        if (now == o.activeInHierarchy_ && !o.pendingActivation_) return;
        o.pendingActivation_ = false;
        if (now != o.activeInHierarchy_) {
            o.activeInHierarchy_ = now;
            changed.push_back(&o);
        }
        for (Transform* child : o.transform_.children_) self(self, *child->owner_, now);
    };
    visit(visit, go, parentActive);

    // Pass 2: reactions. A reaction may change the hierarchy again; objects
    // whose state no longer matches are skipped.
    for (std::size_t i = 0; i < changed.size(); ++i) {
        GameObject* o = changed[i];
        if (o->destroyed_) continue;
        // If a reaction flips the object again, the nested call has already handled the new state,
        // and the check inside the loop leaves the rest to it.
        bool target = o->activeInHierarchy_;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            if (o->destroyed_ || o->activeInHierarchy_ != target) break;
            Component& c = *o->components_[k];
            if (target) {
                Created(c);
                if (o->activeInHierarchy_) Enable(c);
            } else {
                Disable(c);
                // Deactivating an object ends its routines, while SetComponentEnabled(false) goes
                // through Disable alone and does not stop them.
                StopRoutines(c);
            }
        }
    }
    --scratchDepth_;
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* go = owned.get();
    // Keeps the object's place in objects_ so DestroyTree can take it out without a search.
    go->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    // A null target means a template asset is being built: its root goes to assetRoots_, and
    // children inherit isAsset_ from their parent.
    Scene* target = constructionDepth_ > 0 ? constructionTargets_.back() : &ActiveScene();
    if (parent) {
        // No Changed is needed, because a new transform starts with its caches marked stale.
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->isAsset_ = parent->owner_->isAsset_;
    } else if (target) {
        go->scene_ = target;
        target->roots_.push_back(&go->transform_);
    } else {
        go->isAsset_ = true;
        assetRoots_.push_back(&go->transform_);
    }
    if (go->isAsset_) return go;
    if (constructionDepth_ > 0) {
        go->pendingActivation_ = true;
        constructed_.push_back(go);
    } else {
        bool parentActive = parent ? parent->owner_->activeInHierarchy_ : true;
        // Set directly rather than through PropagateActive: no component is attached yet that
        // could react.
        go->activeInHierarchy_ = parentActive && go->activeSelf_;
    }
    return go;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent);
}

// Queues the object for the end of Step, so it keeps working for the rest of the frame. The queued
// flag keeps repeated calls from adding it again.
void World::Destroy(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->destroyQueued_) return;
        c->destroyQueued_ = true;
    }
    destroyQueue_.push_back(obj);
}

// Runs the callbacks and unlinks now; the memory stays until FreeDestroyed, so a component may
// destroy itself from its own callback.
void World::DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyTree(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponent(*c);
    }
}

void World::DestroyComponent(Component& c) {
    if (c.destroyed_) return;
    Ref<Component> alive(&c);
    Disable(c);
    // OnDisable may have destroyed the component already, and then the nested call did the rest.
    if (!alive) return;
    c.destroyed_ = true;
    c.owner_->ForgetFound();
    ComponentsChanged();
    StopRoutines(c);
    // OnDestroy answers OnCreated: a component that never became active gets neither.
    if (c.created_) Invoke(c, "OnDestroy", [&] { c.OnDestroy(); });
    Unlist(c);
    c.ReleaseSlot();
    auto& list = c.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // Ownership is parked, not dropped, since callers further up the stack may still be
            // inside this component.
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void World::DestroyTree(GameObject& root) {
    if (root.destroyed_) return;
    // Collect the subtree first: callbacks below may re-parent things.
    std::vector<Ref<GameObject>> tree;
    auto collect = [&](auto&& self, GameObject& o) -> void {
        tree.emplace_back(&o);
        for (Transform* ch : o.transform_.children_) self(self, *ch->owner_);
    };
    collect(collect, root);

    // The whole tree is disabled before anything is marked destroyed, so OnDisable still finds its
    // relatives in place.
    for (auto& r : tree)
        if (r)
            for (std::size_t k = 0; k < r->components_.size(); ++k) Disable(*r->components_[k]);
    for (auto& r : tree) {
        if (!r) continue;
        GameObject& o = *r;
        // Marked before OnDestroy runs, so a callback that destroys the same object again returns
        // at once.
        o.destroyed_ = true;
        o.activeInHierarchy_ = false;
        ComponentsChanged();
        for (auto& c : o.components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            o.ForgetFound();
            StopRoutines(*c);
            if (c->created_) Invoke(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // Detach the root; children go with it.
    if (root.IsAlive()) {
        // Fetched before parent_ and scene_ are cleared, as both decide which list it is.
        auto* list = root.transform_.SiblingList();
        std::erase(*list, &root.transform_);
        root.transform_.parent_ = nullptr;
        root.transform_.Changed();
        root.scene_ = nullptr;
    }
    for (auto& r : tree) {
        if (!r) continue;
        GameObject& o = *r;
        for (auto& c : o.components_) {
            Unlist(*c);
            c->ReleaseSlot();
        }
        o.ReleaseSlot();
        // Hand ownership to the graveyard; freed at a safe point.
        std::size_t idx = o.ownerIndex_;
        if (idx < objects_.size() && objects_[idx].get() == &o) {
            deadObjects_.push_back(std::move(objects_[idx]));
            // The last object fills the gap: removing B from A, B, C, D gives A, D, C, and D's
            // index becomes 1.
            if (idx != objects_.size() - 1) {
                objects_[idx] = std::move(objects_.back());
                objects_[idx]->ownerIndex_ = idx;
            }
            objects_.pop_back();
        }
    }
    templates_.ForgetDestroyedAssets();
}

void World::ComponentsChanged() {
    componentsVersion_ = ++lastComponentsVersion;
}

// Takes a destroyed component out of the lists; the holes close at the end
// of the frame, so indices stay put while a phase walks them.
void World::Unlist(Component& c) {
    // Template assets were not registered, and a component already taken out must not clear a slot
    // twice.
    if (!c.registered_) return;
    c.registered_ = false;
    ComponentsChanged();
    if (c.listIndex_ < components_.size() && components_[c.listIndex_] == &c)
        components_[c.listIndex_] = nullptr;
    if (c.updates_ && c.updateIndex_ < updateList_.size() && updateList_[c.updateIndex_] == &c) {
        updateList_[c.updateIndex_] = nullptr;
        updateReady_[c.updateIndex_] = 0;
    }
    listsHaveHoles_ = true;
}

// Drops the pointers to destroyed things first and frees the memory last, because the filters read
// flags from the very objects about to go.
void World::FreeDestroyed() {
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    if (listsHaveHoles_) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < components_.size(); ++r) {
            Component* c = components_[r];
            if (!c) continue;
            // Packs the list in place and keeps its order: A, hole, C becomes A, C, with C's index
            // moving from 2 to 1.
            c->listIndex_ = w;
            components_[w++] = c;
        }
        components_.resize(w);
        w = 0;
        for (std::size_t r = 0; r < updateList_.size(); ++r) {
            Component* c = updateList_[r];
            if (!c) continue;
            c->updateIndex_ = w;
            // The ready flag moves along with its component, or it would speak for another one.
            updateReady_[w] = updateReady_[r];
            updateList_[w++] = c;
        }
        updateList_.resize(w);
        updateReady_.resize(w);
        listsHaveHoles_ = false;
    }
    std::erase_if(destroyQueue_, [](Object* o) { return !o->IsAlive(); });
    deadComponents_.clear();
    deadObjects_.clear();
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || !go->IsAlive() || go->isAsset_) return;
    // The whole tree moves, since a scene lists roots and a child cannot leave its parent for
    // another scene.
    GameObject& root = go->transform_.root()->gameObject();
    if (root.scene_ == keptScene_.get()) return;
    auto* list = root.transform_.SiblingList();
    std::erase(*list, &root.transform_);
    root.scene_ = keptScene_.get();
    keptScene_->roots_.push_back(&root.transform_);
    ComponentsChanged();
}

GameObject* World::Find(std::string_view name) const {
    auto search = [&](auto&& self, Transform* t) -> GameObject* {
        GameObject& o = *t->owner_;
        // An inactive object hides its whole subtree. The search goes depth first, through the
        // loaded scenes and then the kept one; template assets are not searched.
        if (!o.activeInHierarchy_) return nullptr;
        if (o.name() == name) return &o;
        for (Transform* c : t->children_)
            if (GameObject* g = self(self, c)) return g;
        return nullptr;
    };
    for (const auto& s : scenes_)
        for (Transform* r : s->roots_)
            if (GameObject* g = search(search, r)) return g;
    for (Transform* r : keptScene_->roots_)
        if (GameObject* g = search(search, r)) return g;
    return nullptr;
}

// ---------------------------------------------------------------- templates

void World::BeginConstruction(Scene* target) {
    // Constructions nest: the depth holds callbacks back, and the last target says where NewObject
    // puts new roots.
    ++constructionDepth_;
    constructionTargets_.push_back(target);
}

void World::EndConstruction() {
    constructionTargets_.pop_back();
    // The depth is already 0 when the callbacks run, so objects they create outside a new
    // construction become active directly.
    if (--constructionDepth_ == 0) ActivatePending();
}

void World::ActivatePending() {
    // Activate from the top-most pending object of each new tree, in creation order.
    std::vector<Ref<GameObject>> made;
    made.reserve(constructed_.size());
    // Copied to references and cleared first: a callback may destroy objects further down the list
    // or start a construction of its own.
    for (GameObject* g : constructed_) made.emplace_back(g);
    constructed_.clear();
    for (auto& r : made) {
        // No longer pending means an earlier tree's pass has already reached it.
        if (!r || !r->pendingActivation_) continue;
        GameObject* top = r.get();
        // Climbs because a parent may have been created after its child, and parents must react
        // first.
        while (top->transform_.parent_ && top->transform_.parent_->owner_->pendingActivation_)
            top = top->transform_.parent_->owner_;
        PropagateActive(*top);
    }
}

int World::RegisterTemplate(std::string name, TemplateFactory factory) {
    GameObject* replaced = nullptr;
    int id = templates_.Register(std::move(name), std::move(factory), replaced).id;
    if (replaced) DestroyImmediate(replaced);
    return id;
}

bool World::HasTemplate(std::string_view name) const {
    return templates_.Find(name) != nullptr;
}

int World::TemplateId(std::string_view name) const {
    const Templates::Entry* t = templates_.Find(name);
    return t ? t->id : -1;
}

GameObject* World::Build(Templates::Entry& t, Scene* target) {
    BeginConstruction(target);
    GameObject* root = nullptr;
    // Catching here makes sure EndConstruction still runs; otherwise the depth would stay raised
    // and no later object would wake.
    try {
        root = t.factory(*this);
    } catch (const std::exception& e) {
        Log::Error("template '" + t.name + "' failed to build: " + e.what());
    }
    // Set before the construction closes, so callbacks can already instantiate this object. The id
    // goes on the root, where Instantiate looks for it.
    if (root) root->templateId_ = t.id;
    EndConstruction();
    // Closing the construction may run callbacks that destroy the new root.
    return root && root->IsAlive() ? root : nullptr;
}

GameObject* World::TemplateAsset(std::string_view name) {
    Templates::Entry* t = templates_.Find(name);
    if (!t) {
        Log::Error("unknown template '" + std::string(name) + "'");
        return nullptr;
    }
    // Built on first use and again after the asset was destroyed; the null target makes the tree
    // inert.
    if (!t->assetRef) {
        t->asset = Build(*t, nullptr);
        t->assetRef.Reset(t->asset);
    }
    return t->assetRef.get();
}

GameObject* World::Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the original object is missing or destroyed");
        return nullptr;
    }
    // A clone is made by running the template's factory again. Name, pose and own active switch
    // are then taken from the original; other changes made to it since it was built are not
    // carried over.
    Templates::Entry* t = templates_.Find(original->templateId_);
    if (!t) {
        Log::Error("Instantiate: '" + original->name() + "' was not built from a template");
        return nullptr;
    }
    // Copy the original's state before building: the factory may move things.
    Vector3 pos = original->transform_.localPosition_;
    Quaternion rot = original->transform_.localRotation_;
    Vector3 scale = original->transform_.localScale_;
    Vector3 worldPos = original->transform_.position();
    Quaternion worldRot = original->transform_.rotation();
    bool active = original->activeSelf_;
    std::string name = original->name() + "(Clone)";

    // This outer construction keeps the clone asleep after Build closes its own, so OnCreated sees
    // the final name, parent and pose.
    BeginConstruction(&ActiveScene());
    GameObject* copy = Build(*t, &ActiveScene());
    if (copy) {
        copy->name(std::move(name));
        copy->activeSelf_ = active;
        if (parent) copy->transform_.SetParent(parent, false);
        copy->transform_.localScale(scale);
        // Staying keeps the original's world position and rotation; otherwise its local values are
        // applied under the new parent. The scale is the local one in both cases.
        if (parent && worldPositionStays) {
            copy->transform_.position(worldPos);
            copy->transform_.rotation(worldRot);
        } else {
            copy->transform_.localPosition(pos);
            copy->transform_.localRotation(rot);
        }
    }
    EndConstruction();
    return copy && copy->IsAlive() ? copy : nullptr;
}

GameObject* World::Instantiate(GameObject* original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    // Held open across the inner call so that the callbacks first see the object at the given
    // pose. Position and rotation are in world space, with or without a parent.
    BeginConstruction(&ActiveScene());
    GameObject* copy = Instantiate(original, parent);
    if (copy) {
        copy->transform_.position(position);
        copy->transform_.rotation(rotation);
    }
    EndConstruction();
    return copy && copy->IsAlive() ? copy : nullptr;
}

GameObject* World::Instantiate(std::string_view templateName, Transform* parent) {
    // The asset serves just as the pattern; callers receive a clone of it.
    GameObject* asset = TemplateAsset(templateName);
    return asset ? Instantiate(asset, parent) : nullptr;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    sceneLoader_.Register(std::move(name), std::move(builder));
}

void World::BuildScene(const std::string& name, const SceneBuilder& builder) {
    // The new scene is in place before the old ones go, so anything their
    // destroy reactions create lands in it.
    std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    for (auto& s : old) {
        // Taken as a copy, because each destruction removes its root from s->roots_.
        std::vector<Ref<GameObject>> roots;
        for (Transform* r : s->roots_) roots.emplace_back(r->owner_);
        for (auto& r : roots)
            if (r) DestroyImmediate(r.get());
        s->loaded_ = false;
    }
    // Opened after the old objects are gone; the new ones wake together once the builder has
    // finished or thrown.
    BeginConstruction(scene);
    try {
        builder(*this);
    } catch (const std::exception& e) {
        Log::Error("scene '" + name + "' failed to build: " + e.what());
    }
    EndConstruction();
}

bool World::LoadScene(std::string_view name) {
    // A copy of the name, which stays valid even if the caller's text belonged to an object that
    // BuildScene destroys.
    std::string key(name);
    const SceneBuilder* builder = sceneLoader_.Find(key);
    if (!builder) return false;
    BuildScene(key, *builder);
    return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
    return sceneLoader_.LoadAsync(name);
}

void World::AdvanceSceneLoads() {
    std::shared_ptr<AsyncOperation> op = sceneLoader_.Advance();
    if (!op) return;
    const SceneBuilder* builder = sceneLoader_.Find(op->sceneName);
    if (builder) BuildScene(op->sceneName, *builder);
    // Reported after the build, so code that sees isDone finds the new scene in place. A name
    // without a builder also finishes, and nobody waits forever.
    op->progress = 1.f;
    op->isDone = true;
}

// ---------------------------------------------------------------- frame

void World::SetFrameHook(FramePhase phase, FrameHook hook) {
    // The physics hook receives the fixed step and may run several times a frame or not at all;
    // the other two receive the scaled frame time once per Step.
    switch (phase) {
        case FramePhase::Physics:
            physicsHook_ = std::move(hook);
            break;
        case FramePhase::Tweens:
            tweenHook_ = std::move(hook);
            break;
        case FramePhase::Navigation:
            navigationHook_ = std::move(hook);
            break;
    }
}

void World::SetWallClock(double secondsSinceEpoch) {
    // From here on Step moves the wall clock by the unscaled frame time instead of asking the
    // system.
    clock_.manualWallClock = true;
    clock_.wallClock = secondsSinceEpoch;
}

void World::UseSystemWallClock() {
    clock_.manualWallClock = false;
    clock_.wallClock = SystemWallClock();
}

void World::StepPhysics() {
    double scaled = clock_.deltaTime;
    if (scaled <= 0) return;
    // Saves up scaled time and spends it in fixed steps: with a step of 0.02, a frame of 0.05 runs
    // two steps and carries about 0.01 over.
    physicsAccumulator_ += scaled;
    const double fixed = clock_.fixedDeltaTime;
    // Tolerate rounding so a frame of exactly one step runs exactly one step.
    int steps = 0;
    while (physicsAccumulator_ + 1e-9 >= fixed && steps < 8) {
        physicsAccumulator_ -= fixed;
        ++steps;
        double frameDelta = clock_.deltaTime;
        // Swapped for the length of the hook so that Time::deltaTime reads the physics step there,
        // then put back.
        clock_.deltaTime = fixed;
        if (physicsHook_) physicsHook_(static_cast<float>(fixed));
        clock_.deltaTime = frameDelta;
    }
    // The tolerance can let a step take slightly more than was saved.
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    // A frame of one second would need 50 steps of 0.02; eight run and the rest is forgotten, so a
    // slow frame does not make the next one slower.
    if (steps == 8) physicsAccumulator_ = 0;  // too far behind: drop the backlog
}

void World::Step(float dtIn) {
    // Negative and NaN inputs both fail the comparison and count as 0.
    double dt = dtIn > 0.f ? dtIn : 0.0;
    inStep_ = true;
    SqliteKv::BeginFrame();
    // 1. time
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = dt;
    clock_.unscaledTime += dt;
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    if (clock_.manualWallClock)
        clock_.wallClock += dt;
    else
        clock_.wallClock = SystemWallClock();
    // Comes before the start phase, so a scene loaded here gets its Start calls in this frame and
    // its first Update in the next.
    AdvanceSceneLoads();

    // 2. physics
    StepPhysics();

    // 3. start
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        // Walked by index up to the current size: components enabled by a Start join the list and
        // start in the same phase.
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->pendingStart_ = false;
        RefreshReady(*c);
        Invoke(*c, "Start", [&] { c->Start(); });
    }
    // A component hidden before its start leaves the list (its enabling puts
    // it back), so hidden pooled objects cost the start phase nothing.
    std::erase_if(pendingStart_, [](Component* c) {
        if (c->destroyed_ || c->started_) return true;
        // Passed over while hidden, then shown again by a later Start: it keeps its entry and
        // starts next frame.
        if (c->live_) return false;
        c->pendingStart_ = false;
        return true;
    });

    // 4. update
    const std::int64_t frame = clock_.frameCount;
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        // The flag is read first so that components with nothing to run cost one byte; the full
        // test below catches changes made during this phase.
        if (!updateReady_[i]) continue;
        Component* c = updateList_[i];
        if (!c || !c->live_ || !c->started_ || c->createdFrame_ == frame) continue;
        Invoke(*c, "Update", [&] { c->Update(); });
    }

    // 5. routines
    routines_.Run(false);

    // 6. tweens, 7. agents
    float scaled = static_cast<float>(clock_.deltaTime);
    if (tweenHook_) tweenHook_(scaled);
    if (navigationHook_) navigationHook_(scaled);

    // 8. end of frame
    routines_.Run(true);
    // OnDestroy may queue more objects, and these are handled in the same pass. Entries destroyed
    // meanwhile are still readable, because their memory goes in FreeDestroyed afterwards.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) DestroyImmediate(destroyQueue_[i]);
    destroyQueue_.clear();
    FreeDestroyed();
    // What the frame stored reaches the files together, once.
    SqliteKv::EndFrame();
    inStep_ = false;
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    // Takes over the coroutine handle, which from here must be passed to routines_ or destroyed. A
    // result of 0 means nothing was started.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (owner.destroyed_ || !owner.owner_->activeInHierarchy_) {
        Log::Warning("routine not started: '" + owner.name() + "' is inactive");
        h.destroy();
        return 0;
    }
    return routines_.Start(owner, h);
}

void World::StopRoutine(RoutineId id) {
    routines_.Stop(id);
}

void World::StopRoutines(const Component& owner) {
    routines_.StopAll(owner);
}

void World::ReserveRoutines(std::size_t count) {
    routines_.Reserve(count);
}

std::size_t World::RoutineCount() const {
    return routines_.Count();
}

// ---------------------------------------------------------------- application

void World::SetApplicationPaused(bool paused) {
    paused_ = paused;
    // Goes by index and skips null slots, since a callback may attach components or leave holes by
    // destroying them.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_) Invoke(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void World::Quit() {
    if (quitting_) return;
    // Set before the callbacks, so Quit called from OnApplicationQuit returns at once.
    quitting_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_) Invoke(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
}

}  // namespace engine
