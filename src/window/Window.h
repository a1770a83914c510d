#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 context and Dear ImGui. It
// draws the world through the game's own camera and feeds the player's input
// to the engine, as a phone's screen would.
//
// The game runs on the runner's fixed 0.02 s step; the window paces it
// against the clock: before each step it draws display frames (vsync, or
// held to the display's refresh rate where vsync does not block) until a
// step's worth of time has built up, so the frame rate and the game speed
// are independent.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/World.h"
#include "window/Overlay.h"
#include "window/Picture.h"

struct SDL_Window;
namespace engine {
class Selectable;
}
namespace platform {
class Joystick;
}

namespace window {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    // A run for a screenshot: the window keeps playing when it loses focus.
    bool automated = false;
    double step = 0.02;
};

struct RunSummary {
    std::int64_t frames = 0;
    double meanMs = 0;
    double worstMs = 0;
};

class SolidRenderer;
struct RgbImage;

class GameWindow {
  public:
    // Null with `error` set when no window can be opened (no display, no GL 3.3).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string* error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Before each game step: draws frames and takes input until the step is due.
    void BeforeStep(engine::World& world);
    // Draws and presents one frame of the world.
    void DrawFrame(engine::World& world);
    // Draws one more frame and writes it as PNG; why not, on failure.
    std::optional<std::string> SaveScreenshot(engine::World& world,
                                              const std::filesystem::path& file);
    RunSummary summary() const;

  private:
    GameWindow() = default;
    void PumpEvents(engine::World& world);
    void FeedInput(engine::World& world);
    void Tick();
    void Record(double ms);
    engine::Vector2 ToScreen(int x, int y) const;
    engine::Selectable* TappableAt(const engine::Vector2& p) const;
    platform::Joystick* Stick(engine::World& world);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    std::unique_ptr<SolidRenderer> solids_;
    Picture picture_;
    RgbImage* capture_ = nullptr;
    FrameStats stats_;
    bool showStats_ = false;
    int width_ = 0, height_ = 0;

    // Pacing.
    std::uint64_t last_ = 0;
    double accumulator_ = 0;
    double minFrameSeconds_ = 1.0 / 60.0;
    std::uint64_t lastPresent_ = 0;
    std::int64_t steps_ = 0;

    // Frame times of the last second, and of the whole run.
    static constexpr int kHistory = 240;
    double history_[kHistory] = {};
    double historyAt_[kHistory] = {};
    int historyCount_ = 0, historyNext_ = 0;
    std::int64_t frames_ = 0;
    double totalMs_ = 0, worstMs_ = 0;
    double statsStepsAt_ = 0;
    std::int64_t statsSteps_ = 0;

    // Input.
    bool mouseDown_ = false;
    bool pressedSinceStep_ = false;
    bool pointerFed_ = false;
    engine::Vector2 mouse_{0.f};
    engine::Ref<engine::Selectable> pressedTap_;
    bool keysHeld_ = false;
    engine::Ref<platform::Joystick> stick_;
    bool focused_ = true;
    bool quitAsked_ = false;
};

}  // namespace window
