/*
 * Builds tweens for UI widgets and materials from a getter and a setter around the component's raw
 * pointer. The public functions unwrap their Subject and end in Make, directly or through
 * FadeColor, BlendColor or AnchorAxis. Make wraps the pair in a ValueDriver and hands it to the
 * Tweens service of the component's world. The start value is read in the driver's Begin, not when
 * the tween is made, and each Apply writes a blended value back through the setter.
 */
#include "platform/UITweens.h"

#include <string>

#include "engine/Log.h"
#include "engine/UI.h"
#include "platform/TweenDrivers.h"

namespace platform {
namespace {

using engine::Color;
using engine::Vector2;

// V is deduced from `end` and is the type that gets blended: float for an alpha or one axis, Color
// or Vector2 for a whole value.
template <class C, class Get, class Set, class V>
Tween Make(const char* kind, C* c, Get get, Set set, V end, float duration) {
    // The callers' lambdas already hold this pointer but have not run yet, so a null target is
    // caught here before c->world() or a getter would dereference it.
    if (!c) {
        engine::Log::Error(std::string(kind) + ": no target given; the tween is not made");
        return {};
    }
    Tweens& tweens = c->world().template Service<Tweens>();
    return tweens.Add(kind, detail::MakeValueDriver<V>(std::move(get), std::move(set), end),
                      duration, c);
}

// Alpha of anything with color() and color(Color).
template <class C>
Tween FadeColor(const char* kind, C* c, float end, float duration) {
    // The setter rereads the colour, so only alpha comes from the tween. Fading from 1 to 0, p =
    // 0.25 writes 1 + (0 - 1) * 0.25 = 0.75 beside the current red, green and blue.
    return Make(
        kind, c, [c] { return c->color().a; }, [c](float a) { c->color(c->color().WithAlpha(a)); },
        end, duration);
}

template <class C>
Tween BlendColor(const char* kind, C* c, Color end, float duration) {
    // All four channels are written at each update, so a DOFade running on the same component
    // competes for alpha and the later write of the frame shows.
    return Make(
        kind, c, [c] { return c->color(); }, [c](Color v) { c->color(v); }, end, duration);
}

// `axis` indexes the Vector2: 0 is x and 1 is y.
Tween AnchorAxis(const char* kind, engine::RectTransform* r, int axis, float end, float duration) {
    return Make(
        kind, r, [r, axis] { return r->anchoredPosition()[axis]; },
        [r, axis](float v) {
            // Rereading the position keeps the other axis, so an X and a Y tween can run together.
            // From (10, 40) with x going to 30, p = 0.5 writes (20, 40).
            Vector2 p = r->anchoredPosition();
            p[axis] = v;
            r->anchoredPosition(p);
        },
        end, duration);
}

}  // namespace

Tween DOFillAmount(Subject<engine::Image> image, float end, float duration) {
    engine::Image* i = image.get();
    return Make(
        "DOFillAmount", i, [i] { return i->fillAmount(); }, [i](float v) { i->fillAmount(v); }, end,
        duration);
}

Tween DOFade(Subject<engine::Image> image, float endAlpha, float duration) {
    return FadeColor("DOFade", image.get(), endAlpha, duration);
}
Tween DOFade(Subject<engine::Text> text, float endAlpha, float duration) {
    return FadeColor("DOFade", text.get(), endAlpha, duration);
}
Tween DOFade(Subject<engine::CanvasGroup> group, float endAlpha, float duration) {
    engine::CanvasGroup* g = group.get();
    return Make(
        "DOFade", g, [g] { return g->alpha(); }, [g](float a) { g->alpha(a); }, endAlpha, duration);
}
Tween DOFade(Subject<engine::Renderer> renderer, float endAlpha, float duration) {
    engine::Renderer* r = renderer.get();
    // The colour belongs to the material, so FadeColor does not fit. The material is asked for
    // again at each update rather than held by the lambdas.
    return Make(
        "DOFade", r, [r] { return r->material().color().a; },
        [r](float a) { r->material().color(r->material().color().WithAlpha(a)); }, endAlpha,
        duration);
}

Tween DOColor(Subject<engine::Image> image, Color end, float duration) {
    return BlendColor("DOColor", image.get(), end, duration);
}
Tween DOColor(Subject<engine::Text> text, Color end, float duration) {
    return BlendColor("DOColor", text.get(), end, duration);
}
Tween DOColor(Subject<engine::Renderer> renderer, Color end, float duration) {
    engine::Renderer* r = renderer.get();
    return Make(
        "DOColor", r, [r] { return r->material().color(); },
        [r](Color v) { r->material().color(v); }, end, duration);
}

Tween DOAnchorPos(Subject<engine::RectTransform> rect, Vector2 end, float duration) {
    engine::RectTransform* r = rect.get();
    // One p drives both axes, so the path is a straight line: from (0, 0) to (100, 50), p = 0.5
    // gives (50, 25).
    return Make(
        "DOAnchorPos", r, [r] { return r->anchoredPosition(); },
        [r](Vector2 v) { r->anchoredPosition(v); }, end, duration);
}
Tween DOAnchorPosX(Subject<engine::RectTransform> rect, float end, float duration) {
    return AnchorAxis("DOAnchorPosX", rect.get(), 0, end, duration);
}
Tween DOAnchorPosY(Subject<engine::RectTransform> rect, float end, float duration) {
    return AnchorAxis("DOAnchorPosY", rect.get(), 1, end, duration);
}

}  // namespace platform
