#pragma once
// Everything about tweens: the core (handles, the per-world service, value
// tweens, kill by target), the easing curves and the factories for
// transforms, UI widgets and materials. See TweenCore.h for the rules.
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "platform/TweenCore.h"
#include "platform/UITweens.h"
