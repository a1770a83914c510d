/*
 * Picks the data directory anew on each call, so a changed override or environment takes effect at
 * once.
 */
#include "engine/Paths.h"

#include <cstdlib>

#include "engine/Log.h"

namespace engine {
namespace {

std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}

// Relative values are ignored, as the XDG rules ask.
std::filesystem::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset.
    if (!value || !*value) return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataDir() {
    if (!Override().empty()) return Override();
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "pizzastore";
    if (auto home = AbsoluteEnv("HOME"); !home.empty())
        return home / ".local" / "share" / "pizzastore";
    static bool warned = false;
    // With an error code current_path does not throw; on failure it gives an empty path and the
    // fallback becomes a relative one.
    std::error_code ec;
    auto fallback = std::filesystem::current_path(ec) / "pizzastore-data";
    // Callers may ask often, so the warning is logged once per run.
    if (!warned) {
        Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping data in '" +
                     fallback.string() + "'");
        warned = true;
    }
    return fallback;
}

void SetDataDir(const std::filesystem::path& dir) {
    Override() = dir;
}

}  // namespace engine
