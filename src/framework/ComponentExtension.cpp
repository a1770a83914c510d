/*
 * Carries out the non-template helpers for components. The two that take a weak reference look up
 * its target first, so a destroyed component is caught before its object or transform is touched.
 */
#include "framework/ComponentExtension.h"

#include <exception>

#include "engine/Log.h"

void ComponentExtension::SetActive(const engine::Ref<engine::Component>& target, bool value) {
    engine::Component* c = target.get();
    if (!c) {
        engine::Log::Error(std::string("ComponentExtension.SetActive(") +
                           (value ? "true" : "false") +
                           "): the target is missing or has been destroyed");
        return;
    }
    try {
        c->gameObject().SetActive(value);
    } catch (const std::exception& e) {
        engine::Log::Error("ComponentExtension.SetActive on '" + c->name() + "': " + e.what());
    }
}

void ComponentExtension::SetParent(const engine::Ref<engine::Component>& target,
                                   engine::Transform* parent) {
    // Unlike SetActive, a dead target is skipped without a log entry.
    if (engine::Component* c = target.get()) c->transform().SetParent(parent, true);
}

bool ComponentExtension::IsPrefab(const engine::GameObject* target) {
    if (!target) return false;
    const engine::Scene* scene = target->scene();
    // An object whose scene has an empty name also counts as a template.
    return !scene || scene->name().empty();
}

engine::Vector2 ComponentExtension::FitSize(engine::Vector2 size, engine::Vector2 bounds) {
    if (size.x <= 0.f || size.y <= 0.f) return {0.f, 0.f};
    // The smaller ratio keeps both sides inside: 200 by 100 in 100 by 100 takes min(0.5, 1) and
    // gives 100 by 50. A negative bound gives zero.
    float scale = std::min(bounds.x / size.x, bounds.y / size.y);
    return size * std::max(scale, 0.f);
}

void ComponentExtension::LogMissingTemplate() {
    engine::Log::Error("ComponentExtension: cannot copy a missing or destroyed template");
}
