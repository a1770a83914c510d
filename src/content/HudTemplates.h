#pragma once
// The HUD, the upgrade panel and the two pad upgrade panels as panel
// templates, the wiring of the upgrade rooms to their panels, and the
// no-connection notice of the ads manager. Widget object names are what the
// snapshot and the runner's `click` use (docs/headless.md).
namespace engine {
class GameObject;
class World;
}  // namespace engine

// Registers the panel templates in the current world and hands the upgrade
// rooms their panel opener.
void RegisterHudTemplates(engine::World& world);

// The notice "checkInternet" under `parent` (the ads manager's object, so
// that it outlives scene loads), hidden.
engine::GameObject* MakeNoConnectionNotice(engine::World& world, engine::GameObject& parent);
