#pragma once
// A registry of pools, one per template, reached as a persistent singleton of
// its own type V. Its creation collects the pool components on its object and
// shown descendants; a template without a pool gets one on first use, made on
// `container` (or on the registry's object when none is set), whose instances
// are made there and go back there on release.
#include <concepts>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/CustomPool.h"
#include "framework/PersistentSingleton.h"

template <class T, class V>
class PoolsContainer : public PersistentSingleton<V> {
  public:
    using Pool = CustomPool<T>;

    std::unordered_map<int, engine::Ref<Pool>> poolDict;  // by template object's identity
    engine::Ref<engine::GameObject> container;
    int mInitialNumber = 0;

    void OnCreated() override {
        PersistentSingleton<V>::OnCreated();
        if (!this->IsAlive()) return;
        Collect();
    }

    // The template's pool, made on first use.
    Pool* Get(T* prefab);

    T* Spawn(T* prefab, const engine::Vector3& position) {
        Pool* pool = Get(prefab);
        return pool ? pool->Spawn(position, true) : nullptr;
    }
    T* Spawn(T* prefab, const engine::Vector3& position, const engine::Quaternion& rotation) {
        T* instance = Spawn(prefab, position);
        if (instance) instance->transform().rotation(rotation);
        return instance;
    }
    // The same for a template of a derived type, returned as that type.
    template <class U>
    requires(std::derived_from<U, T> &&
             !std::same_as<U, T>) U* Spawn(U* prefab, const engine::Vector3& position) {
        return dynamic_cast<U*>(Spawn(static_cast<T*>(prefab), position));
    }
    template <class U>
    requires(std::derived_from<U, T> &&
             !std::same_as<U, T>) U* Spawn(U* prefab, const engine::Vector3& position,
                                           const engine::Quaternion& rotation) {
        return dynamic_cast<U*>(Spawn(static_cast<T*>(prefab), position, rotation));
    }

    // Room for `total` instances of the template at once (see CustomPool::Reserve).
    void Reserve(T* prefab, int total) {
        if (Pool* pool = total > 0 ? Get(prefab) : nullptr) pool->Reserve(total);
    }

    // Offered to the pools in turn; the one that handed it out takes it back.
    // The pool noted on the instance is asked first, so a release usually
    // costs one look at that pool's oldest entries.
    void Release(T* instance) {
        if (!instance) return;
        Pool* noted = dynamic_cast<Pool*>(instance->handedOutBy_.get());
        if (noted && noted->Release(instance)) return;
        for (auto& pool : order_)
            if (pool && pool.get() != noted && pool->Release(instance)) return;
    }
    void ReleaseAll() {
        for (std::size_t i = 0; i < order_.size(); ++i)
            if (Pool* pool = order_[i].get()) pool->ReleaseAll();
    }

    // ---- present for tools; the game does not call them ----
    Pool* GetPool(int prefabInstanceId) {
        auto it = poolDict.find(prefabInstanceId);
        if (it == poolDict.end() || !it->second) {
            engine::Log::Warning("Couldn't find pool");
            return nullptr;
        }
        return it->second.get();
    }
    T* Spawn(int prefabInstanceId, const engine::Vector3& position) {
        Pool* pool = GetPool(prefabInstanceId);
        return pool ? pool->Spawn(position, true) : nullptr;
    }
    // Spawned at `point`'s world position and made its child.
    T* Spawn(T* prefab, engine::Transform* point) {
        T* instance = Spawn(prefab, point ? point->position() : engine::vec3::zero);
        if (instance && point) instance->transform().SetParent(point, true);
        return instance;
    }
    // Registers a template; an existing one keeps its pool.
    Pool* AddPool(T* prefab, int initialNumber, engine::GameObject* holder);
    // Registers a whole pool; one for a template already known merges into it.
    void AddPool(Pool* pool);
    std::vector<T*> GetActiveList() const;
    // Takes back every handed-out instance of one template.
    void ReleaseAll(T* prefab) {
        if (Pool* pool = Find(prefab)) pool->ReleaseAll();
    }
    void Release(engine::GameObject* obj) { Release(FindComponent(obj)); }
    static T* FindComponent(engine::GameObject* obj) {
        return obj && obj->IsAlive() ? obj->GetComponent<T>() : nullptr;
    }

  private:
    static int KeyOf(T* prefab) { return prefab->gameObject().GetInstanceID(); }
    Pool* Find(T* prefab) const {
        if (!prefab || !prefab->IsAlive()) return nullptr;
        auto it = poolDict.find(KeyOf(prefab));
        return it == poolDict.end() ? nullptr : it->second.get();
    }
    void Enter(int key, Pool* pool) {
        poolDict[key] = pool;
        std::erase_if(order_, [](const engine::Ref<Pool>& p) { return !p; });
        order_.emplace_back(pool);
    }
    void Collect();

    // The pools in the order they were entered, so that walks are repeatable.
    std::vector<engine::Ref<Pool>> order_;
};

template <class T, class V>
void PoolsContainer<T, V>::Collect() {
    poolDict.clear();
    order_.clear();
    for (Pool* pool : this->gameObject().template GetComponentsInChildren<Pool>()) {
        if (!pool->mPrefab) {
            engine::Log::Warning("pool on '" + pool->name() + "' has no template; not collected");
            continue;
        }
        int key = KeyOf(pool->mPrefab.get());
        if (poolDict.count(key)) {
            engine::Log::Warning("Pool Prefab " + pool->mPrefab->name() + " has already existed!");
            continue;
        }
        Enter(key, pool);
    }
}

template <class T, class V>
CustomPool<T>* PoolsContainer<T, V>::Get(T* prefab) {
    if (!prefab || !prefab->IsAlive()) {
        engine::Log::Error(PlainTypeName<V>() + ": no template to spawn from");
        return nullptr;
    }
    int key = KeyOf(prefab);
    if (auto it = poolDict.find(key); it != poolDict.end() && it->second) return it->second.get();
    return AddPool(prefab, mInitialNumber, container.get());
}

template <class T, class V>
CustomPool<T>* PoolsContainer<T, V>::AddPool(T* prefab, int initialNumber,
                                             engine::GameObject* holder) {
    if (!prefab || !prefab->IsAlive()) return nullptr;
    if (Pool* existing = Find(prefab)) {
        engine::Log::Warning("Pool Prefab " + prefab->name() + " has already existed!");
        return existing;
    }
    engine::GameObject* owner = holder ? holder : &this->gameObject();
    Pool* pool = owner->template AddComponent<Pool>(typename Pool::MadeByRegistry{});
    if (!pool) return nullptr;
    pool->SetupByRegistry(prefab, initialNumber, owner);
    Enter(KeyOf(prefab), pool);
    return pool;
}

template <class T, class V>
void PoolsContainer<T, V>::AddPool(Pool* pool) {
    if (!pool || !pool->IsAlive() || !pool->mPrefab) return;
    int key = KeyOf(pool->mPrefab.get());
    Pool* existing = Find(pool->mPrefab.get());
    if (!existing) {
        Enter(key, pool);
        return;
    }
    if (existing == pool) return;
    // Handed-out members now go back to the pool they merged into.
    for (auto& r : pool->mActiveList)
        if (r) r->handedOutBy_.Reset(existing);
    existing->mActiveList.splice(existing->mActiveList.end(), pool->mActiveList);
    existing->mInactiveList.splice(existing->mInactiveList.end(), pool->mInactiveList);
}

template <class T, class V>
std::vector<T*> PoolsContainer<T, V>::GetActiveList() const {
    std::vector<T*> out;
    for (const auto& pool : order_)
        if (pool)
            for (const auto& r : pool->mActiveList)
                if (r) out.push_back(r.get());
    return out;
}
