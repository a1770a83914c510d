#pragma once
// Where the game keeps what it writes (preference and save stores).
#include <filesystem>

namespace engine {

// The override if one is set, else $XDG_DATA_HOME/pizzastore, else
// $HOME/.local/share/pizzastore. Not created here; the stores create it.
std::filesystem::path DataDir();
// An empty path goes back to the default.
void SetDataDir(const std::filesystem::path& dir);

}  // namespace engine
