#pragma once
// The scene the game starts in: the ads, app-open ads, analytics,
// attribution, social and notification managers (which outlive scene loads)
// and a hand-over that loads the game scene once analytics is ready, then
// marks the load done for the ads manager.
#include <string_view>

#include "engine/World.h"

namespace LoadingScene {
inline constexpr std::string_view kSceneName = "Loading";
// Frames the hand-over waits for analytics at most before it goes on anyway.
inline constexpr int kMaxWaitFrames = 100;
}  // namespace LoadingScene

class LoadingHandOver : public engine::Component {
  public:
    void Update() override;

  private:
    int frames_ = 0;
    bool done_ = false;
};

void RegisterLoadingScene(engine::World& world);
void BuildLoadingScene(engine::World& world);
