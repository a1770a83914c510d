#pragma once
// The loading scene's own component: loads the game scene in the background
// while a bar fills and a percentage counts up over `loadTime`, holds the
// loaded scene back until both are done, then shows its closing panel and,
// half a second of game time later, marks the load done for the ads manager
// and lets the game scene replace the loading scene.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/UI.h"

class UILoading : public engine::Component {
  public:
    static constexpr float kActivationDelay = 0.5f;
    // The background load is held back at this progress until activation.
    static constexpr float kLoadedProgress = 0.9f;

    // ---- editor ----
    std::string nextScene;
    engine::Ref<engine::Image> progressBar;
    float loadTime = 1.f;
    engine::Ref<engine::Text> percentText;
    engine::Ref<engine::GameObject> panelLoading;

    void Start() override;

    // The background load, once started (for tools and tests).
    const std::shared_ptr<engine::AsyncOperation>& operation() const { return operation_; }

  private:
    engine::Routine Load();

    std::shared_ptr<engine::AsyncOperation> operation_;
};
