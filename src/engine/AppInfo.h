#pragma once
// Build and device information, read from the data asset "app" at start-up.
#include <string>

#include "engine/Json.h"

namespace engine {

struct AppInfo {
    enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

    std::string version = "1.0.0";
    int versionCode = 1;
    std::string platform = "linux";
    bool isEditor = false;
    bool isDevelopmentBuild = false;
    // Written by name ("ViaLocalArea"); an unknown name fails the read.
    Reachability reachability = Reachability::ViaLocalArea;

    friend void to_json(nlohmann::ordered_json& j, Reachability r);
    friend void from_json(const nlohmann::ordered_json& j, Reachability& r);

    ENGINE_JSON_FIELDS(AppInfo, version, versionCode, platform, isEditor, isDevelopmentBuild,
                       reachability)
};

AppInfo& Application();

// Reads the asset "app" into Application(); members it lacks keep their
// defaults. On a missing or bad asset logs one error and changes nothing.
bool LoadAppInfo();

}  // namespace engine
