#pragma once
// UI widgets and simple renderers as components, without drawing: they hold
// the state the game reads and writes (fill, colour, text, listeners) so that
// headless runs and tests see exactly what a screen would show.
//
// Overlay elements are plain objects: on a screen-space canvas an element's
// world position is in screen pixels (origin bottom-left, y up) and a
// rotation (0, 0, a) turns it about the screen normal, counter-clockwise.
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Listeners.h"
#include "engine/Math.h"

namespace engine {

// Layout of a UI element relative to its parent's anchors.
class RectTransform : public Component {
  public:
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(const Vector2& p) { anchoredPosition_ = p; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void sizeDelta(const Vector2& s) { sizeDelta_ = s; }

  private:
    Vector2 anchoredPosition_{0.f};
    Vector2 sizeDelta_{100.f, 100.f};
};

// Fades and gates a UI subtree: Selectables below a group with interactable
// false refuse clicks.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void alpha(float value);  // clamped to [0, 1]
    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool value) { blocksRaycasts_ = value; }

  private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// A picture with a colour and a fill amount (radial or bar fills).
// Whether it shows is the component's own `enabled` switch.
class Image : public Component {
  public:
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float value);  // clamped to [0, 1]; NaN counts as 0
    const Color& color() const { return color_; }
    void color(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool value) { raycastTarget_ = value; }

  private:
    float fillAmount_ = 1.f;
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

// A text label (UTF-8).
class Text : public Component {
  public:
    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); }
    const Color& color() const { return color_; }
    void color(const Color& c) { color_ = c; }

  private:
    std::string text_;
    Color color_ = Color::Black();
};

// Base of the widgets that take taps.
class Selectable : public Component {
  public:
    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    // Interactable, shown and enabled, and no CanvasGroup above (or on) its
    // object has interactable false. This is what a tap needs.
    bool IsInteractable() const;

  private:
    bool interactable_ = true;
};

class Button : public Selectable {
  public:
    Listeners<> onClick{"Button.onClick listener"};

    // A tap from code, a script or a test. Listeners run in the order they
    // were added, only when IsInteractable(); returns whether they ran. If a
    // listener destroys the button, the remaining ones are skipped.
    bool Click();
};

class Toggle : public Selectable {
  public:
    Listeners<bool> onValueChanged{"Toggle.onValueChanged listener"};

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged only when the value changes. Works from code
    // whether or not the toggle is interactable, as a setter should.
    void isOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    // A tap: flips isOn (with notification) when IsInteractable().
    bool Click();

  private:
    bool isOn_ = true;
};

// A polyline; the game uses two points. Positions are world space unless
// useWorldSpace is false (then they are local to the object).
class LineRenderer : public Component {
  public:
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void positionCount(int count);  // negative counts as 0; new points are zero
    // An index outside [0, positionCount) logs an error and is ignored.
    void SetPosition(int index, const Vector3& position);
    // An index outside the range logs an error and gives zero.
    Vector3 GetPosition(int index) const;

  private:
    std::vector<Vector3> positions_ = std::vector<Vector3>(2, Vector3(0.f));
};

// A material instance: only its main colour matters headless.
class Material {
  public:
    Material() = default;
    explicit Material(std::string name, const Color& c = Color::White())
        : name_(std::move(name)), color_(c) {}

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    const Color& color() const { return color_; }
    void color(const Color& c) { color_ = c; }

  private:
    std::string name_ = "Default-Material";
    Color color_ = Color::White();
};

// Draws a mesh with one material. Each renderer owns its material instance,
// so fading one never fades another. Visibility is the `enabled` switch.
class Renderer : public Component {
  public:
    Renderer() = default;
    explicit Renderer(Material m) : material_(std::move(m)) {}

    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void material(Material m) { material_ = std::move(m); }

  private:
    Material material_;
};

}  // namespace engine
