#pragma once
// A named node of a scene: an active switch, a transform and components.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject : public Object {
  public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Showing an already shown object (or hiding a hidden one) does nothing.
    void SetActive(bool value);

    // The scene of its root; none for a template asset.
    Scene* scene() const;
    // Template that built this object (its root), or -1.
    int TemplateId() const { return templateId_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object and its descendants, depth first, each object before its
    // children; hidden ones only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object and its ancestors, nearest first.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);

    template <class T, class F>
    static bool Walk(const GameObject& go, bool includeInactive, F&& visit);
    void AttachComponent(std::unique_ptr<Component> c);
    // Forgets the remembered GetComponent answers; whenever a component is
    // added or destroyed.
    void ForgetFound() { found_ = {}; }

    // The last few GetComponent answers (misses too), by the type asked for:
    // game code asks the same object for the same type every frame, and each
    // miss would otherwise cast every component.
    struct Found {
        const std::type_info* type = nullptr;
        void* component = nullptr;  // a T* of that type
    };
    static constexpr std::size_t kFoundSlots = 4;
    mutable std::array<Found, kFoundSlots> found_{};
    mutable std::uint8_t foundNext_ = 0;

    World* world_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // set on roots only
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingActivation_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    bool isAsset_ = false;
    int templateId_ = -1;
    std::size_t ownerIndex_ = 0;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*c).updates_ = detail::kHasOwnUpdate<T>;
    T* raw = c.get();
    c->hearsTriggers_ = kHearsTriggers<T>;
    AttachComponent(std::move(c));
    return raw->IsAlive() ? raw : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Found& f : found_)
        if (f.type == type) return static_cast<T*>(f.component);
    T* answer = nullptr;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                answer = t;
                break;
            }
    found_[foundNext_] = {type, answer};
    foundNext_ = static_cast<std::uint8_t>((foundNext_ + 1) % kFoundSlots);
    return answer;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
bool GameObject::Walk(const GameObject& go, bool includeInactive, F&& visit) {
    if (!includeInactive && !go.activeInHierarchy_ && !go.isAsset_) return true;
    if (go.isAsset_ && !includeInactive && !go.activeSelf_) return true;
    for (const auto& c : go.components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (!visit(t)) return false;
    for (Transform* child : go.transform_.children())
        if (!Walk<T>(child->gameObject(), includeInactive, visit)) return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    Walk<T>(*this, includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Walk<T>(*this, includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
