/*
 * Keeps an animator's state, parameters and triggers in name-keyed maps, and optionally a record
 * of the calls that set them. With recording on, each recorded call first passes through Record,
 * which raises the counters and writes into a fixed-size ring; Calls unrolls that ring into time
 * order. Update only advances the state clock, and Play restarts it on a real switch.
 */
#include "engine/Animator.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {

template <class Map, class V>
V Lookup(const Map& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// Looks up by the borrowed name first, so a std::string is built only the first time a name is
// stored.
template <class Map, class V>
void Store(Map& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}

}  // namespace

const char* AnimatorCallKindName(AnimatorCallKind kind) {
    switch (kind) {
        case AnimatorCallKind::Play:
            return "Play";
        case AnimatorCallKind::SetTrigger:
            return "SetTrigger";
        case AnimatorCallKind::ResetTrigger:
            return "ResetTrigger";
        case AnimatorCallKind::SetFloat:
            return "SetFloat";
        case AnimatorCallKind::SetBool:
            return "SetBool";
    }
    return "?";
}

void Animator::Play(std::string_view stateName) {
    if (stateName.empty()) {
        Log::Warning("Animator.Play on '" + name() + "': empty state name ignored");
        return;
    }
    if (recording_) Record(AnimatorCallKind::Play, stateName, 0.f);
    // The call was recorded above, so the count of Play calls can exceed StateChanges: playing one
    // state for 10 frames gives 10 calls and 1 change.
    if (state_ == stateName) return;  // already playing: keep its clock
    state_.assign(stateName);
    stateTime_ = 0.f;
    ++stateChanges_;
    ++stateSerial_;
}

void Animator::SetTrigger(std::string_view name) {
    if (recording_) Record(AnimatorCallKind::SetTrigger, name, 0.f);
    Store(triggers_, name, true);
}

// A trigger that is already known keeps its value, even if it is set.
void Animator::KnowTrigger(std::string_view name) {
    if (!triggers_.contains(name)) triggers_.emplace(std::string(name), false);
}

void Animator::ResetTrigger(std::string_view name) {
    if (recording_) Record(AnimatorCallKind::ResetTrigger, name, 0.f);
    auto it = triggers_.find(name);
    if (it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return Lookup(triggers_, name, false);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (recording_) Record(AnimatorCallKind::SetFloat, name, value);
    // Characters set the same parameter frame after frame: no hashing then.
    if (!lastFloat_ || lastFloat_->first != name) {
        // Reached only when the name differs from the last one set. The pointer kept below
        // survives a rehash, since unordered_map moves its buckets and not its elements; erasing
        // from floats_ would leave it dangling.
        auto it = floats_.find(name);
        if (it == floats_.end()) it = floats_.emplace(std::string(name), value).first;
        lastFloat_ = &*it;
    }
    lastFloat_->second = value;
}

float Animator::GetFloat(std::string_view name) const {
    return Lookup(floats_, name, 0.f);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (recording_) Record(AnimatorCallKind::SetBool, name, value ? 1.f : 0.f);
    Store(bools_, name, value);
}

bool Animator::GetBool(std::string_view name) const {
    return Lookup(bools_, name, false);
}

void Animator::Update() {
    // Zero, negative, infinite and NaN speeds all hold the clock still.
    float rate = speed > 0.f && std::isfinite(speed) ? speed : 0.f;
    stateTime_ += Time::deltaTime() * rate;
}

// ---------------------------------------------------------------- record

void Animator::Record(AnimatorCallKind kind, std::string_view name, float value) {
    // The kind indexes both counter arrays, so a new enum value needs a larger kAnimatorCallKinds.
    const auto k = static_cast<std::size_t>(kind);
    ++kindCounts_[k];
    auto& counts = nameCounts_[k];
    auto it = counts.find(name);
    if (it != counts.end())
        ++it->second;
    else
        counts.emplace(std::string(name), 1);

    const std::int64_t frame = world().GetClock().frameCount;
    if (ring_.size() < kRecordCapacity) {
        // One block for the whole record instead of one per doubling.
        if (ring_.empty()) ring_.reserve(kRecordCapacity);
        ring_.push_back(AnimatorCall{kind, std::string(name), value, frame});
        // Stays at the next free index while filling; the 256th entry turns it to 0, which is then
        // the oldest.
        ringNext_ = ring_.size() % kRecordCapacity;
        return;
    }
    // Overwrite the oldest entry in place so its string storage is reused.
    AnimatorCall& slot = ring_[ringNext_];
    slot.kind = kind;
    slot.name.assign(name);
    slot.value = value;
    slot.frame = frame;
    ringNext_ = (ringNext_ + 1) % kRecordCapacity;
}

std::vector<AnimatorCall> Animator::Calls() const {
    if (ring_.size() < kRecordCapacity) return ring_;
    std::vector<AnimatorCall> out;
    out.reserve(ring_.size());
    // With ringNext_ at 3 this reads entries 3 to 255, then 0 to 2.
    for (std::size_t i = 0; i < ring_.size(); ++i)
        out.push_back(ring_[(ringNext_ + i) % ring_.size()]);
    return out;
}

std::size_t Animator::CallCount(AnimatorCallKind kind) const {
    return kindCounts_[static_cast<std::size_t>(kind)];
}

std::size_t Animator::CallCount(AnimatorCallKind kind, std::string_view name) const {
    return Lookup(nameCounts_[static_cast<std::size_t>(kind)], name, std::size_t{0});
}

// Forgets the record only: state, parameters, triggers and stateSerial_ stay, and so does the
// recording switch.
void Animator::ClearRecord() {
    ring_.clear();
    ringNext_ = 0;
    kindCounts_.fill(0);
    for (auto& m : nameCounts_) m.clear();
    stateChanges_ = 0;
}

}  // namespace engine
