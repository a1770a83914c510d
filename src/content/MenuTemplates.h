#pragma once
// The panel templates of the menus: the store map, the loading overlay and
// the settings panel.
// Control names are what a script's `click` presses.
#include <string_view>

#include "engine/Color.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace MenuTemplates {
// The coin price of store 1.
inline constexpr float kStore1Price = 3000.f;
inline constexpr float kOverlayTime = 1.f;
inline constexpr std::string_view kBuyStore1 = "BuyStore1";
inline constexpr std::string_view kLoadStore0 = "LoadStore0";
inline constexpr std::string_view kLoadStore1 = "LoadStore1";
inline constexpr std::string_view kCloseMap = "CloseMap";
inline constexpr std::string_view kJoystickToggle = "JoystickToggle";
inline constexpr std::string_view kSoundToggle = "SoundToggle";
inline constexpr std::string_view kVibrationToggle = "VibrationToggle";
inline constexpr std::string_view kCloseSetting = "CloseSetting";
// The switches' off look (the handle on the left) and on colour.
inline const engine::Vector2 kSwitchOffHandle{-30.f, 0.f};
inline constexpr engine::Color kSwitchOffColor{0.6f, 0.6f, 0.6f, 1.f};
inline constexpr engine::Color kSwitchOnColor{0.3f, 0.8f, 0.3f, 1.f};
}  // namespace MenuTemplates

void RegisterMenuTemplates(engine::World& world);
