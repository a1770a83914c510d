#pragma once
// The game in a desktop window: the same runner, script and result as a
// headless run, paced by the window and drawn in it.
#include <optional>
#include <string>

#include "headless/Runner.h"
#include "headless/Script.h"

namespace CLI {
class App;
}

struct WindowModeOptions {
    std::string screenshot;  // write the last frame here and exit
    std::string size = "1280x720";
};

// --screenshot and --size.
void AddWindowOptions(CLI::App& app, WindowModeOptions& options);

// Plays `script` in a window; without `seconds` the game goes on after the
// script until the player quits. Exit 2 when no window can be opened.
headless::RunResult RunInWindow(headless::Runner& runner, const headless::Script& script,
                                std::optional<double> seconds, const WindowModeOptions& options);
