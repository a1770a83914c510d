/*
 * Lays out the tutorial manager, its three tutorials and their hint markers. Tutorial objects sit
 * under the canvas and start switched off, while the points they hint at sit under the manager's
 * object, so they do not depend on a tutorial being on. The manager gets the tutorials as an
 * ordered list and reaches the menus through two callbacks.
 */
#include "content/Tutorials.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "restaurant/flow/StartTutorial.h"
#include "restaurant/flow/TutorialManager.h"
#include "restaurant/flow/TutorialUI.h"
#include "restaurant/flow/UpgradeTutorial.h"
#include "restaurant/flow/WaterTutorial.h"
#include "ui/MainMenu.h"
#include "ui/UpgradeMenu.h"

using engine::GameObject;
using engine::World;

namespace {

// A hidden hint marker under `parent` that hovers over `target`.
GameObject* Hint(World& w, GameObject& parent, const std::string& name, GameObject* target) {
    GameObject* hint = w.CreateGameObject(name, &parent.transform());
    hint->AddComponent<TutorialUI>()->cus = target;
    hint->SetActive(false);
    return hint;
}

// The position is set after parenting and taken as given, with no store offset added.
GameObject* Target(World& w, GameObject& parent, const std::string& name, engine::Vector3 at) {
    GameObject* go = w.CreateGameObject(name, &parent.transform());
    go->transform().position(at);
    return go;
}

template <class T>
T* TutorialObject(World& w, GameObject& canvas, std::string_view name) {
    GameObject* go = w.CreateGameObject(std::string(name), &canvas.transform());
    // Switched off before the component is added, so the tutorial begins life on an inactive
    // object.
    go->SetActive(false);
    return go->AddComponent<T>();
}

}  // namespace

TutorialManager* BuildTutorials(World& w, GameObject& canvas) {
    GameObject* root = w.CreateGameObject("TutorialManager");
    auto* tm = root->AddComponent<TutorialManager>();
    // The limit is 2 although the list below holds three, so the order of that list matters: the
    // upgrade tutorial must stay last, at index 2.
    tm->maxTutInGame = Tutorials::kTutorialsInGame;
    tm->showHud = [] { MainMenu::Show(); };
    tm->hideUpgradePanel = [] { UpgradeMenu::Hide(); };

    auto* opening = TutorialObject<StartTutorial>(w, canvas, "StartTutorial");
    opening->maxTut = Tutorials::kOpeningSteps;
    // Makes five hints, tutUI1[0] to tutUI1[4], in the order of kHintTargets. The step count set
    // above is 6, so steps and hints are not one to one.
    for (std::size_t i = 0; i < Tutorials::kHintTargets.size(); ++i) {
        const std::string n = std::to_string(i);
        GameObject* target = Target(w, *root, "HintTarget" + n, Tutorials::kHintTargets[i]);
        opening->tutUI1.emplace_back(Hint(w, opening->gameObject(), "Hint" + n, target));
    }
    GameObject* counter = w.CreateGameObject(std::string(Tutorials::kCoinCounter),
                                             &opening->gameObject().transform());
    counter->AddComponent<engine::Text>();
    opening->text = counter;

    auto* drinks = TutorialObject<WaterTutorial>(w, canvas, "WaterTutorial");
    GameObject* drinksTarget = Target(w, *root, "DrinksHintTarget", Tutorials::kDrinksHintTarget);
    // Hint returns a hidden marker. This one is switched on at once because its parent is still
    // off, so it appears together with the tutorial.
    Hint(w, drinks->gameObject(), "Hint", drinksTarget)->SetActive(true);

    auto* upgrade = TutorialObject<UpgradeTutorial>(w, canvas, "UpgradeTutorial");
    // These two hints have no target object, so their cus field stays null.
    upgrade->tutUIUpgadeNotShow = Hint(w, upgrade->gameObject(), "HintPanelClosed", nullptr);
    upgrade->tutUIUpgadeShow = Hint(w, upgrade->gameObject(), "HintPanelOpen", nullptr);

    tm->listTut = {opening, drinks, upgrade};
    return tm;
}
