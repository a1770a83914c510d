/*
 * Holds the process-wide AppInfo and fills it from the data asset, with reachability converted to
 * and from its name through one table.
 */
#include "engine/AppInfo.h"

#include <array>
#include <utility>

#include "engine/Resources.h"

namespace engine {
namespace {

using Reachability = AppInfo::Reachability;

// Both conversions search this table, so a new enum value needs an entry here and a larger array
// size.
constexpr std::array<std::pair<Reachability, const char*>, 3> kReachabilityNames{{
    {Reachability::NotReachable, "NotReachable"},
    {Reachability::ViaCarrier, "ViaCarrier"},
    {Reachability::ViaLocalArea, "ViaLocalArea"},
}};

}  // namespace

void to_json(nlohmann::ordered_json& j, Reachability r) {
    for (const auto& [value, name] : kReachabilityNames)
        if (value == r) {
            j = name;
            return;
        }
    // A value outside the table is written as null, which from_json refuses because it reads a
    // string.
    j = nullptr;
}

void from_json(const nlohmann::ordered_json& j, Reachability& r) {
    const auto text = j.get<std::string>();
    for (const auto& [value, name] : kReachabilityNames)
        if (text == name) {
            r = value;
            return;
        }
    throw json_detail::FieldError("unknown reachability '" + text +
                                  "' (expected NotReachable, ViaCarrier or ViaLocalArea)");
}

AppInfo& Application() {
    static AppInfo info;
    return info;
}

bool LoadAppInfo() {
    // Read into a fresh object, so a failed load leaves Application() as it was and absent members
    // get defaults, not earlier values.
    AppInfo info;
    if (!Resources::Load("app", info)) return false;
    Application() = std::move(info);
    return true;
}

}  // namespace engine
