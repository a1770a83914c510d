#include "restaurant/items/Feedback.h"

#include "framework/AudioManager.h"
#include "platform/Vibration.h"

void Feedback::Sound(int clip) {
    // A scene without an audio manager plays nothing.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(clip, 1, false, 1.f);
}

void Feedback::Vibrate(int milliseconds) {
    platform::Vibration::Vibrate(milliseconds);
}
