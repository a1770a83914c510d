/*
 * Maps object names to what is drawn for them, from constant tables. LookFor accepts numbered and
 * copied names through Matches and falls back to a default, so it answers for any name;
 * ZoneLookFor and PadFillFor want the exact name and return null otherwise. Results refer to the
 * tables themselves, so they stay valid while the program runs.
 */
#include "window/Looks.h"

#include <array>

namespace window {
namespace {

using engine::Vector3;
using S = SolidShape;

// Sizes in metres, chosen to read well from the follow camera.
constexpr std::array<Look, 31> kLooks{{
    {"ItemPizzaBox", Fit::Fixed, S::Box, {0.55f, 0.12f, 0.55f}},
    {"ItemPizza", Fit::Fixed, S::Cylinder, {0.55f, 0.07f, 0.55f}},
    {"ItemSandwich", Fit::Fixed, S::Box, {0.45f, 0.1f, 0.3f}},
    {"ItemCan", Fit::Fixed, S::Cylinder, {0.16f, 0.28f, 0.16f}, {0.f, 0.14f, 0.f}},
    {"ItemDonut", Fit::Fixed, S::Cylinder, {0.4f, 0.12f, 0.4f}},
    {"ItemHamburger", Fit::Fixed, S::Cylinder, {0.4f, 0.22f, 0.4f}},
    {"Coin", Fit::Fixed, S::Cylinder, {0.3f, 0.06f, 0.3f}},
    {"Model", Fit::Body, S::Box, {1.8f, 0.8f, 1.2f}, {0.f, 0.2f, 0.f}},
    {"FakeModel", Fit::Body, S::Box, {1.8f, 0.8f, 1.2f}},
    {"CloseModel", Fit::Body, S::Box, {1.8f, 0.8f, 1.2f}},
    {"Fade", Fit::Body, S::Box, {1.8f, 0.8f, 1.2f}},
    {"Body", Fit::Character, S::Box, {0.8f, 1.8f, 0.8f}},
    {"Look", Fit::Character, S::Box, {0.7f, 1.8f, 0.7f}},
    {"FakeStaff", Fit::Character, S::Box, {0.7f, 1.8f, 0.7f}},
    {"Seat", Fit::Fixed, S::Cylinder, {0.6f, 0.5f, 0.6f}, {0.f, 0.25f, 0.f}},
    {"AdLook", Fit::Fixed, S::Box, {2.4f, 0.04f, 2.4f}},
    {"CoinLook", Fit::Fixed, S::Box, {2.4f, 0.04f, 2.4f}},
    {"Arrow", Fit::Fixed, S::Box, {0.3f, 0.3f, 0.3f}},
    {"MaxMoney", Fit::Fixed, S::Sphere, {0.4f, 0.4f, 0.4f}},
    {"Max", Fit::Fixed, S::Sphere, {0.4f, 0.4f, 0.4f}},
    {"Angry", Fit::Fixed, S::Sphere, {0.35f, 0.35f, 0.35f}},
    {"Happy", Fit::Fixed, S::Sphere, {0.35f, 0.35f, 0.35f}},
    {"Love", Fit::Fixed, S::Sphere, {0.35f, 0.35f, 0.35f}},
    {"Star", Fit::Fixed, S::Sphere, {0.35f, 0.35f, 0.35f}},
    {"Leaf", Fit::Fixed, S::Box, {0.12f, 2.f, 1.6f}},
    {"Door", Fit::Fixed, S::Box, {1.2f, 1.8f, 0.1f}, {0.f, 0.9f, 0.f}},
    {"Bag", Fit::Fixed, S::Box, {0.9f, 0.5f, 0.7f}, {0.f, 0.25f, 0.f}},
    {"Background", Fit::IconBack},
    {"Food", Fit::Icon},
    {"Drink", Fit::Icon},
    {"Stamp", Fit::Fixed, S::Box, {0.5f, 0.2f, 0.5f}},
}};

// The name here is not compared with anything: LookFor picks this look by the ending of the
// object's name.
constexpr Look kSigns{"Sign", Fit::Fixed, S::Box, {0.9f, 0.5f, 0.08f}};
constexpr Look kDefault{"", Fit::Fixed, S::Box, {0.5f, 0.5f, 0.5f}};

constexpr std::array<ZoneLook, 2> kZones{{
    {"Bin", {0.25f, 0.25f, 0.28f, 1.f}, false},
    {"Exit", {0.35f, 0.75f, 0.35f, 1.f}, true},
}};

constexpr std::array<PadFillLook, 2> kPadFills{{
    {"CoinFill", {0.95f, 0.6f, 0.1f, 1.f}},
    {"AdBar", {0.2f, 0.5f, 1.f, 1.f}},
}};

// "Seat" matches "Seat3" and "Coin" matches "Coin(Clone)", but "Coin" does
// not match "CoinLook".
bool Matches(std::string_view name, std::string_view entry) {
    // substr stops at the end of a short name, so "Sea" is unequal to "Seat" and the index below
    // stays in range.
    if (name.substr(0, entry.size()) != entry) return false;
    if (name.size() == entry.size()) return true;
    const char next = name[entry.size()];
    // Only the first character after the entry counts: "Seat12" passes on its '1', while
    // "MaxMoney" fails the entry "Max" on its 'M'.
    return next == '(' || (next >= '0' && next <= '9');
}

}  // namespace

const Look& LookFor(std::string_view objectName) {
    // No entry contains a digit or a bracket, so at most one can match and the table's order does
    // not matter. An entry "Seat3" beside "Seat" would have to stand before it to be found.
    for (const Look& look : kLooks)
        if (Matches(objectName, look.name)) return look;
    // HireSign, LevelUp, OrderSign: flat boards.
    if (objectName.ends_with("Sign") || objectName == "LevelUp") return kSigns;
    return kDefault;
}

// Null is the ordinary answer: Picture.cpp asks this for each enabled box collider it visits.
const ZoneLook* ZoneLookFor(std::string_view objectName) {
    for (const ZoneLook& zone : kZones)
        if (objectName == zone.name) return &zone;
    return nullptr;
}

// On null the caller draws the image as a bar over the world instead of a fill on the pad.
const PadFillLook* PadFillFor(std::string_view imageName) {
    for (const PadFillLook& fill : kPadFills)
        if (imageName == fill.name) return &fill;
    return nullptr;
}

}  // namespace window
