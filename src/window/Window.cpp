/*
 * Runs the game's window. BeforeStep keeps drawing frames and pumping events until enough wall
 * time has built up for one fixed step, then feeds the input in. DrawFrame gathers the world into
 * picture_, draws solids, overlay and statistics, and presents them. The same picture_ serves the
 * hit tests, so events are pumped right after a frame is drawn. Open sets up SDL, GL and ImGui in
 * that order, and the destructor takes them down in reverse.
 */
#include "window/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "platform/Joystick.h"
#include "window/Gl.h"
#include "window/Png.h"
#include "window/Solids.h"
#include "window/View.h"

namespace window {
namespace {

// Longest stretch of wall time one display frame may hand to the game: after
// a stall the game slows down rather than running a burst of steps.
constexpr double kMaxCatchUp = 0.25;
constexpr float kFontSize = 18.f;

double Seconds(std::uint64_t from, std::uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Returns null with error set on failure. The half-built window is then destroyed through w, so
// the destructor has to cope with parts not yet made.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string* error) {
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->options_ = options;
    auto fail = [&](const std::string& what) {
        *error = "cannot open a window: " + what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("no display");
    // GL attributes affect only windows and contexts made after them, so these come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ =
        SDL_CreateWindow("pizzastore", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!w->window_) return fail("SDL_CreateWindow");
    w->gl_ = SDL_GL_CreateContext(w->window_);
    if (!w->gl_) return fail("no OpenGL 3.3 context");
    SDL_GL_MakeCurrent(w->window_, w->gl_);
    SDL_GL_SetSwapInterval(1);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        w->minFrameSeconds_ = 1.0 / mode.refresh_rate;

    w->solids_ = std::make_unique<SolidRenderer>();
    std::string why;
    if (!w->solids_->Init(&why)) {
        *error = "cannot open a window: " + why;
        return nullptr;
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    if (std::filesystem::exists(PIZZASTORE_FONT))
        io.Fonts->AddFontFromFileTTF(PIZZASTORE_FONT, kFontSize, nullptr,
                                     io.Fonts->GetGlyphRangesVietnamese());
    ImGui_ImplSDL2_InitForOpenGL(w->window_, w->gl_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    return w;
}

GameWindow::~GameWindow() {
    if (ImGui::GetCurrentContext()) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    // Deletes GL objects, so it must happen while the context still exists.
    solids_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void GameWindow::Tick() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // With a step of 0.02 s, a stall of 2 s adds only 0.25 s, about 12 steps.
    accumulator_ += std::min(Seconds(last_, now), kMaxCatchUp);
    last_ = now;
}

// Returns when one step is due or the world has been told to quit. After a frame of 0.05 s with a
// step of 0.02 s, this call returns, the next returns at once without drawing or reading events,
// and the remaining 0.01 s carries over.
void GameWindow::BeforeStep(engine::World& world) {
    if (!last_) last_ = lastPresent_ = SDL_GetPerformanceCounter();
    for (;;) {
        if (quitAsked_) {
            // The app's own quit: the game saves as it does when a phone closes it.
            world.Quit();
            return;
        }
        if (!focused_) {
            // In the background: no game frames, the clock is not caught up after.
            DrawFrame(world);
            PumpEvents(world);
            SDL_Delay(50);
            last_ = SDL_GetPerformanceCounter();
            accumulator_ = 0;
            continue;
        }
        if (accumulator_ >= options_.step) break;
        // Drawing comes first: PumpEvents hit-tests against pointers in picture_, which steps run
        // since the last frame may have left stale.
        DrawFrame(world);
        PumpEvents(world);
        Tick();
    }
    accumulator_ -= options_.step;
    ++steps_;
    FeedInput(world);
}

// Converts SDL's window coordinates, y down, to drawable pixels, y up; the two sizes can differ on
// high-DPI displays. In an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200,
// 1100).
engine::Vector2 GameWindow::ToScreen(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = static_cast<float>(width_) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(height_) / static_cast<float>(std::max(wh, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(height_) - static_cast<float>(y) * sy};
}

// Only valid right after a frame was gathered: the picture's pointers are
// the world's objects of that frame.
engine::Selectable* GameWindow::TappableAt(const engine::Vector2& p) const {
    // Searched from the back, so of overlapping elements the one gathered last wins.
    for (auto it = picture_.tappables.rbegin(); it != picture_.tappables.rend(); ++it)
        if (p.x >= it->min.x && p.x <= it->max.x && p.y >= it->min.y && p.y <= it->max.y)
            return it->target;
    return nullptr;
}

void GameWindow::PumpEvents(engine::World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT:
                quitAsked_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitAsked_ = true;
                // An automated run is not paused when its window loses focus.
                if (options_.automated) break;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                    focused_ = false;
                    // The button may be let go while another window has the focus, so the press is
                    // ended now.
                    mouseDown_ = false;
                    world.SetApplicationPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                    focused_ = true;
                    world.SetApplicationPaused(false);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE) quitAsked_ = true;
                if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) showStats_ = !showStats_;
                break;
            case SDL_MOUSEMOTION:
                mouse_ = ToScreen(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                mouse_ = ToScreen(e.button.x, e.button.y);
                if (engine::Selectable* tap = TappableAt(mouse_)) {
                    pressedTap_ = tap;  // a UI press does not reach the joystick
                } else {
                    mouseDown_ = true;
                    pressedSinceStep_ = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                mouse_ = ToScreen(e.button.x, e.button.y);
                // A tap counts only if the release lands on the element that took the press;
                // sliding off cancels it. mouseDown_ needs no change here, since that press was
                // not passed on as a pointer press.
                if (pressedTap_) {
                    engine::Selectable* tap = TappableAt(mouse_);
                    if (tap && pressedTap_ == tap) {
                        // The same click the runner's `click` command makes.
                        if (auto* button = dynamic_cast<engine::Button*>(tap))
                            button->Click();
                        else if (auto* toggle = dynamic_cast<engine::Toggle*>(tap))
                            toggle->Click();
                    }
                    pressedTap_.Reset();
                } else {
                    mouseDown_ = false;
                }
                break;
            default:
                break;
        }
    }
}

platform::Joystick* GameWindow::Stick(engine::World& world) {
    if (!stick_) stick_ = world.FindObjectOfType<platform::Joystick>();
    return stick_.get();
}

void GameWindow::FeedInput(engine::World& world) {
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return (k[a] || k[b]) ? 1.f : 0.f; };
    const engine::Vector2 keys(
        held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
        held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN));
    const bool anyKey = keys.x != 0.f || keys.y != 0.f;
    // keysHeld_ gives one more pass after the keys are let go, to clear the scripted direction;
    // after that the stick is left alone. The flag changes only when a stick is found, so a clear
    // that found none is tried again next step.
    if (anyKey || keysHeld_) {
        if (platform::Joystick* stick = Stick(world)) {
            // Diagonals get the same length as straight directions: (1, 1) becomes about (0.71,
            // 0.71). The test also keeps a zero vector out of normalize, which would divide by
            // zero.
            if (anyKey)
                stick->SetScripted(glm::normalize(keys));
            else
                stick->ClearScripted();
            keysHeld_ = anyKey;
        }
    }
    // A click shorter than a step still reaches the game as one frame down.
    const bool down = mouseDown_ || pressedSinceStep_;
    pressedSinceStep_ = false;
    // pointerFed_ lets the release through once: a click between two steps gives down on the
    // first, up on the second and nothing after.
    if (down || pointerFed_) {
        world.Service<engine::InputState>().SetPointer(down, mouse_, engine::PointerKind::Touch);
        pointerFed_ = down;
    }
}

// Puts the time in a ring of kHistory entries, overwriting the oldest, and takes average, worst
// and frame count from the entries of the last second. The count therefore cannot exceed kHistory.
void GameWindow::Record(double ms) {
    const double now = Seconds(0, SDL_GetPerformanceCounter());
    history_[historyNext_] = ms;
    historyAt_[historyNext_] = now;
    historyNext_ = (historyNext_ + 1) % kHistory;
    historyCount_ = std::min(historyCount_ + 1, kHistory);
    double sum = 0, worst = 0;
    int n = 0;
    for (int i = 0; i < historyCount_; ++i)
        if (now - historyAt_[i] <= 1.0) {
            sum += history_[i];
            worst = std::max(worst, history_[i]);
            ++n;
        }
    stats_.lastMs = ms;
    stats_.averageMs = n ? sum / n : ms;
    stats_.worstMs = worst;
    stats_.framesPerSecond = n;
    // The step rate is measured over at least a second and divided by the true span: 60 steps in
    // 1.2 s give 50.
    if (now - statsStepsAt_ >= 1.0) {
        stats_.stepsPerSecond = static_cast<double>(steps_ - statsSteps_) / (now - statsStepsAt_);
        statsSteps_ = steps_;
        statsStepsAt_ = now;
    }
    ++frames_;
    totalMs_ += ms;
    worstMs_ = std::max(worstMs_, ms);
}

void GameWindow::DrawFrame(engine::World& world) {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    auto& screen = world.Service<engine::Screen>();
    // Done before Gather, so the world already has the new size when the picture is taken.
    if (screen.Width() != width_ || screen.Height() != height_) screen.Resize(width_, height_);

    glViewport(0, 0, width_, height_);
    glClearColor(0.55f, 0.75f, 0.9f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Gather(world, picture_);
    stats_.solids = static_cast<int>(picture_.opaque.size() + picture_.translucent.size());
    const engine::Camera* camera = engine::Camera::main();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    glm::mat4 viewProjection(1.f);
    // Without a camera only the clear colour and, if switched on, the statistics are drawn.
    if (camera) {
        viewProjection = ViewProjection(*camera, w / std::max(h, 1.f));
        solids_->Draw(picture_, viewProjection);
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (camera) DrawOverlay(picture_, viewProjection, w, h);
    if (showStats_) DrawStats(stats_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The back buffer must be read before the swap, after which its contents are undefined.
    // Reading this late includes the overlay.
    if (capture_) {
        capture_->width = width_;
        capture_->height = height_;
        capture_->pixels.resize(static_cast<std::size_t>(width_) * height_ * 3);
        // Rows must be packed without padding; GL's default alignment of 4 would stretch a 5-pixel
        // row from 15 to 16 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, capture_->pixels.data());
    }
    SDL_GL_SwapWindow(window_);
    const std::uint64_t presented = SDL_GetPerformanceCounter();
    Record(Seconds(start, presented) * 1000.0);

    // Where vsync does not block (a virtual display), hold the refresh rate.
    const double since = Seconds(lastPresent_, presented);
    if (lastPresent_ && since < minFrameSeconds_)
        SDL_Delay(static_cast<Uint32>((minFrameSeconds_ - since) * 1000.0));
    lastPresent_ = SDL_GetPerformanceCounter();
}

std::optional<std::string> GameWindow::SaveScreenshot(engine::World& world,
                                                      const std::filesystem::path& file) {
    RgbImage image;
    // DrawFrame fills image through this pointer, which must be cleared before the local goes
    // away. The shot is an extra frame and counts in the statistics.
    capture_ = &image;
    DrawFrame(world);
    capture_ = nullptr;
    // GL rows run bottom first.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    // Swaps rows from both ends inward; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(
            image.pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
            image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
            image.pixels.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * stride));
    return WritePng(file, image);
}

RunSummary GameWindow::summary() const {
    return {frames_, frames_ ? totalMs_ / static_cast<double>(frames_) : 0.0, worstMs_};
}

}  // namespace window
