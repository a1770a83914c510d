#pragma once
// The scene the game starts in: the timed-action queue and the ads, app-open
// ads, analytics, attribution, social and notification managers (which outlive
// scene loads), and the loading screen, which loads the game scene in the
// background and hands over to it.
#include <string_view>

#include "engine/World.h"

namespace LoadingScene {
inline constexpr std::string_view kSceneName = "Loading";
// How long the bar takes to fill; the hand-over comes half a second later.
inline constexpr float kLoadTime = 0.4f;
}  // namespace LoadingScene

void RegisterLoadingScene(engine::World& world);
void BuildLoadingScene(engine::World& world);
