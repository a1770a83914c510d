#pragma once
// A pool of copies of one template. Instances are made in advance, handed out
// placed and shown, and taken back hidden; nothing is destroyed during play.
// Every instance is in exactly one of the two lists. The lists are linked
// lists so that moving an instance between them is a splice: once a pool is
// warm, spawning and releasing allocate nothing.
//
// A pool placed by content code is a component whose fields are set before
// its creation runs (build it under a hidden parent, set the fields, then show
// it); its creation makes mLimitNumber instances. A registry makes its own
// pools with the MadeByRegistry constructor and SetupByRegistry.
#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "framework/BasePoolUnit.h"
#include "framework/ComponentExtension.h"

template <class T>
class CustomPool : public UnitPool {
    static_assert(std::is_base_of_v<BasePoolUnit, T>, "pooled types derive from BasePoolUnit");

  public:
    struct MadeByRegistry {};

    CustomPool() = default;
    explicit CustomPool(MadeByRegistry) : madeByRegistry_(true) {}

    std::function<void(T*)> onSpawn;
    engine::Ref<T> mPrefab;
    engine::Ref<engine::GameObject> mParent;  // holder of new instances
    std::string mName;
    bool mPushToLastSibling = false;
    bool mAutoRelocate = false;
    int mLimitNumber = 0;
    std::list<engine::Ref<T>> mActiveList;    // handed out, oldest first
    std::list<engine::Ref<T>> mInactiveList;  // free, hidden

    void OnCreated() override;

    // Set-up of a pool made by a registry: recycling on, no limit, instances
    // named after the template and made under `holder`. A template that is a
    // scene object joins the pool as its first free member.
    void SetupByRegistry(T* prefab, int initialNumber, engine::GameObject* holder);

    // Makes hidden free instances until the pool holds `total` (handed out
    // and free together), so that play up to that many at once makes none;
    // a pool already that large is left as it is.
    void Reserve(int total);
    int Size() const { return static_cast<int>(mActiveList.size() + mInactiveList.size()); }

    // Hands out an instance at `position` (world or local), shown, under the
    // parent it already has.
    T* Spawn(const engine::Vector3& position, bool pIsWorldPosition);
    // Takes back an instance this pool handed out: hidden and moved under the
    // pool's object. Anything else is ignored (false).
    bool Release(T* instance);
    // Hides every handed-out instance where it is; parents are kept.
    void ReleaseAll();
    // Takes back handed-out instances that other code hid without a release.
    void RelocateInactive();
    // Moves an instance between the lists without showing or hiding it.
    void Active(T* instance, bool value);
    bool TakeBackUnit(BasePoolUnit& unit) override {
        T* instance = dynamic_cast<T*>(&unit);
        return instance && Release(instance);
    }

    // ---- present for tools; the game does not call them ----
    // Adopts scene objects as free members: moved under the holder and hidden.
    void AddOutsiders(const std::vector<T*>& objects);
    void DestroyAll();
    template <class Pred>
    T* FindFromActive(Pred pred) const {
        return FindIn(mActiveList, pred);
    }
    template <class Pred>
    T* FindFromInactive(Pred pred) const {
        return FindIn(mInactiveList, pred);
    }
    void SetName(std::string name) { mName = std::move(name); }
    void SetParent(engine::GameObject* holder) { mParent = holder; }

  private:
    using List = std::list<engine::Ref<T>>;

    engine::Transform* Holder() const { return mParent ? &mParent->transform() : nullptr; }
    void MakeInstance(const std::string& name) {
        ComponentExtension::CreatePoolElement(mInactiveList, mPrefab.get(), Holder(), name);
    }
    // Drops free entries whose object was destroyed; true when one is left.
    bool HasFree() {
        while (!mInactiveList.empty() && !mInactiveList.front()) mInactiveList.pop_front();
        return !mInactiveList.empty();
    }
    // Moves a handed-out entry back to the free list, under the pool's object, hidden.
    void TakeBack(typename List::iterator it) {
        T* instance = it->get();
        EndUse(*instance);
        mInactiveList.splice(mInactiveList.end(), mActiveList, it);
        ComponentExtension::SetParent(instance, &transform());
        ComponentExtension::SetActive(instance, false);
    }
    // The use of a handed-out instance ends when it is taken back.
    static void EndUse(T& instance) {
        instance.handedOutBy_.Reset();
        ++instance.poolUse_;
    }
    template <class Pred>
    static T* FindIn(const List& list, Pred& pred) {
        for (const auto& r : list)
            if (T* t = r.get(); t && pred(t)) return t;
        return nullptr;
    }

    bool madeByRegistry_ = false;
};

template <class T>
void CustomPool<T>::OnCreated() {
    if (madeByRegistry_) return;
    if (mName.empty() && mPrefab) mName = mPrefab->gameObject().name();
    if (!mParent) mParent = world().CreateGameObject("Pool_" + mName);
    if (!mPrefab) {
        engine::Log::Error("CustomPool on '" + name() + "' has no template");
        return;
    }
    ComponentExtension::Prepare(mInactiveList, mPrefab.get(), Holder(), mLimitNumber, "");
}

template <class T>
void CustomPool<T>::SetupByRegistry(T* prefab, int initialNumber, engine::GameObject* holder) {
    mPrefab = prefab;
    mParent = holder;
    mName = prefab ? prefab->gameObject().name() : std::string();
    mAutoRelocate = true;
    mLimitNumber = 0;
    if (prefab && !ComponentExtension::IsPrefab(&prefab->gameObject())) {
        ComponentExtension::SetParent(prefab, Holder());
        prefab->transform().SetAsLastSibling();
        ComponentExtension::SetActive(prefab, false);
        mInactiveList.push_back(prefab);
    }
    ComponentExtension::Prepare(mInactiveList, prefab, Holder(), initialNumber, mName);
}

template <class T>
void CustomPool<T>::Reserve(int total) {
    if (!mPrefab) return;
    for (int n = Size(); n < total; ++n) MakeInstance(mName);
}

template <class T>
T* CustomPool<T>::Spawn(const engine::Vector3& position, bool pIsWorldPosition) {
    if (mLimitNumber > 0 && static_cast<int>(mActiveList.size()) == mLimitNumber) {
        if (mAutoRelocate) {
            // The oldest is handed out again as it is: not hidden, not told.
            mInactiveList.splice(mInactiveList.end(), mActiveList, mActiveList.begin());
        } else {
            ++mLimitNumber;
            MakeInstance(gameObject().name());
        }
    }
    if (!HasFree()) {
        if (mAutoRelocate) RelocateInactive();
        if (!HasFree()) MakeInstance(mName);
        if (!HasFree()) return nullptr;  // no template to copy: already logged
    }
    engine::Ref<T> instance = mInactiveList.front();
    if (pIsWorldPosition)
        instance->transform().position(position);
    else
        instance->transform().localPosition(position);
    mActiveList.splice(mActiveList.end(), mInactiveList, mInactiveList.begin());
    instance->handedOutBy_.Reset(this);
    ++instance->poolUse_;  // a new use
    ComponentExtension::SetActive(instance, true);
    if (onSpawn && instance) onSpawn(instance.get());
    if (mPushToLastSibling && instance) instance->transform().SetAsLastSibling();
    return instance.get();
}

template <class T>
bool CustomPool<T>::Release(T* instance) {
    if (!instance) return false;
    for (auto it = mActiveList.begin(); it != mActiveList.end(); ++it)
        if (it->get() == instance) {
            TakeBack(it);
            return true;
        }
    return false;
}

template <class T>
void CustomPool<T>::ReleaseAll() {
    // Detach the handed-out list first: a hide reaction that spawns from this
    // pool must not extend the walk.
    List pending;
    pending.splice(pending.end(), mActiveList);
    while (!pending.empty()) {
        engine::Ref<T> instance = pending.front();
        if (!instance) {
            pending.pop_front();
            continue;
        }
        EndUse(*instance);
        mInactiveList.splice(mInactiveList.end(), pending, pending.begin());
        ComponentExtension::SetActive(instance, false);
    }
}

template <class T>
void CustomPool<T>::RelocateInactive() {
    auto it = mActiveList.end();
    while (it != mActiveList.begin()) {
        auto cur = std::prev(it);
        T* instance = cur->get();
        if (!instance)
            mActiveList.erase(cur);
        else if (!instance->gameObject().activeSelf())
            TakeBack(cur);
        else
            it = cur;
    }
}

template <class T>
void CustomPool<T>::Active(T* instance, bool value) {
    List& from = value ? mInactiveList : mActiveList;
    List& to = value ? mActiveList : mInactiveList;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == instance) {
            to.splice(to.end(), from, it);
            return;
        }
}

template <class T>
void CustomPool<T>::AddOutsiders(const std::vector<T*>& objects) {
    for (T* t : objects) {
        if (!t || !t->IsAlive()) continue;
        ComponentExtension::SetParent(t, Holder());
        ComponentExtension::SetActive(t, false);
        mInactiveList.push_back(t);
    }
}

template <class T>
void CustomPool<T>::DestroyAll() {
    for (List* list : {&mActiveList, &mInactiveList}) {
        for (auto& r : *list)
            if (r) engine::Destroy(&r->gameObject());
        list->clear();
    }
}
