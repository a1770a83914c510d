#include "restaurant/items/Feedback.h"

#include "framework/AudioCollection.h"
#include "framework/AudioManager.h"
#include "platform/Vibration.h"

void Feedback::Sound(int clip) {
    // A scene without an audio manager plays nothing. The clip form plays
    // even with effects switched off: on a muted source, so that switching
    // them on mid-sound is heard.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(AudioCollection::Instance().GetSFXClip(clip), 1, false, 1.f);
}

void Feedback::Vibrate(int milliseconds) {
    platform::Vibration::Vibrate(milliseconds);
}
