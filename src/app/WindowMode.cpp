/*
 * Adds the window's command-line options and plays a script through a runner with a window
 * attached. The size text is checked while the options are parsed and read again when the window
 * opens. The window hooks into the runner before each frame, and the hook is taken off before the
 * screenshot and the closing summary.
 */
#include "app/WindowMode.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>

#include "window/Window.h"

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // from_chars stops where the number ends, so the end check refuses leftovers: "1280x720x2"
    // splits at its first x and fails on "720x2".
    auto number = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out >= 64 && out <= 16384;
    };
    return number(std::string_view(text).substr(0, x), width) &&
           number(std::string_view(text).substr(x + 1), height);
}

}  // namespace

void AddWindowOptions(CLI::App& app, WindowModeOptions& options) {
    auto* shot =
        app.add_option("--screenshot", options.screenshot,
                       "Window: write the last frame here as PNG and exit (with --seconds)");
    app.add_option("--size", options.size, "Window size WxH in pixels (default 1280x720)")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            return ParseSize(text, w, h) ? std::string() : "not a size WxH between 64 and 16384";
        });
    // The lookup gives null unless --seconds was added to the app earlier; the screenshot option
    // then gets no such requirement.
    if (auto* seconds = app.get_option_no_throw("--seconds")) shot->needs(seconds);
}

headless::RunResult RunInWindow(headless::Runner& runner, const headless::Script& script,
                                std::optional<double> seconds, const WindowModeOptions& options) {
    headless::RunResult result;
    window::WindowOptions w;
    ParseSize(options.size, w.width, w.height);
    w.automated = !options.screenshot.empty();
    w.step = 0.02;
    std::string error;
    auto win = window::GameWindow::Open(w, &error);
    if (!win) {
        result.exitCode = headless::kExitBadInput;
        result.messages.push_back(error + " (run with --headless where there is no display)");
        return result;
    }
    engine::World& world = runner.world();
    // A person plays against the real clock; screenshot runs keep the repeatable one.
    if (!w.automated) world.UseSystemWallClock();
    runner.SetBeforeFrame([&] { win->BeforeStep(world); });
    result = runner.Run(script);
    if (!seconds) {
        while (!runner.quit()) runner.StepFrames(1);
        runner.Quit();
    }
    // The hook holds a reference to win, which dies when this function returns while the runner
    // lives on.
    runner.SetBeforeFrame(nullptr);
    if (!options.screenshot.empty()) {
        if (auto why = win->SaveScreenshot(world, options.screenshot)) {
            // Keeps the higher code: a failed expect (1) becomes 2 when the screenshot fails too.
            result.exitCode = std::max(result.exitCode, static_cast<int>(headless::kExitBadInput));
            result.messages.push_back("screenshot: " + *why);
        }
    }
    const window::RunSummary s = win->summary();
    std::printf("pizzastore: window drew %lld frames, frame time mean %.2f ms, worst %.2f ms\n",
                static_cast<long long>(s.frames), s.meanMs, s.worstMs);
    return result;
}
