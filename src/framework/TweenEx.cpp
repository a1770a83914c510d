/*
 * Both overloads end in one int tween: the shorter supplies std::to_string as the converter, the
 * longer checks the label and gives the library a getter for the start value and a setter that
 * writes the converted text.
 */
#include "framework/TweenEx.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"

platform::Tween TweenEx::DOTextInt(engine::Text* text, int initialValue, int finalValue,
                                   float duration) {
    return DOTextInt(text, initialValue, finalValue, duration,
                     [](int value) { return std::to_string(value); });
}

platform::Tween TweenEx::DOTextInt(engine::Text* text, int initialValue, int finalValue,
                                   float duration, std::function<std::string(int)> convertor) {
    if (!text || !text->IsAlive()) {
        engine::Log::Error("TweenEx.DOTextInt: the text is missing or has been destroyed");
        return {};
    }
    // Calling an empty std::function throws, so plain decimal text replaces it.
    if (!convertor) convertor = [](int value) { return std::to_string(value); };
    // The setter outlives this call, so it holds a Ref and tests it before each write.
    engine::Ref<engine::Text> label(text);
    return platform::To<int>([initialValue] { return initialValue; },
                             [label, convertor = std::move(convertor)](int value) {
                                 if (label) label->text(convertor(value));
                             },
                             finalValue, duration)
        .SetTarget(text);
}
