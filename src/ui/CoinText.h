#pragma once
// The number texts of the HUD and the panels, and a label that rebuilds its
// text only when the value it shows changes (the HUD refreshes every frame).
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ui {

// A number in its shortest plain form: 1000, 999.5, 29.
std::string PlainNumber(float value);
// The HUD balance: above 1000 thousands with two decimals and "K", the
// decimals dropped when the thousands are a whole multiple of ten (1.50K, 10K).
std::string HudCoins(float value);
// The panels' balance: above 1000 always two decimals (10.00K).
std::string PanelCoins(float value);

// One text showing one value; a changed value rewrites the text.
template <class Value>
class ValueText {
  public:
    // True when the text was rewritten.
    template <class Format>
    bool Set(const engine::Ref<engine::Text>& text, const Value& value, Format format) {
        if (!text) return false;
        if (shown_ && value == last_ && text.get() == target_) return false;
        text->text(format(value));
        last_ = value;
        target_ = text.get();
        shown_ = true;
        return true;
    }

  private:
    Value last_{};
    const engine::Text* target_ = nullptr;
    bool shown_ = false;
};

// Shows or hides an object (or a component's object), touching it only on a change.
inline void ShowObject(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go && go->activeSelf() != show) go->SetActive(show);
}
template <class C>
void ShowObject(const engine::Ref<C>& c, bool show) {
    if (c && c->gameObject().activeSelf() != show) c->gameObject().SetActive(show);
}

}  // namespace ui
