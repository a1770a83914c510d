/*
 * Picks the folder the game data is loaded from and checks that the base store layout loads from
 * it. UseInstalledContent has to run before CheckContent, because the check looks at whatever
 * folder the resources point to at that moment.
 */
#include "app/Content.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/FirstProblem.h"
#include "content/GameScene.h"
#include "engine/Resources.h"

std::filesystem::path ThisBinary() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

void UseInstalledContent() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("PIZZASTORE_CONTENT"); env && *env) return;
    const std::filesystem::path exe = ThisBinary();
    if (exe.empty()) return;
    std::error_code ec;
    // Goes up from the binary's folder, so /opt/game/bin/play gives
    // /opt/game/share/pizzastore/content.
    const std::filesystem::path installed =
        exe.parent_path().parent_path() / "share" / "pizzastore" / "content";
    if (std::filesystem::is_directory(installed, ec)) engine::Resources::SetContentDir(installed);
}

std::optional<std::string> CheckContent() {
    const std::filesystem::path dir = engine::Resources::ContentDir();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return "no game content: " + dir.string() +
               " is not a folder (set PIZZASTORE_CONTENT to the content folder)";
    // Without the store layout the game would open an empty store.
    std::string why;
    // A load that fails without logging a warning or error leaves `why` empty; the message then
    // names the asset instead.
    if (RunNotingProblem(
            [] { return engine::Resources::LoadJson(GameScene::kBaseGameSaveAsset).has_value(); },
            &why))
        return std::nullopt;
    return "unusable game content in " + dir.string() + ": " +
           (why.empty() ? std::string(GameScene::kBaseGameSaveAsset) + " does not load" : why);
}
