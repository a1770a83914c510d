#pragma once
// Silent audio: clips have a name and a length, sources play them on the
// clock, and every play is written to AudioLog. There is no sound device.
//
// Sources run on UNSCALED time, as a mixer does: a sound that started keeps
// sounding (and isPlaying stays true) while game time is stopped, e.g. under
// an ad, and it ends after its length whatever the time scale.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.f;  // seconds at pitch 1

    static std::shared_ptr<const AudioClip> Make(std::string name, float lengthSeconds);
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioSource : public Component {
  public:
    // Setting a different clip stops the main playback (one-shots already
    // started keep sounding); setting the same clip changes nothing.
    const AudioClipPtr& clip() const { return clip_; }
    void clip(AudioClipPtr c);

    // Loop may change while playing: a looping clip plays until Stop.
    bool loop() const { return loop_; }
    void loop(bool value);
    float volume() const { return volume_; }
    void volume(float value);  // clamped to [0, 1]
    // Playback rate of the main clip (its magnitude; 0 holds it forever).
    // One-shots take the pitch at the moment they start.
    float pitch() const { return pitch_; }
    void pitch(float value);
    // Silences without stopping: isPlaying is unaffected.
    bool mute() const { return mute_; }
    void mute(bool value) { mute_ = value; }

    // Plays the clip from its start (restarting it if it was playing). Needs
    // a clip (silently nothing without one) and a shown, enabled source (a
    // warning otherwise).
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Plays `c` once over whatever this source plays, leaving the main clip
    // untouched. volumeScale multiplies the source's volume.
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.f);

    // True while the main clip plays or any one-shot still sounds.
    bool isPlaying() const;
    // Seconds into the main clip (0 when not playing).
    float time() const;

    // Hiding or disabling a source stops it.
    void OnDisable() override;

  private:
    double Now() const;
    float PlayheadAt(double now) const;
    void Commit(double now);
    bool MainPlaying(double now) const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool mute_ = false;
    bool playing_ = false;
    float playhead_ = 0.f;  // seconds of clip at stamp_
    double stamp_ = 0.0;
    std::vector<double> oneShotEnds_;  // unscaled times
};

struct AudioPlay {
    std::string clip;
    std::string source;  // the source's object name
    float volume;        // effective: source volume x scale
    float pitch;
    bool oneShot;
    bool loop;
    bool muted;
    double time;  // unscaled seconds of the world
};

// Process-wide record of plays, for tests and the headless snapshot.
class AudioLog {
  public:
    static constexpr std::size_t kCapacity = 1024;
    static void Record(AudioPlay play);
    // The same from borrowed names: once the log is full, a play reuses the
    // oldest entry's text buffers and allocates nothing.
    static void Record(std::string_view clip, std::string_view source, float volume, float pitch,
                       bool oneShot, bool loop, bool muted, double time);
    // The last plays, oldest first.
    static std::vector<AudioPlay> Plays();
    // Plays since the last Clear, all and of one clip (not bounded by the
    // capacity).
    static std::size_t Total();
    static std::size_t Count(std::string_view clipName);
    // Enters a clip that may be played, at count 0, so that its first play
    // allocates nothing; every clip made is entered.
    static void Expect(std::string_view clipName);
    // Forgets the plays; the clips entered stay, at count 0.
    static void Clear();
};

}  // namespace engine
