#pragma once
// Tweens of UI widgets and renderer materials. Their target is the component
// (KillTweensOf(image) finds them); they end silently once it is destroyed.
// Fades tween the alpha alone and leave the colour channels as they are at
// each update; colour tweens blend all four channels.
#include "engine/Color.h"
#include "engine/Math.h"
#include "platform/TweenCore.h"

namespace engine {
class Image;
class Text;
class CanvasGroup;
class Renderer;
class RectTransform;
}  // namespace engine

namespace platform {

// The image clamps its fill to [0, 1], so an overshooting ease stops at the ends.
Tween DOFillAmount(Subject<engine::Image> image, float end, float duration);

Tween DOFade(Subject<engine::Image> image, float endAlpha, float duration);
Tween DOFade(Subject<engine::Text> text, float endAlpha, float duration);
Tween DOFade(Subject<engine::CanvasGroup> group, float endAlpha, float duration);
// The renderer's own material colour.
Tween DOFade(Subject<engine::Renderer> renderer, float endAlpha, float duration);

Tween DOColor(Subject<engine::Image> image, engine::Color end, float duration);
Tween DOColor(Subject<engine::Text> text, engine::Color end, float duration);
Tween DOColor(Subject<engine::Renderer> renderer, engine::Color end, float duration);

Tween DOAnchorPos(Subject<engine::RectTransform> rect, engine::Vector2 end, float duration);
Tween DOAnchorPosX(Subject<engine::RectTransform> rect, float end, float duration);
Tween DOAnchorPosY(Subject<engine::RectTransform> rect, float end, float duration);

}  // namespace platform
