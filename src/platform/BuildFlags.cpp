#include "platform/BuildFlags.h"

#include "engine/AppInfo.h"

namespace platform {

BuildFlags BuildFlags::Current() {
    const engine::AppInfo& app = engine::Application();
    return BuildFlags{app.isDevelopmentBuild, app.isEditor};
}

}  // namespace platform
