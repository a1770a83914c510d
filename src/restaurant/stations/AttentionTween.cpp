/*
 * Pulses the scale by having each half-swing start the opposite one when it completes. The playing
 * flag records the wish to pulse and outlives a hide, so OnEnable can resume what OnDisable
 * stopped; Pause clears it.
 */
#include "restaurant/stations/AttentionTween.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void AttentionTween::OnCreated() {
    rest_ = transform().localScale();
    restKnown_ = true;
}

void AttentionTween::Play() {
    if (playing_) return;
    if (!restKnown_) OnCreated();
    playing_ = true;
    if (isActiveAndEnabled()) Swell(true);
}

void AttentionTween::Pause() {
    playing_ = false;
    tween_.Kill();
    if (restKnown_) transform().localScale(rest_);
}

void AttentionTween::OnEnable() {
    // An existing tween means a swing is already under way, and a second would compete for the
    // same scale.
    if (playing_ && !tween_) Swell(true);
}

void AttentionTween::OnDisable() {
    // Hidden pads do not pulse; the pulse picks up again when shown.
    tween_.Kill();
    if (restKnown_) transform().localScale(rest_);
}

void AttentionTween::Swell(bool up) {
    engine::Ref<AttentionTween> self(this);
    tween_ = platform::DOScale(&transform(), up ? rest_ * scale : rest_, halfPeriod)
                 .SetEase(platform::Ease::InOutSine)
                 .OnComplete([self, up] {
                     if (self && self->playing_ && self->isActiveAndEnabled()) self->Swell(!up);
                 });
}
