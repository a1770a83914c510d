/*
 * Simulates playback by arithmetic on the world's unscaled clock, with no per-frame update. The
 * main clip is a playhead position plus the time it was taken, from which the current position is
 * worked out on demand; each one-shot is just an end time. Anything that changes the rate or
 * looping must first fold the elapsed time into the playhead. Play and PlayOneShot also report to
 * AudioLog, whose mutex-guarded state is shared by all sources.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

AudioClipPtr AudioClip::Make(std::string name, float lengthSeconds) {
    // Written as a negated comparison so that NaN is caught along with negative lengths.
    if (!(lengthSeconds >= 0.f) || std::isinf(lengthSeconds)) {
        Log::Warning("AudioClip '" + name + "': bad length, using 0");
        lengthSeconds = 0.f;
    }
    // Must come before the name is moved into the clip below.
    AudioLog::Expect(name);
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), lengthSeconds});
}

// ---------------------------------------------------------------- source

double AudioSource::Now() const {
    return world().GetClock().unscaledTime;
}

// From playhead 1 at pitch 2, three seconds later raw is 7; a looping 4-second clip is then at 3.
// A looping clip of length 0 stays at 0, which avoids fmod by zero.
float AudioSource::PlayheadAt(double now) const {
    float raw = playhead_ + static_cast<float>(now - stamp_) * std::abs(pitch_);
    if (loop_ && clip_) return clip_->length > 0.f ? std::fmod(raw, clip_->length) : 0.f;
    return raw;
}

void AudioSource::Commit(double now) {
    if (!playing_) return;
    playhead_ = PlayheadAt(now);
    stamp_ = now;
}

// playing_ is not cleared when a clip runs out, so the end of a non-looping clip is found here by
// comparing the playhead with its length.
bool AudioSource::MainPlaying(double now) const {
    if (!playing_ || !clip_) return false;
    return loop_ || PlayheadAt(now) < clip_->length;
}

void AudioSource::clip(AudioClipPtr c) {
    // Compares pointers, so another clip object with the same name and length still stops
    // playback.
    if (c == clip_) return;
    playing_ = false;
    clip_ = std::move(c);
}

void AudioSource::loop(bool value) {
    if (value == loop_) return;
    // Fold the laps played so far, so the current one finishes when looping ends.
    double now = Now();
    // A 2-second clip looped for 5 seconds is folded to 1, so it ends one second after looping
    // stops. A clip that had already run out is marked stopped, or turning looping on would bring
    // it back to life.
    if (MainPlaying(now))
        Commit(now);
    else
        playing_ = false;
    loop_ = value;
}

void AudioSource::volume(float value) {
    volume_ = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
}

void AudioSource::pitch(float value) {
    if (!std::isfinite(value)) {
        Log::Warning("AudioSource.pitch on '" + name() + "': not a number, kept " +
                     std::to_string(pitch_));
        return;
    }
    // Time already played is folded in at the old pitch first; otherwise the new rate would apply
    // to it as well and the playhead would jump.
    Commit(Now());
    pitch_ = value;
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.Play on '" + name() + "': the source is hidden or disabled");
        return;
    }
    playing_ = true;
    playhead_ = 0.f;
    stamp_ = Now();
    AudioLog::Record(clip_->name, name(), volume_, pitch_, false, loop_, mute_, stamp_);
}

void AudioSource::Stop() {
    playing_ = false;
    playhead_ = 0.f;
    oneShotEnds_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) {
        Log::Warning("AudioSource.PlayOneShot on '" + name() + "': no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.PlayOneShot on '" + name() +
                     "': the source is hidden or disabled");
        return;
    }
    const double now = Now();
    // Drops one-shots that have ended, so the list does not grow with every play.
    std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
    const float rate = std::abs(pitch_);
    // The end is fixed now, so later pitch changes do not move it: 6 seconds at pitch 1.5 end 4
    // seconds on. At pitch 0 the one-shot sounds until Stop.
    oneShotEnds_.push_back(rate > 0.f ? now + c->length / rate
                                      : std::numeric_limits<double>::infinity());
    // Only the lower bound is clamped, so a scale above 1 can log a volume above 1.
    float scale = std::isnan(volumeScale) ? 0.f : std::max(volumeScale, 0.f);
    AudioLog::Record(c->name, name(), volume_ * scale, pitch_, true, false, mute_, now);
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    if (MainPlaying(now)) return true;
    for (double end : oneShotEnds_)
        if (end > now) return true;
    return false;
}

float AudioSource::time() const {
    const double now = Now();
    return MainPlaying(now) ? PlayheadAt(now) : 0.f;
}

void AudioSource::OnDisable() {
    Stop();
}

// ---------------------------------------------------------------- log

namespace {

// Counts by clip name, looked up by a borrowed name.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};

// Every access goes through State() and holds the mutex for its whole length.
struct LogState {
    std::mutex mutex;
    // A ring of the last plays: `plays[next]` is the oldest once it is full.
    std::vector<AudioPlay> plays;
    std::size_t next = 0;
    std::size_t total = 0;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> perClip;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

// Takes no lock itself: the overload it calls does, and std::mutex must not be locked twice by one
// thread.
void AudioLog::Record(AudioPlay play) {
    Record(play.clip, play.source, play.volume, play.pitch, play.oneShot, play.loop, play.muted,
           play.time);
}

void AudioLog::Record(std::string_view clip, std::string_view source, float volume, float pitch,
                      bool oneShot, bool loop, bool muted, double time) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    ++s.total;
    if (auto it = s.perClip.find(clip); it != s.perClip.end())
        ++it->second;
    else
        s.perClip.emplace(std::string(clip), 1);
    if (s.plays.size() < kCapacity) {
        if (s.plays.empty()) s.plays.reserve(kCapacity);
        s.plays.push_back(AudioPlay{std::string(clip), std::string(source), volume, pitch, oneShot,
                                    loop, muted, time});
        return;
    }
    AudioPlay& slot = s.plays[s.next];
    // Moves only once the ring is full; until then next stays 0, where the oldest entry is.
    s.next = (s.next + 1) % kCapacity;
    slot.clip.assign(clip);
    slot.source.assign(source);
    slot.volume = volume;
    slot.pitch = pitch;
    slot.oneShot = oneShot;
    slot.loop = loop;
    slot.muted = muted;
    slot.time = time;
}

std::vector<AudioPlay> AudioLog::Plays() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<AudioPlay> out;
    out.reserve(s.plays.size());
    // Before the ring is full this is the beginning, so the first insert copies everything and the
    // second nothing. With next at 5, entries 5 to the end come first, then 0 to 4.
    const auto oldest = s.plays.begin() + static_cast<std::ptrdiff_t>(s.next);
    out.insert(out.end(), oldest, s.plays.end());
    out.insert(out.end(), s.plays.begin(), oldest);
    return out;
}

std::size_t AudioLog::Total() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.total;
}

std::size_t AudioLog::Count(std::string_view clipName) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.perClip.find(clipName);
    return it == s.perClip.end() ? 0 : it->second;
}

void AudioLog::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.plays.clear();
    s.next = 0;
    s.total = 0;
    // Counts are zeroed rather than erased, so known clips still need no new map entry on their
    // next play.
    for (auto& entry : s.perClip) entry.second = 0;
}

void AudioLog::Expect(std::string_view clipName) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A clip already entered keeps its count, so making another clip of the same name loses
    // nothing.
    if (!s.perClip.contains(clipName)) s.perClip.emplace(std::string(clipName), 0);
}

}  // namespace engine
