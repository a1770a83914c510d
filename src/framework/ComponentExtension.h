#pragma once
// Static helpers on components and objects: switching and parenting that never
// throw, template tests, and the list helpers the pools are built from.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

class ComponentExtension {
  public:
    // Shows or hides the target's object. A missing or destroyed target (or any
    // failure while switching) is logged as an error; the caller goes on.
    static void SetActive(const engine::Ref<engine::Component>& target, bool value);
    // Re-parents the target's transform, keeping its world pose.
    static void SetParent(const engine::Ref<engine::Component>& target, engine::Transform* parent);
    // True for a template asset: an object of no loaded scene.
    static bool IsPrefab(const engine::GameObject* target);

    template <class T>
    static std::vector<T> Add(const std::vector<T>& pArray, T pObj) {
        std::vector<T> out;
        out.reserve(pArray.size() + 1);
        out.insert(out.end(), pArray.begin(), pArray.end());
        out.push_back(std::move(pObj));
        return out;
    }

    // Components of T on objRoot and every descendant, hidden ones included,
    // depth first, each object before its children.
    template <class T>
    static std::vector<T*> FindComponentsInChildren(const engine::GameObject* objRoot) {
        if (!objRoot) return {};
        return objRoot->GetComponentsInChildren<T>(true);
    }

    // `count` hidden copies of the template under `parent`, appended to `list`.
    template <class List, class T>
    static void Prepare(List& list, T* prefab, engine::Transform* parent, int count,
                        const std::string& name) {
        for (int i = 0; i < count; ++i) CreatePoolElement(list, prefab, parent, name);
    }

    // One hidden copy of the template under `parent`, renamed when `name` is
    // given (else it keeps the engine's copy name), appended to `list`.
    template <class List, class T>
    static T* CreatePoolElement(List& list, T* prefab, engine::Transform* parent,
                                const std::string& name) {
        T* copy = MakeCopy(prefab, parent);
        if (!copy) return nullptr;
        SetActive(copy, false);
        if (!name.empty()) copy->gameObject().name(name);
        list.push_back(copy);
        return copy;
    }

    // ---- helpers the game carries without calling ----

    // The first hidden element of the list, or a new copy named
    // "<name>_<count>" appended to it; shown either way.
    template <class List, class T>
    static T* GetOrCreate(List& list, T* prefab, engine::Transform* parent,
                          const std::string& name) {
        for (auto& e : list)
            if (T* t = Ptr(e); t && !t->gameObject().activeSelf()) {
                SetActive(t, true);
                return t;
            }
        T* copy = MakeCopy(prefab, parent);
        if (!copy) return nullptr;
        copy->gameObject().name(name + "_" + std::to_string(list.size()));
        list.push_back(copy);
        return copy;
    }

    template <class List>
    static void HideAll(const List& list) {
        for (auto& e : list)
            if (auto* t = Ptr(e)) SetActive(t, false);
    }

    template <class T>
    static bool Remove(std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }

    template <class T>
    static void RemoveEmpty(std::vector<engine::Ref<T>>& list) {
        std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
    }

    // Keeps the first of equal entries, in order.
    template <class T>
    static void RemoveDuplicates(std::vector<T>& list) {
        std::vector<T> kept;
        for (auto& e : list)
            if (std::find(kept.begin(), kept.end(), e) == kept.end()) kept.push_back(e);
        list = std::move(kept);
    }

    template <class List>
    static auto FindByName(const List& list, std::string_view name) {
        using P = decltype(Ptr(*list.begin()));
        for (auto& e : list)
            if (P t = Ptr(e); t && t->name() == name) return t;
        return static_cast<P>(nullptr);
    }

    // Empty entries go last.
    template <class List>
    static void SortByName(List& list) {
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            auto *pa = Ptr(a), *pb = Ptr(b);
            if (!pa || !pb) return pa != nullptr && pb == nullptr;
            return pa->name() < pb->name();
        });
    }

    // The entries that are a U, in order.
    template <class U, class T>
    static std::vector<U*> Convert(const std::vector<T*>& list) {
        std::vector<U*> out;
        for (T* e : list)
            if (U* u = dynamic_cast<U*>(e)) out.push_back(u);
        return out;
    }

    // Moves the value of `from` to `to`; false when `from` is missing or `to` exists.
    template <class K, class V>
    static bool RenameKey(std::unordered_map<K, V>& map, const K& from, const K& to) {
        auto it = map.find(from);
        if (it == map.end() || map.count(to)) return false;
        V value = std::move(it->second);
        map.erase(it);
        map.emplace(to, std::move(value));
        return true;
    }

    static bool IsChildOf(const engine::Transform& child, const engine::Transform& parent) {
        return &child != &parent && child.IsChildOf(parent);
    }

    // The largest size with the aspect of `size` that fits in `bounds`.
    static engine::Vector2 FitSize(engine::Vector2 size, engine::Vector2 bounds);

  private:
    template <class T>
    static T* Ptr(T* p) {
        return p;
    }
    template <class T>
    static T* Ptr(const engine::Ref<T>& r) {
        return r.get();
    }

    template <class T>
    static T* MakeCopy(T* prefab, engine::Transform* parent) {
        engine::World* world = engine::World::CurrentOrNull();
        if (!world || !prefab || !prefab->IsAlive()) {
            LogMissingTemplate();
            return nullptr;
        }
        return world->Instantiate(prefab, parent);
    }
    static void LogMissingTemplate();
};
