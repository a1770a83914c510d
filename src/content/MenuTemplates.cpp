/*
 * Builds the store map, the settings panel and the loading overlay as widget trees and registers
 * each builder under its panel's type. Widget makes a named child with one component, and the
 * builders store the results in the panel component's fields. Control names and looks come from
 * the MenuTemplates constants.
 */
#include "content/MenuTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/PanelStack.h"
#include "ui/LoadingUI.h"
#include "ui/NextLevelUI.h"
#include "ui/Setting.h"

using engine::GameObject;
using engine::World;

namespace {

template <class T>
T* Widget(World& w, GameObject& parent, std::string_view name) {
    return w.CreateGameObject(std::string(name), &parent.transform())->AddComponent<T>();
}

// The panel's close button: its click sound, then the panel closes.
template <class Panel>
void CloseButton(World& w, GameObject& root, std::string_view name, Panel& panel) {
    // The listener keeps a Ref and not the plain reference, so it can check that the panel still
    // exists when the click comes. OnClosed runs before Close, while the panel is still open.
    engine::Ref<Panel> self(&panel);
    Widget<engine::Button>(w, root, name)->onClick.AddListener([self] {
        if (self) self->OnClosed();
        Panel::Close();
    });
}

// The lists use two kinds of index. The buying lists (price, button, price text, buyable marker)
// have one entry, index 0, which stands for store 1 at 3000 coins. The loading lists have two
// entries and are indexed by the store itself. Entries must be added in step, or a button would be
// paired with another store's marker.
GameObject* StoreMap(World& w) {
    GameObject* root = w.CreateGameObject("NextLevelUI");
    auto* map = root->AddComponent<NextLevelUI>();
    map->moneyUnlock = {MenuTemplates::kStore1Price};

    engine::Button* buy = Widget<engine::Button>(w, *root, MenuTemplates::kBuyStore1);
    map->unlockNewLevel.emplace_back(buy);
    map->textMoneyUnlock.emplace_back(Widget<engine::Text>(w, buy->gameObject(), "Price"));
    map->buyable.emplace_back(w.CreateGameObject("Buyable1", &root->transform()));

    // Runs in store order, so LoadMap[s], wellDone[s] and cur[s] belong to the same store. The
    // WellDone picture starts hidden, while the Current label is left on.
    for (int s = 0; s < 2; ++s) {
        const std::string_view name =
            s == 0 ? MenuTemplates::kLoadStore0 : MenuTemplates::kLoadStore1;
        engine::Button* load = Widget<engine::Button>(w, *root, name);
        map->LoadMap.emplace_back(load);
        engine::Image* done = Widget<engine::Image>(w, load->gameObject(), "WellDone");
        done->gameObject().SetActive(false);
        map->wellDone.emplace_back(done);
        engine::Text* current = Widget<engine::Text>(w, load->gameObject(), "Current");
        current->text("Current");
        map->cur.emplace_back(current);
    }

    CloseButton(w, *root, MenuTemplates::kCloseMap, *map);
    return root;
}

// One switch: the toggle, its background and the handle on it, all off.
engine::Toggle* Switch(World& w, GameObject& root, std::string_view name,
                       engine::Ref<engine::RectTransform>& handle) {
    auto* toggle = Widget<engine::Toggle>(w, root, name);
    // Sets the value without the change event, so building the panel does not count as the player
    // flipping the switch. The colour and handle position below match this off state.
    toggle->SetIsOnWithoutNotify(false);
    auto* background = Widget<engine::Image>(w, toggle->gameObject(), "Background");
    background->color(MenuTemplates::kSwitchOffColor);
    auto* knob = Widget<engine::RectTransform>(w, background->gameObject(), "Handle");
    knob->anchoredPosition(MenuTemplates::kSwitchOffHandle);
    knob->gameObject().AddComponent<engine::Image>();
    // The handle goes back through the reference parameter because the return value is already the
    // toggle; the panel keeps both.
    handle = knob;
    return toggle;
}

GameObject* Settings(World& w) {
    GameObject* root = w.CreateGameObject("Setting");
    auto* panel = root->AddComponent<Setting>();
    // Only the on colour is passed to the panel. The off colour is applied to each background by
    // Switch.
    panel->backGroundActiveColor = MenuTemplates::kSwitchOnColor;
    panel->joystickBtn =
        Switch(w, *root, MenuTemplates::kJoystickToggle, panel->jtHandleRectTransform);
    panel->soundBtn = Switch(w, *root, MenuTemplates::kSoundToggle, panel->sHandleRectTransform);
    panel->vibrationBtn =
        Switch(w, *root, MenuTemplates::kVibrationToggle, panel->vHandleRectTransform);

    CloseButton(w, *root, MenuTemplates::kCloseSetting, *panel);
    return root;
}

// The bar starts at fill 0, and loadTime is set to 1 from kOverlayTime; moving the bar and writing
// the percentage are left to LoadingUI.
GameObject* Overlay(World& w) {
    GameObject* root = w.CreateGameObject("LoadingUI");
    auto* overlay = root->AddComponent<LoadingUI>();
    overlay->loadTime = MenuTemplates::kOverlayTime;
    overlay->progressBar = Widget<engine::Image>(w, *root, "ProgressBar");
    overlay->progressBar->fillAmount(0.f);
    overlay->percentText = Widget<engine::Text>(w, *root, "Percent");
    return root;
}

}  // namespace

void RegisterMenuTemplates(World&) {
    platform::PanelRegistry::Register<NextLevelUI>(StoreMap);
    platform::PanelRegistry::Register<LoadingUI>(Overlay);
    platform::PanelRegistry::Register<Setting>(Settings);
}
