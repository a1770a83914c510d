/*
 * Reads the engine's application info afresh on each call; platform names must match exactly, so
 * any other name counts as neither desktop.
 */
#include "platform/BuildFlags.h"

#include "engine/AppInfo.h"

namespace platform {

BuildFlags BuildFlags::Current() {
    const engine::AppInfo& app = engine::Application();
    const bool windows = app.platform == "windows";
    const bool mac = app.platform == "macos";
    return BuildFlags{app.isDevelopmentBuild, app.isEditor, windows || (app.isEditor && mac)};
}

}  // namespace platform
