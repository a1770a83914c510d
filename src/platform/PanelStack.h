#pragma once
// The panel stack: menus and pop-ups ("panels"), at most one live instance per
// panel type, shown one at a time from the top of a stack.
//
//   T::Show()   makes the instance when none is live (from the template
//               registered for T with PanelRegistry, else a plain object named
//               after T carrying a T), puts it on top and shows it; the panel
//               that was visible is hidden (object hidden, OnPanelHidden).
//               Showing a live panel moves it to the top: never a second one.
//   T::Hide()   hides T and takes it off the stack but keeps the instance
//               (Instance() still gives it); if it was visible, the panel
//               underneath is shown again.
//   T::Close()  the same, then destroys the panel when destroyOnClose (the
//               default), so the next Show makes a fresh instance. Instance()
//               is empty as soon as Close returns (the object itself goes at
//               the end of the frame, hidden until then).
//
// Hooks: OnPanelShown runs EVERY time a panel becomes the visible top: when
// shown, and again when the panel above it is hidden or closed. OnPanelHidden
// runs every time it stops being visible (covered, hidden or closed). So a
// panel wires its buttons once, in its creation hook (OnCreated), never in
// OnPanelShown, or each return to it would add the handlers again.
// OnPanelShown is for refreshing what the panel shows.
//
// A new instance is built hidden, registered, then shown: its OnCreated runs
// inside Show (Instance() already returns it), before its OnPanelShown; its
// Start runs at the next frame, so fields the caller writes right after Show
// are seen by Start.
//
// Panels are parented under the manager's canvas (or the manager's object);
// with no manager they are scene roots. A panel destroyed from outside simply
// drops off the stack. All state lives in a per-world service, so each World
// starts empty.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace platform {

class PanelService;

// The non-template part of every panel.
class Panel : public engine::Component {
  public:
    // Close destroys the panel (next Show builds a fresh one); when false,
    // Close only hides it, like Hide.
    bool destroyOnClose = true;

    virtual void OnPanelShown() {}
    virtual void OnPanelHidden() {}

    // Whether this panel is the visible top of the stack.
    bool isShown() const { return shown_; }

  private:
    friend class PanelService;
    engine::Ref<engine::GameObject> root_;  // the instance's root object
    bool shown_ = false;
};

// What the service needs to make and find a panel of one type.
struct PanelType {
    std::type_index id;
    std::string name;
    Panel* (*find)(engine::GameObject&);
    Panel* (*add)(engine::GameObject&);
};

// Readable name of a type ("MainMenu", "ns::Menu").
std::string PanelTypeName(const std::type_info& info);

template <class T>
const PanelType& PanelTypeOf() {
    static const PanelType type{
        std::type_index(typeid(T)), PanelTypeName(typeid(T)),
        [](engine::GameObject& go) -> Panel* { return go.GetComponentInChildren<T>(true); },
        [](engine::GameObject& go) -> Panel* { return go.AddComponent<T>(); }};
    return type;
}

class PanelService : public engine::WorldService {
  public:
    explicit PanelService(engine::World& world) : world_(world) {}

    // The engine template to build panels of `type` from.
    void SetTemplate(const PanelType& type, std::string templateName);
    bool HasTemplate(std::type_index type) const { return templates_.contains(type); }

    Panel* Show(const PanelType& type);
    void Hide(const PanelType& type) { TakeOff(type, false); }
    void Close(const PanelType& type) { TakeOff(type, true); }
    Panel* Instance(const PanelType& type);
    // Shows a panel by its type name ("NextLevelUI"), for tools and scripts:
    // any type registered with PanelRegistry or shown before. Null when the
    // name is unknown.
    Panel* ShowNamed(std::string_view typeName);

    // Top of the stack (normally the visible panel), or null.
    Panel* Top();
    // Bottom first.
    std::vector<Panel*> Stack();

    // The first live manager runs the stack; a later one is refused.
    bool Adopt(engine::Component& manager, engine::Transform& panelParent);
    engine::Component* Manager() const { return manager_.get(); }

  private:
    void Prune();
    Panel* Create(const PanelType& type);
    Panel* Build(const PanelType& type, engine::Transform* parent);
    void Reveal(Panel& p);
    void Conceal(Panel& p);
    void TakeOff(const PanelType& type, bool close);

    engine::World& world_;
    std::unordered_map<std::type_index, std::string> templates_;
    std::unordered_map<std::string, const PanelType*> named_;
    std::unordered_map<std::type_index, engine::Ref<Panel>> instances_;
    std::vector<engine::Ref<Panel>> stack_;  // bottom first
    engine::Ref<engine::Component> manager_;
    engine::Ref<engine::GameObject> parent_;
};

namespace detail {
// The current world's service; null (after an error line) with no world.
PanelService* CurrentPanels(const char* what);
}  // namespace detail

// Registers panel templates by type, in the current world.
class PanelRegistry {
  public:
    // An engine template already registered (or registered before the first Show).
    template <class T>
    static void Register(std::string templateName) {
        if (auto* s = detail::CurrentPanels("PanelRegistry::Register"))
            s->SetTemplate(PanelTypeOf<T>(), std::move(templateName));
    }
    // A factory, registered as the engine template "Panel:<type name>".
    template <class T>
    static void Register(engine::TemplateFactory factory) {
        auto* s = detail::CurrentPanels("PanelRegistry::Register");
        if (!s) return;
        std::string name = "Panel:" + PanelTypeOf<T>().name;
        engine::World::Current().RegisterTemplate(name, std::move(factory));
        s->SetTemplate(PanelTypeOf<T>(), std::move(name));
    }
    template <class T>
    static bool IsRegistered() {
        auto* w = engine::World::CurrentOrNull();
        auto* s = w ? w->FindService<PanelService>() : nullptr;
        return s && s->HasTemplate(typeid(T));
    }
};

// Base of a panel type T (CRTP): class MainMenu : public PanelBase<MainMenu>.
template <class T>
class PanelBase : public Panel {
  public:
    static T* Show() {
        static_assert(std::is_base_of_v<PanelBase<T>, T>, "T must derive from PanelBase<T>");
        auto* s = detail::CurrentPanels("Show");
        return s ? static_cast<T*>(s->Show(PanelTypeOf<T>())) : nullptr;
    }
    static void Hide() {
        if (auto* s = detail::CurrentPanels("Hide")) s->Hide(PanelTypeOf<T>());
    }
    static void Close() {
        if (auto* s = detail::CurrentPanels("Close")) s->Close(PanelTypeOf<T>());
    }
    // The live instance (shown or hidden), or null.
    static T* Instance() {
        auto* w = engine::World::CurrentOrNull();
        auto* s = w ? w->FindService<PanelService>() : nullptr;
        return s ? static_cast<T*>(s->Instance(PanelTypeOf<T>())) : nullptr;
    }
};

// The stack's manager, on top of a component base (the game's persistent
// singleton base; engine::Component in tests). At creation, after the base's
// own creation hook, it takes charge of the world's stack and opens its start
// panel. A second manager (a duplicate singleton that is destroying itself)
// opens nothing.
template <class Base>
class PanelStack : public Base {
    static_assert(std::is_base_of_v<engine::Component, Base>, "Base must be a component");

  public:
    // Opened at creation. Set it like an editor field: in the template that
    // builds the manager, or on its object while hidden.
    std::function<void()> startPanel;
    // Where panels are parented; the manager's own object when empty.
    engine::Ref<engine::GameObject> canvas;

    template <class P>
    void SetStartPanel() {
        startPanel = [] { P::Show(); };
    }

    Panel* Top() const { return this->world().template Service<PanelService>().Top(); }

    void OnCreated() override {
        Base::OnCreated();
        if (this->destroyed() || !this->IsAlive()) return;
        auto& panels = this->world().template Service<PanelService>();
        engine::Transform& parent = canvas ? canvas->transform() : this->transform();
        if (!panels.Adopt(*this, parent)) return;
        if (startPanel) startPanel();
    }
};

}  // namespace platform
