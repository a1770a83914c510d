#pragma once
// An animation state holder without clips: it knows the current state, the
// parameters and the triggers the game set, so tests and the headless
// snapshot can read what a character would be showing. With its recorder on
// it also records every call.
//
// - Play(state) switches state and restarts its clock; playing the state that
//   is already current keeps it running (and costs a comparison: characters
//   play their state every frame).
// - There are no transitions: triggers stay set until ResetTrigger.
// - StateTime() advances in Update by game time x speed, so a hidden or
//   disabled animator stands still, as does time scale 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace engine {

enum class AnimatorCallKind : std::uint8_t { Play, SetTrigger, ResetTrigger, SetFloat, SetBool };
constexpr std::size_t kAnimatorCallKinds = 5;
const char* AnimatorCallKindName(AnimatorCallKind kind);

struct AnimatorCall {
    AnimatorCallKind kind;
    std::string name;
    float value;  // SetFloat's value, SetBool's 0/1, else 0
    std::int64_t frame;
};

class Animator : public Component {
  public:
    // Playback rate of the state clock; negative counts as 0.
    float speed = 1.f;

    void Play(std::string_view stateName);
    const std::string& CurrentState() const { return state_; }
    bool IsInState(std::string_view stateName) const { return state_ == stateName; }
    // Scaled seconds since the current state started.
    float StateTime() const { return stateTime_; }

    void SetTrigger(std::string_view name);
    // A trigger the game will set, entered unset, so that setting it later
    // allocates nothing.
    void KnowTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // 0 if never set
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false if never set

    // ---- record ----
    // Off until asked: then every call from now on is recorded and counted.
    void RecordCalls(bool on) { recording_ = on; }
    bool RecordingCalls() const { return recording_; }
    static constexpr std::size_t kRecordCapacity = 256;
    // The last calls, oldest first (at most kRecordCapacity).
    std::vector<AnimatorCall> Calls() const;
    // Every call since creation or ClearRecord, of a kind (and of a name).
    std::size_t CallCount(AnimatorCallKind kind) const;
    std::size_t CallCount(AnimatorCallKind kind, std::string_view name) const;
    // Times Play actually switched state (counted with the recorder off too).
    std::size_t StateChanges() const { return stateChanges_; }
    // Moves on at every switch of state and is never cleared: the same number
    // means the same state, so a caller that played a state can tell it is
    // still current without comparing names.
    std::uint64_t StateSerial() const { return stateSerial_; }
    void ClearRecord();

    void Update() override;

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <class V>
    using Map = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

    void Record(AnimatorCallKind kind, std::string_view name, float value);

    std::string state_;
    float stateTime_ = 0.f;
    bool recording_ = false;
    Map<float> floats_;
    // The float set last; map entries stay put, and none is ever erased.
    Map<float>::value_type* lastFloat_ = nullptr;
    Map<bool> bools_;
    Map<bool> triggers_;

    std::vector<AnimatorCall> ring_;  // grows to capacity, then wraps
    std::size_t ringNext_ = 0;
    std::array<std::size_t, kAnimatorCallKinds> kindCounts_{};
    std::array<Map<std::size_t>, kAnimatorCallKinds> nameCounts_;
    std::size_t stateChanges_ = 0;
    std::uint64_t stateSerial_ = 0;
};

}  // namespace engine
