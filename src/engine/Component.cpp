/*
 * Forwards a component's calls to its owning object and that object's world, so they work only
 * once the component is attached, not in its constructor.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}
World& Component::world() const {
    return owner_->world();
}

void Component::enabled(bool value) {
    // Setting the same value again, or switching a destroyed component, never reaches the world.
    if (enabled_ == value || destroyed_) return;
    owner_->world().SetComponentEnabled(*this, value);
}

RoutineId Component::StartRoutine(Routine routine) {
    return owner_->world().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    owner_->world().StopRoutine(id);
}
void Component::StopAllRoutines() {
    owner_->world().StopRoutines(*this);
}

}  // namespace engine
