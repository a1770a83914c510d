#pragma once
// The shape of each kind of placeholder look, by object name. The game's
// looks are objects with a coloured renderer and no mesh; this table says
// what to draw for them. An entry matches its name, the name with a number
// after it ("Seat3") or a copy of it ("Coin(Clone)").
#include <string_view>

#include "engine/Math.h"
#include "window/Picture.h"

namespace window {

enum class Fit {
    Fixed,      // `size` at `offset` in the object's own space
    Body,       // a box the size of the parent's collider, standing on the parent
    Character,  // a capsule the size of the parent's capsule collider, else `size`
    Icon,       // a flat icon over the world (order bubbles)
    IconBack,   // the bubble behind the icons
};

struct Look {
    std::string_view name;
    Fit fit = Fit::Fixed;
    SolidShape shape = SolidShape::Box;
    engine::Vector3 size{0.5f};
    engine::Vector3 offset{0.f};
};

// The look of an object with a renderer; a plain half-metre box when the
// name is not in the table.
const Look& LookFor(std::string_view objectName);

// Zones without a renderer that are drawn from their trigger box: the bin
// (a box) and the exit (a tile on the floor).
struct ZoneLook {
    std::string_view name;
    engine::Color color;
    bool flat = false;
};
const ZoneLook* ZoneLookFor(std::string_view objectName);

// The floor under each store, from the store's origin.
inline constexpr engine::Vector3 kFloorCenter{0.f, -0.05f, -1.f};
inline constexpr engine::Vector3 kFloorSize{34.f, 0.1f, 36.f};
inline constexpr engine::Color kFloorColor{0.80f, 0.74f, 0.62f, 1.f};

// Pad fills drawn on the pad (an image of that name under the pad).
struct PadFillLook {
    std::string_view name;
    engine::Color color;
};
const PadFillLook* PadFillFor(std::string_view imageName);

}  // namespace window
