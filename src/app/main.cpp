// The game executable. Headless runs step the real frame on a fixed step.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"

int main(int argc, char** argv) {
    CLI::App app{"pizzastore: an idle-arcade pizza restaurant"};
    bool headless = false;
    double seconds = 10.0;
    unsigned seed = 1;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a window on a fixed 0.02 s step");
    app.add_option("--seconds", seconds, "Game time to run, in seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the random numbers");
    app.add_option("--data-dir", dataDir, "Folder of the stores, settings and logs");
    CLI11_PARSE(app, argc, argv);

    if (!headless) {
        std::fprintf(stderr, "pizzastore: this build has no window yet; run with --headless\n");
        return 2;
    }

    engine::World world;
    const float step = 0.02f;
    const long frames = std::lround(seconds / step);
    for (long i = 0; i < frames; ++i) world.Step(step);
    engine::Log::Info("headless run finished after " + std::to_string(frames) + " frames");
    return 0;
}
