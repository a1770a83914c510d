/*
 * Keeps a per-world stack of panels in which showing one conceals the panel it covers, and taking
 * the shown one off reveals what lies beneath. Show reuses the registered instance or builds one,
 * reorders the stack, then conceals the old top and reveals the new. Hide and Close share TakeOff,
 * which conceals the panel and then reveals the new top. The hooks run on the way may re-enter the
 * service or destroy panels, so state is changed before a hook runs and checked through Refs
 * afterwards.
 */
#include "platform/PanelStack.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/Log.h"

namespace platform {

std::string PanelTypeName(const std::type_info& info) {
    int status = 0;
    // The demangler returns a malloc'd buffer that the caller owns, hence the free deleter.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(info.name());
}

namespace detail {

PanelService* CurrentPanels(const char* what) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        engine::Log::Error(std::string("panel ") + what + " called with no world; ignored");
        return nullptr;
    }
    return &world->Service<PanelService>();
}

}  // namespace detail

void PanelService::SetTemplate(const PanelType& type, std::string templateName) {
    templates_[type.id] = std::move(templateName);
    // Only a pointer is kept, so the type must stay valid as long as the service; PanelTypeOf
    // passes a function-local static.
    named_[type.name] = &type;
}

Panel* PanelService::ShowNamed(std::string_view typeName) {
    auto it = named_.find(std::string(typeName));
    return it == named_.end() ? nullptr : Show(*it->second);
}

bool PanelService::Adopt(engine::Component& manager, engine::Transform& panelParent) {
    // Once the earlier manager is gone its Ref is empty and a new one can take over. The same
    // manager may call again to change the parent, which affects only panels built later.
    if (manager_ && manager_.get() != &manager) return false;
    manager_.Reset(&manager);
    parent_.Reset(&panelParent.gameObject());
    return true;
}

void PanelService::Prune() {
    std::erase_if(stack_, [](const engine::Ref<Panel>& p) { return !p; });
    std::erase_if(instances_, [](const auto& kv) { return !kv.second; });
}

Panel* PanelService::Instance(const PanelType& type) {
    auto it = instances_.find(type.id);
    if (it == instances_.end()) return nullptr;
    if (!it->second) {
        instances_.erase(it);
        return nullptr;
    }
    return it->second.get();
}

Panel* PanelService::Top() {
    Prune();
    return stack_.empty() ? nullptr : stack_.back().get();
}

std::vector<Panel*> PanelService::Stack() {
    Prune();
    std::vector<Panel*> out;
    for (auto& p : stack_) out.push_back(p.get());
    return out;
}

// Builds the instance under a hidden holder so that no hook runs before the
// panel is registered; it leaves the panel's root hidden under `parent`.
Panel* PanelService::Build(const PanelType& type, engine::Transform* parent) {
    auto tpl = templates_.find(type.id);
    if (tpl != templates_.end()) {
        if (!world_.HasTemplate(tpl->second)) {
            engine::Log::Error("panel template '" + tpl->second + "' for " + type.name +
                               " is not registered; showing a plain panel");
        } else {
            engine::GameObject* holder = world_.CreateGameObject("PanelHolder");
            holder->SetActive(false);
            engine::GameObject* go = world_.Instantiate(tpl->second, &holder->transform());
            Panel* panel = go ? type.find(*go) : nullptr;
            if (go && !panel) {
                engine::Log::Error("panel template '" + tpl->second + "' has no " + type.name +
                                   " component; showing a plain panel");
                world_.DestroyImmediate(go);
            }
            if (panel) {
                // Hidden itself before it leaves the hidden holder, or moving it under an active
                // parent would activate it before it is registered.
                go->SetActive(false);
                go->transform().SetParent(parent, false);
                // The search also covers children, so the panel may sit below the root; hiding has
                // to act on the root.
                panel->root_.Reset(go);
            }
            world_.DestroyImmediate(holder);
            if (panel) return panel;
        }
    }
    engine::GameObject* go = world_.CreateGameObject(type.name, parent);
    go->SetActive(false);
    Panel* panel = type.add(*go);
    if (panel) panel->root_.Reset(go);
    return panel;
}

Panel* PanelService::Create(const PanelType& type) {
    engine::Transform* parent = parent_ ? &parent_->transform() : nullptr;
    Panel* panel = Build(type, parent);
    if (panel) instances_[type.id].Reset(panel);
    return panel;
}

namespace {
engine::GameObject& RootOf(Panel& p, const engine::Ref<engine::GameObject>& root) {
    return root ? *root : p.gameObject();
}
}  // namespace

void PanelService::Reveal(Panel& p) {
    engine::Ref<Panel> alive(&p);
    // Set before activation, so that a hook which hides the panel finds it shown and Conceal does
    // its work.
    p.shown_ = true;
    RootOf(p, p.root_).SetActive(true);
    if (alive) p.gameObject().SetActive(true);  // OnCreated of a new instance runs here
    if (alive && p.shown_) world_.Invoke(p, "OnPanelShown", [&] { p.OnPanelShown(); });
}

void PanelService::Conceal(Panel& p) {
    if (!p.shown_) return;
    // Cleared before the hook, so a nested call returns at the guard above and OnPanelHidden runs
    // once per showing.
    p.shown_ = false;
    RootOf(p, p.root_).SetActive(false);
    world_.Invoke(p, "OnPanelHidden", [&] { p.OnPanelHidden(); });
}

Panel* PanelService::Show(const PanelType& type) {
    Prune();
    named_.try_emplace(type.name, &type);
    Panel* p = Instance(type);
    if (!p) p = Create(type);
    if (!p) return nullptr;
    engine::Ref<Panel> ref(p);
    Panel* previous = stack_.empty() ? nullptr : stack_.back().get();
    if (previous == p && p->shown_) return p;

    // With a stack of A, B, C, showing A gives B, C, A, and C is then concealed.
    std::erase_if(stack_, [&](const engine::Ref<Panel>& e) { return e.get() == p; });
    stack_.emplace_back(p);
    if (previous && previous != p) Conceal(*previous);
    // A hook may have closed this panel or shown another one over it.
    if (!ref || stack_.empty() || stack_.back().get() != p) return ref.get();
    Reveal(*p);
    return ref.get();
}

void PanelService::TakeOff(const PanelType& type, bool close) {
    Prune();
    Panel* p = Instance(type);
    if (!p) return;
    engine::Ref<Panel> ref(p);
    const bool wasShown = p->shown_;
    const bool destroy = close && p->destroyOnClose;
    std::erase_if(stack_, [&](const engine::Ref<Panel>& e) { return e.get() == p; });
    // Unregistered before Conceal, so a Show from OnPanelHidden builds a new instance instead of
    // reviving the one about to go.
    if (destroy) instances_.erase(type.id);

    if (wasShown)
        Conceal(*p);
    else
        RootOf(*p, p->root_).SetActive(false);
    if (destroy && ref) world_.Destroy(&RootOf(*p, p->root_));

    if (!wasShown) return;
    Prune();
    // Closing B on a stack of A, B leaves A, which is revealed here. If OnPanelHidden already
    // showed a panel, its flag prevents a second reveal.
    if (!stack_.empty() && !stack_.back()->shown_) Reveal(*stack_.back());
}

}  // namespace platform
