/*
 * Paints a gathered Picture through ImGui draw lists, and the frame-time window. DrawOverlay makes
 * a Painter for the one call and hands it the lists from back to front. Points become y-down
 * pixels through Where, for things that may lie in the world, or through Flip, for canvas points.
 * Shapes in one draw list cover each other in the order they are added, so the order of calls
 * matters. Labels and tappables point to live objects, so the picture must be drawn before those
 * go away.
 */
#include "window/Overlay.h"

#include <imgui.h>

#include <algorithm>
#include <string_view>

#include "engine/UI.h"
#include "platform/Joystick.h"
#include "window/View.h"

namespace window {
namespace {

// Clamps, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5, so 128. The alpha scale is
// applied before the clamp.
ImU32 Rgba(const engine::Color& c, float alphaScale = 1.f) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alphaScale));
}

class Painter {
  public:
    Painter(const glm::mat4& vp, float w, float h)
        : list_(ImGui::GetBackgroundDrawList()), vp_(vp), w_(w), h_(h) {}

    // Screen point in ImGui space; false when behind the camera.
    bool Where(const engine::Vector3& at, bool onScreen, ImVec2& out) const {
        // Canvas points are pixels already and need only the flip: y 100 in a window 720 high
        // becomes 620.
        if (onScreen) {
            out = ImVec2(at.x, h_ - at.y);
            return true;
        }
        const engine::Vector3 p = Project(vp_, at, w_, h_);
        out = ImVec2(p.x, h_ - p.y);
        // `out` is written even when the result is false, so callers must go by the result and not
        // by the point.
        return p.z > 0.f;
    }

    void Text(const Label& l) {
        ImVec2 at;
        if (!l.text || !Where(l.at, l.onScreen, at)) return;
        const char* begin = l.text->data();
        const char* end = begin + l.text->size();
        const ImVec2 size = ImGui::CalcTextSize(begin, end);
        // `at` is the middle of the text, while ImGui draws from the top left corner. The plate
        // goes in first, or it would cover the letters.
        const ImVec2 min(at.x - size.x * 0.5f, at.y - size.y * 0.5f);
        list_->AddRectFilled(ImVec2(min.x - 4, min.y - 2),
                             ImVec2(min.x + size.x + 4, min.y + size.y + 2),
                             IM_COL32(255, 255, 255, static_cast<int>(170 * l.color.a)), 4.f);
        list_->AddText(min, Rgba(l.color), begin, end);
    }

    // `window::Bar` is spelled out because inside the class the method's name hides the type.
    void Bar(const window::Bar& b) {
        ImVec2 at;
        if (!Where(b.at, b.onScreen, at)) return;
        const ImVec2 min(at.x - b.size.x * 0.5f, at.y - b.size.y * 0.5f);
        const ImVec2 max(at.x + b.size.x * 0.5f, at.y + b.size.y * 0.5f);
        list_->AddRectFilled(min, max, IM_COL32(30, 30, 30, 180), 3.f);
        // A white image reads as no colour: green then.
        const bool plain = b.color.r > 0.99f && b.color.g > 0.99f && b.color.b > 0.99f;
        const engine::Color fill = plain ? engine::Color(0.3f, 0.85f, 0.3f, b.color.a) : b.color;
        // Inset by one pixel so the dark backing shows as a frame. A bar 60 wide at fill 0.5 gets
        // (60 - 2) * 0.5 = 29 pixels of colour.
        list_->AddRectFilled(
            ImVec2(min.x + 1, min.y + 1),
            ImVec2(min.x + 1 + (b.size.x - 2) * std::clamp(b.fill, 0.f, 1.f), max.y - 1),
            Rgba(fill), 3.f);
    }

    void Icon(const window::Icon& i) {
        ImVec2 at;
        // Icons have a world position but a fixed pixel size, so they do not shrink with distance.
        if (!Where(i.at, false, at)) return;
        if (i.background) {
            list_->AddRectFilled(ImVec2(at.x - 38, at.y - 20), ImVec2(at.x + 38, at.y + 20),
                                 Rgba(i.color, 0.9f), 10.f);
            list_->AddRect(ImVec2(at.x - 38, at.y - 20), ImVec2(at.x + 38, at.y + 20),
                           IM_COL32(60, 60, 60, 200), 10.f);
        } else {
            list_->AddCircleFilled(at, 11.f, Rgba(i.color));
            list_->AddCircle(at, 11.f, IM_COL32(60, 60, 60, 220));
        }
    }

    // A red strip across the top, over everything else.
    void Notice(std::string_view text) {
        // The foreground list is drawn after ImGui's windows, so the strip also covers the
        // frame-time window.
        ImDrawList* top = ImGui::GetForegroundDrawList();
        // Both ends are passed because a string_view need not end in a zero.
        const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
        const ImVec2 at((w_ - size.x) * 0.5f, 12.f);
        top->AddRectFilled(ImVec2(at.x - 12, at.y - 6), ImVec2(at.x + size.x + 12, at.y + size.y + 6),
                           IM_COL32(190, 30, 30, 235), 6.f);
        top->AddText(at, IM_COL32(255, 255, 255, 255), text.data(), text.data() + text.size());
    }

    ImVec2 Flip(const engine::Vector2& p) const { return ImVec2(p.x, h_ - p.y); }

    // The top left corner of a y-up rectangle is (min.x, max.y). At height 720, (100, 50) to (200,
    // 90) becomes (100, 630) to (200, 670), and fill 0.25 ends the colour at x 125.
    void Rect(const engine::Vector2& min, const engine::Vector2& max, ImU32 color,
              float fill = 1.f) {
        const ImVec2 a = Flip(engine::Vector2(min.x, max.y)),
                     b = Flip(engine::Vector2(max.x, min.y));
        list_->AddRectFilled(a, ImVec2(a.x + (b.x - a.x) * std::clamp(fill, 0.f, 1.f), b.y), color,
                             6.f);
    }

    void Tap(const Tappable& t) {
        // A missing target looks the same as a disabled one. Only the fill is dimmed; the border
        // keeps the element's own alpha.
        const bool live = t.target && t.target->IsInteractable();
        const float dim = live ? 1.f : 0.45f;
        Rect(t.min, t.max, Rgba(t.color, t.alpha * dim));
        const ImVec2 a = Flip(engine::Vector2(t.min.x, t.max.y)),
                     b = Flip(engine::Vector2(t.max.x, t.min.y));
        list_->AddRect(a, b, IM_COL32(40, 40, 40, static_cast<int>(200 * t.alpha)), 6.f, 0, 2.f);
        if (t.isToggle) {
            const ImVec2 c(b.x - 14.f, (a.y + b.y) * 0.5f);
            list_->AddCircleFilled(
                c, 7.f, t.isOn ? IM_COL32(60, 200, 80, 255) : IM_COL32(150, 150, 150, 255));
        }
    }

    void Stick(const platform::Joystick& j) {
        if (!j.isDragging()) return;
        // At least one pixel, so the circles keep a radius when the range is 0.
        const float range = std::max(j.handleRange, 1.f);
        const ImVec2 centre = Flip(j.backgroundPosition());
        const engine::Vector2 off = j.handleOffset();
        list_->AddCircleFilled(centre, range, IM_COL32(0, 0, 0, 60), 40);
        list_->AddCircle(centre, range, IM_COL32(255, 255, 255, 160), 40, 3.f);
        // `off` is a distance and not a point, so its y is negated by hand; Flip would add the
        // window height.
        list_->AddCircleFilled(ImVec2(centre.x + off.x, centre.y - off.y), range * 0.4f,
                               IM_COL32(255, 255, 255, 200), 32);
    }

  private:
    ImDrawList* list_;
    // Held by reference, so the matrix must outlive the painter.
    const glm::mat4& vp_;
    float w_, h_;
};

}  // namespace

void DrawOverlay(const Picture& picture, const glm::mat4& viewProjection, float width,
                 float height) {
    Painter paint(viewProjection, width, height);
    // Two passes put the bubbles behind the icons, whatever order they were gathered in.
    for (const Icon& i : picture.icons)
        if (i.background) paint.Icon(i);
    for (const Icon& i : picture.icons)
        if (!i.background) paint.Icon(i);
    for (const Bar& b : picture.bars) paint.Bar(b);
    for (const Panel& p : picture.panels) paint.Rect(p.min, p.max, Rgba(p.color), p.fill);
    for (const Tappable& t : picture.tappables) paint.Tap(t);
    // After the tappables, so that a button's fill does not cover its caption.
    for (const Label& l : picture.labels) paint.Text(l);
    if (picture.joystick) paint.Stick(*picture.joystick);
    if (!picture.notice.empty()) paint.Notice(picture.notice);
}

void DrawStats(const FrameStats& s) {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("Frame time", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings);
    ImGui::Text("frame %.2f ms, %.0f frames shown a second", s.lastMs, s.framesPerSecond);
    ImGui::Text("last second: mean %.2f ms, worst %.2f ms", s.averageMs, s.worstMs);
    ImGui::Text("game steps %.0f /s, solids %d", s.stepsPerSecond, s.solids);
    // ImGui wants End after every Begin, whatever Begin returned.
    ImGui::End();
}

}  // namespace window
