#pragma once
// The panel templates of the menus: the store map and the loading overlay.
// Control names are what a script's `click` presses.
#include <string_view>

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
}  // namespace MenuTemplates

void RegisterMenuTemplates(engine::World& world);
