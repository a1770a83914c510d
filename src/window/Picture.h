#pragma once
// What one frame shows, gathered from the world without any drawing: lit
// solids at the engine's transforms, labels and bars that stand in the world,
// and the elements of the screen-space canvas. Only shown objects and enabled
// components count. It is rebuilt every frame into the same buffers, so
// steady play allocates nothing here.
//
// The game's objects carry a renderer with a colour but no mesh; their shape
// and size come from a small table by object name (Looks.cpp), or from the
// collider of the object they belong to.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Selectable;
class World;
}  // namespace engine
namespace platform {
class Joystick;
}

namespace window {

enum class SolidShape { Box, Cylinder, Sphere };

// A unit shape (1 across, centred on the origin; a cylinder stands along y)
// placed in the world by `model`.
struct Solid {
    SolidShape shape = SolidShape::Box;
    glm::mat4 model{1.f};
    engine::Color color;
};

// A text, icon or bar placed at a world point (projected by the camera) or,
// on the canvas, at a screen point in pixels from the bottom-left.
struct Label {
    engine::Vector3 at{0.f};
    bool onScreen = false;
    const std::string* text = nullptr;  // the engine's own string, valid for the frame
    engine::Color color;
};

struct Bar {
    engine::Vector3 at{0.f};
    bool onScreen = false;
    float fill = 0.f;
    engine::Color color;
    engine::Vector2 size{60.f, 8.f};  // pixels
};

struct Icon {
    engine::Vector3 at{0.f};
    engine::Color color;
    bool background = false;  // drawn first, larger
};

// A screen-space element that takes taps.
struct Tappable {
    engine::Vector2 min{0.f}, max{0.f};  // screen pixels, y up
    engine::Selectable* target = nullptr;
    engine::Color color;
    float alpha = 1.f;
    bool isToggle = false;
    bool isOn = false;
};

struct Panel {
    engine::Vector2 min{0.f}, max{0.f};
    engine::Color color;
    float fill = 1.f;
};

struct Picture {
    std::vector<Solid> opaque;
    std::vector<Solid> translucent;
    std::vector<Label> labels;
    std::vector<Bar> bars;
    std::vector<Icon> icons;
    std::vector<Panel> panels;
    std::vector<Tappable> tappables;
    const platform::Joystick* joystick = nullptr;

    // Shown across the top while the stores refuse writes; empty otherwise.
    std::string_view notice;
    void Clear();
};

// Fills `out` with what the world shows now.
void Gather(engine::World& world, Picture& out);

}  // namespace window
