#pragma once
// The build switches the services read. They come from the engine's build
// information (the asset "app"); the headless game counts as a release build
// outside the editor on Linux, so its events are recorded and its ads shown.
namespace platform {

struct BuildFlags {
    bool developmentBuild = false;
    bool editor = false;
    // The desktop editor on macOS or Windows, or a Windows desktop build,
    // where the app-open ad network cannot show anything.
    bool desktopWithoutAppOpenAds = false;

    // From engine::Application() as it is now.
    static BuildFlags Current();
};

}  // namespace platform
