/*
 * Stores changes to an object's active switch and component list, then tells its world, which acts
 * on the new state.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (!IsAlive() || activeSelf_ == value) return;
    activeSelf_ = value;
    world_->PropagateActive(*this);
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    // A remembered miss would otherwise keep hiding the new component from GetComponent.
    ForgetFound();
    components_.push_back(std::move(c));
    world_->OnComponentAttached(ref);
}

}  // namespace engine
