#pragma once
// Checks of the snapshot: a JSON pointer, a comparison and a value.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "headless/Script.h"

namespace headless {

// Numbers compare as doubles; `~` holds within 0.01. Strings, flags and null
// only take == and != (by equality); an ordered comparison of anything that
// is not a number is false.
bool Compare(const nlohmann::ordered_json& actual, CompareOp op,
             const nlohmann::ordered_json& expected);

// The value at `pointer`, or null when the document has nothing there.
// A malformed pointer also gives null (the parser rejects those first).
const nlohmann::ordered_json* Lookup(const nlohmann::ordered_json& doc, const std::string& pointer);

// Compact text of a value, for messages.
std::string ValueText(const nlohmann::ordered_json& value);

// Runs an expect command against a snapshot: empty when it holds, else the
// failure message (script line and text, path, expected and actual value).
std::optional<std::string> CheckExpect(const nlohmann::ordered_json& snapshot,
                                       const Command& expect);

}  // namespace headless
