#pragma once
// The stored settings as a script and a snapshot see them: read as the game
// reads them (its default when never written), written by the key's type.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace headless {

// Every stored setting by key, in declaration order, with its typed value.
nlohmann::ordered_json ReadSettings();

// Why `set KEY VALUE` cannot be done (unknown key, value not of the key's
// type), or empty when it can.
std::optional<std::string> CheckSetting(std::string_view key, std::string_view value);
// Checks, then stores. Empty on success, else the reason.
std::optional<std::string> WriteSetting(std::string_view key, std::string_view value);

}  // namespace headless
