#pragma once
// Pointer input of the current world, as game code reads it each frame.
//
// The window (or a script or a test) feeds the pointer with Input::SetPointer.
// A feed takes effect from the next frame on: fed between frames it applies
// to the coming Step; fed during a frame (by a script component) it applies
// to the frame after, since input is sampled when a frame starts. Down and up
// edges therefore hold for exactly one frame, however many times they are
// read, and a press and release fed before the same Step count as one state
// (the last one).
//
// The state lives in a per-world service (InputState), so each test's world
// starts with the pointer up; the static Input calls read the current world.
// Edges are worked out on read from the frame stamps of the feeds, so no
// frame-start hook is needed. Only one pointer exists: button 0 is the
// primary button; other buttons are never pressed.
#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "engine/World.h"

namespace engine {

enum class PointerKind { Touch, Mouse };

class InputState : public WorldService {
  public:
    explicit InputState(World& world) : world_(&world) {}

    // A touch also presses mouse button 0, as on a phone.
    void SetPointer(bool down, const Vector2& position, PointerKind kind = PointerKind::Touch);

    bool ButtonDown() const;  // went down this frame
    bool Button() const;      // held this frame
    bool ButtonUp() const;    // went up this frame
    Vector2 Position() const;
    int TouchCount() const;

  private:
    struct Sample {
        std::int64_t frame = 0;  // first frame this state holds for
        bool down = false;
        bool touch = false;
        Vector2 position{0.f};
    };
    Sample At(std::int64_t frame) const;

    World* world_;
    // Newest last. At most three frames matter at once: the previous one,
    // this one and the next (fed during this frame).
    std::array<Sample, 4> samples_{};
    int count_ = 1;
};

class Input {
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();

    static void SetPointer(bool down, const Vector2& position,
                           PointerKind kind = PointerKind::Touch);
};

}  // namespace engine
