#pragma once
// Tween helpers of the game. DOTextInt counts a number in a text label:
//   TweenEx::DOTextInt(label, 3, 0, 3.f).OnComplete([this] { Go(); });
#include <functional>
#include <string>

#include "engine/UI.h"
#include "platform/Tween.h"

class TweenEx {
  public:
    // Runs an int from initialValue to finalValue over `duration` seconds with
    // the tween library's default ease and clock, writing each value into the
    // text. The text is the tween's target: destroying it ends the tween.
    static platform::Tween DOTextInt(engine::Text* text, int initialValue, int finalValue,
                                     float duration);
    static platform::Tween DOTextInt(engine::Text* text, int initialValue, int finalValue,
                                     float duration, std::function<std::string(int)> convertor);
};
