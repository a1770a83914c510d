/*
 * Builds the widget trees of the HUD, the full upgrade panel and the two pad panels in code, and
 * hands the builder functions to the panel registry under each panel's type. Small helpers make
 * one named object with its components, and the panel builders store the results in the menu
 * component's public fields, which is how a menu reaches its widgets. Registration also sets the
 * static opener that turns an upgrade room's type into a panel. The no-connection notice uses the
 * same helpers but is made at once, under an object the caller passes in.
 */
#include "content/HudTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/PanelStack.h"
#include "restaurant/stations/UpgradeBuid.h"
#include "ui/MainMenu.h"
#include "ui/PadUpgradeMenus.h"
#include "ui/UpgradeMenu.h"

using engine::GameObject;
using engine::World;

namespace {

// Gives the child a RectTransform, which Place later looks up. The panel roots have no parent
// here, so their builders create them directly and add the RectTransform themselves.
GameObject* Node(World& w, GameObject& parent, const std::string& name) {
    GameObject* go = w.CreateGameObject(name, &parent.transform());
    go->AddComponent<engine::RectTransform>();
    return go;
}

engine::Text* Label(World& w, GameObject& parent, const std::string& name,
                    const std::string& text = "") {
    // The text may stay empty: labels for coins, prices and timers start blank because their
    // values are known only at run time.
    auto* t = Node(w, parent, name)->AddComponent<engine::Text>();
    t->text(text);
    return t;
}

// A button with its picture (the boosts fill it) and a caption.
engine::Button* Press(World& w, GameObject& parent, const std::string& name,
                      const std::string& caption = "") {
    // Without a caption no label child is made. A caller that needs changing text on such a button
    // adds its own label, as HudPanel does for the boost timers.
    GameObject* go = Node(w, parent, name);
    go->AddComponent<engine::Image>();
    auto* b = go->AddComponent<engine::Button>();
    if (!caption.empty()) Label(w, *go, name + "Label", caption);
    return b;
}

// A MAX marker: a picture with its caption, hidden.
GameObject* MaxMarker(World& w, GameObject& parent, const std::string& name) {
    GameObject* go = Node(w, parent, name);
    go->AddComponent<engine::Image>();
    Label(w, *go, name + "Label", "MAX");
    // Switching off the marker's own object is enough to hide its caption too, since the label is
    // a child of it.
    go->SetActive(false);
    return go;
}

// Canvas pixels from the bottom-left corner; the HUD keeps to the lower
// left so that it fits a 640 x 360 window too.
void Place(engine::Component* c, float x, float y, float width = 110.f, float height = 44.f) {
    // The widget must have been made through Node, because the RectTransform is used here as soon
    // as it is looked up.
    auto* rect = c->gameObject().GetComponent<engine::RectTransform>();
    rect->anchoredPosition(engine::Vector2(x, y));
    rect->sizeDelta(engine::Vector2(width, height));
}

// Fills the MainMenu fields first and places the widgets last, since the Place calls read those
// same fields. A new button needs both a field and an entry in the placing loop below.
GameObject* HudPanel(World& w) {
    GameObject* root = w.CreateGameObject("MainMenu");
    root->AddComponent<engine::RectTransform>();
    auto* hud = root->AddComponent<MainMenu>();
    hud->text = Label(w, *root, "Coins");
    hud->textCheck.emplace_back(Label(w, *root, "Served"));
    // The buttons sit in one group, which the fight and the delivery run hide:
    // the per-frame button rule shows the buttons themselves again.
    GameObject* buttons = Node(w, *root, "Buttons");
    hud->gameObjects.emplace_back(buttons);
    hud->settings = Press(w, *buttons, "Settings");
    hud->upgrade = Press(w, *buttons, "Upgrade");
    // The badge hangs under the Upgrade button, so it hides together with that button. It starts
    // off, like the two boost timers below.
    hud->noti = Node(w, hud->upgrade->gameObject(), "Noti")->AddComponent<engine::Image>();
    hud->noti->gameObject().SetActive(false);
    hud->nextLv = Press(w, *buttons, "StoreMap");
    hud->x2Coin = Press(w, *buttons, "X2Coins");
    hud->x2Coint_text = Label(w, hud->x2Coin->gameObject(), "X2CoinsTime");
    hud->x2Coint_text->gameObject().SetActive(false);
    hud->bonusSpeed = Press(w, *buttons, "BonusSpeed");
    hud->bonusSpeed_text = Label(w, hud->bonusSpeed->gameObject(), "BonusSpeedTime");
    hud->bonusSpeed_text->gameObject().SetActive(false);
    // This object is a child of the root and not of the button group, so its coin label stays when
    // the group is hidden.
    GameObject* levelCheck = Node(w, *root, "LevelCheck");
    auto* check = levelCheck->AddComponent<UILevelCheck>();
    check->text.emplace_back(Label(w, *levelCheck, "LevelCheckCoins"));
    Place(hud->text.get(), 70.f, 335.f);
    Place(hud->textCheck[0].get(), 70.f, 305.f);
    Place(check->text[0].get(), 70.f, 275.f);
    // The five buttons land at x = 70, 190, 310, 430 and 550. The step of 120 against the default
    // width of 110 leaves a gap of 10 between neighbours.
    float x = 70.f;
    for (engine::Button* b : {hud->settings.get(), hud->upgrade.get(), hud->nextLv.get(),
                              hud->x2Coin.get(), hud->bonusSpeed.get()}) {
        Place(b, x, 30.f);
        x += 120.f;
    }
    return root;
}

// Three buttons of a row: ad, coins, coins.
void Row(World& w, GameObject& panel, const std::string& name, UpgradeMenu::Buttons& buttons,
         engine::Ref<engine::Text>& price, engine::Ref<GameObject>& marker) {
    // The row name prefixes each child, so a row called "Speed" gives SpeedAd, SpeedBuy,
    // SpeedBuy2, SpeedPrice and SpeedMax. Renaming a row therefore changes the names that scripts
    // click.
    GameObject* row = Node(w, panel, name);
    buttons[0] = Press(w, *row, name + "Ad");
    buttons[1] = Press(w, *row, name + "Buy");
    buttons[2] = Press(w, *row, name + "Buy2");
    // The price belongs to the row itself and not to a button, so hiding one of the buttons does
    // not hide it.
    price = Label(w, *row, name + "Price");
    marker = MaxMarker(w, *row, name + "Max");
}

// The two tabs each get a panel of rows and a panel of figures. Both row panels are built with
// their three rows whichever tab is shown, and the choice between them is left to the menu
// component.
GameObject* UpgradePanel(World& w) {
    GameObject* root = w.CreateGameObject("UpgradeMenu");
    root->AddComponent<engine::RectTransform>();
    auto* menu = root->AddComponent<UpgradeMenu>();
    menu->moneyTxt = Label(w, *root, "Money");
    // Each tab is a pair of buttons: index 0 is the chosen look and index 1 the plain one.
    // Swapping the two would swap the looks.
    menu->playerMenu[0] = Press(w, *root, "PlayerTabChosen");
    menu->playerMenu[1] = Press(w, *root, "PlayerTab");
    menu->staffMenu[0] = Press(w, *root, "StaffTabChosen");
    menu->staffMenu[1] = Press(w, *root, "StaffTab");
    menu->upgradePlayerPanel = Node(w, *root, "PlayerRows");
    menu->upgradeStaffPanel = Node(w, *root, "StaffRows");
    menu->pStatPanel = Node(w, *root, "PlayerStats");
    menu->sStatPanel = Node(w, *root, "StaffStats");
    // These references need the two row panels assigned just above, so the order of the steps
    // matters.
    GameObject& p = *menu->upgradePlayerPanel;
    GameObject& s = *menu->upgradeStaffPanel;
    // The marker slots follow the rows: max[0] to max[2] are the player's speed, pizza and price,
    // and max[3] to max[5] the staff's speed, pizza and hire. A row moved here must keep its own
    // slot.
    Row(w, p, "Speed", menu->speed, menu->speedText, menu->max[0]);
    Row(w, p, "Pizza", menu->pizza, menu->pizzaText, menu->max[1]);
    Row(w, p, "Price", menu->price, menu->priceText, menu->max[2]);
    Row(w, s, "StaffSpeed", menu->staffSpeed, menu->staffSpeedText, menu->max[3]);
    Row(w, s, "StaffPizza", menu->staffPizza, menu->staffPizzaText, menu->max[4]);
    Row(w, s, "Hire", menu->hire, menu->hireText, menu->max[5]);
    menu->pSpeedStat = Label(w, *menu->pStatPanel, "SpeedStat");
    menu->pCapaStat = Label(w, *menu->pStatPanel, "PizzaStat");
    menu->pPriceStat = Label(w, *menu->pStatPanel, "PriceStat");
    menu->sSpeedStat = Label(w, *menu->sStatPanel, "StaffSpeedStat");
    menu->sCapaStat = Label(w, *menu->sStatPanel, "StaffPizzaStat");
    menu->sNumStat = Label(w, *menu->sStatPanel, "StaffCountStat");
    // The warning field holds the parent object, not the text, so switching that one object shows
    // or hides the whole message.
    menu->warnText = Node(w, *root, "Warn");
    Label(w, *menu->warnText, "WarnLabel", "Need more tables");
    menu->warnText->SetActive(false);
    return root;
}

// Two buttons of a pad row: free, coins; the price is the caption of the coin button.
void PadRow(World& w, GameObject& panel, const std::string& name,
            ui::PadUpgradePanel::Buttons& buttons, engine::Ref<engine::Text>& price,
            engine::Ref<GameObject>& marker) {
    GameObject* row = Node(w, panel, name);
    buttons[0] = Press(w, *row, name + "Free");
    buttons[1] = Press(w, *row, name + "Buy");
    // Being a child of the coin button, the price disappears with it, unlike the price in Row.
    price = Label(w, buttons[1]->gameObject(), name + "Price");
    marker = MaxMarker(w, *row, name + "Max");
}

GameObject* PlayerPadPanel(World& w) {
    GameObject* root = w.CreateGameObject("UpgradePlayerMenu");
    root->AddComponent<engine::RectTransform>();
    auto* menu = root->AddComponent<UpgradePlayerMenu>();
    PadRow(w, *root, "Speed", menu->speed, menu->speedText, menu->max[0]);
    PadRow(w, *root, "Pizza", menu->pizza, menu->pizzaText, menu->max[1]);
    // The row name and the fields differ here: scripts click ProductionFree and ProductionBuy,
    // while the component calls the same row collectSpeed.
    PadRow(w, *root, "Production", menu->collectSpeed, menu->collectSpeedText, menu->max[2]);
    return root;
}

GameObject* StaffPadPanel(World& w) {
    GameObject* root = w.CreateGameObject("UpgradeStaffMenu");
    root->AddComponent<engine::RectTransform>();
    auto* menu = root->AddComponent<UpgradeStaffMenu>();
    // Hire comes first here and uses max[0], whereas in the full upgrade panel it is the last row
    // and uses max[5]. The indices of the two panels are not interchangeable.
    PadRow(w, *root, "Hire", menu->hire, menu->hireText, menu->max[0]);
    PadRow(w, *root, "StaffPizza", menu->staffPizza, menu->staffPizzaText, menu->max[1]);
    PadRow(w, *root, "StaffSpeed", menu->staffSpeed, menu->staffSpeedText, menu->max[2]);
    return root;
}

// Show comes first because it returns the panel that the store index is written to; if it returns
// null, nothing is set. A type other than the player and staff ones opens no panel.
void OpenRoomPanel(TypeUpgrade type, int store) {
    if (type == PLAYER_UPGRADE) {
        if (auto* panel = UpgradePlayerMenu::Show()) panel->level = store;
    } else if (type == STAFF_UPGRADE) {
        if (auto* panel = UpgradeStaffMenu::Show()) panel->level = store;
    }
}

}  // namespace

void RegisterHudTemplates(World&) {
    // Only the functions are passed on here. The type argument is the key, so each builder must
    // put a component of that same type on its root.
    platform::PanelRegistry::Register<MainMenu>(HudPanel);
    platform::PanelRegistry::Register<UpgradeMenu>(UpgradePanel);
    platform::PanelRegistry::Register<UpgradePlayerMenu>(PlayerPadPanel);
    platform::PanelRegistry::Register<UpgradeStaffMenu>(StaffPadPanel);
    // The opener is a static member, so this one assignment serves all upgrade rooms and replaces
    // an opener set earlier.
    UpgradeBuid::panelOpener = OpenRoomPanel;
}

// BuildLoadingScene calls this before it adds the ads manager component, then stores the result in
// that component. The returned object is the switch for the whole notice.
GameObject* MakeNoConnectionNotice(World& world, GameObject& parent) {
    GameObject* notice = Node(world, parent, "checkInternet");
    notice->AddComponent<engine::Image>();
    Label(world, *notice, "checkInternetLabel", "No internet connection");
    notice->SetActive(false);
    return notice;
}
