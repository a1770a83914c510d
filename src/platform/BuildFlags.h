#pragma once
// The two build switches the analytics guards read. They come from the
// engine's build information (the asset "app"); the headless game counts as a
// release build outside the editor, so its events are recorded.
namespace platform {

struct BuildFlags {
    bool developmentBuild = false;
    bool editor = false;

    // From engine::Application() as it is now.
    static BuildFlags Current();
};

}  // namespace platform
