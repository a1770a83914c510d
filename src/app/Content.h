#pragma once
// Where the game's data assets come from: $PIZZASTORE_CONTENT, else the
// content folder installed beside the binary (BIN/../share/pizzastore/content),
// else the source tree's.
#include <filesystem>
#include <optional>
#include <string>

// The running binary's path (empty when the system does not say).
std::filesystem::path ThisBinary();
// Points the resources at the installed content when there is one and
// PIZZASTORE_CONTENT does not say otherwise.
void UseInstalledContent();
// Why the content cannot be used (one line), or empty when the store layout
// loads.
std::optional<std::string> CheckContent();
