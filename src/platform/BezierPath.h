#pragma once
// A piecewise cubic bezier path in world space, and a component that moves an
// object along one.
//
// At construction every segment is sampled into a fine polyline with the
// distance along the path at each sample; all queries walk that table, so a
// "distance" is true arc length and a "time" t in [0, 1] is the fraction of
// the path's length (t = 0.5 is half way along, whatever the control points).
//
// Direction is the unit tangent in the direction of increasing distance. The
// normal is horizontal, to the right of the direction (a path in the ground
// plane is the common case); for a vertical direction it falls back to +X.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace platform {

// What a distance or time beyond the ends maps to.
//   Loop:    wraps around (the end joins the start);
//   Reverse: goes back and forth (ping-pong);
//   Stop:    clamps to the nearest end, so a negative distance is the start.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

class BezierPath {
  public:
    static constexpr int kDefaultSamplesPerSegment = 64;

    // An empty path: one point at the origin, length 0.
    BezierPath();

    // Anchor, control, control, anchor, control, control, anchor... : 3n + 1
    // points for an open path of n segments, 3n for a closed one (the last
    // segment ends at the first anchor). A count that fits neither is logged
    // and the points are used as anchors with automatic controls instead.
    static BezierPath FromControlPoints(const std::vector<engine::Vector3>& points,
                                        bool closed = false,
                                        int samplesPerSegment = kDefaultSamplesPerSegment);
    // Passes through every point; the controls are placed on the tangent
    // through the neighbours, a third of the neighbouring segment away, so a
    // run of collinear points gives a straight path.
    static BezierPath FromPoints(const std::vector<engine::Vector3>& anchors, bool closed = false,
                                 int samplesPerSegment = kDefaultSamplesPerSegment);

    float length() const { return length_; }
    bool isClosed() const { return closed_; }
    int segmentCount() const { return segments_; }
    // Anchors and controls as stored (see FromControlPoints).
    const std::vector<engine::Vector3>& controlPoints() const { return control_; }

    engine::Vector3 GetPointAtDistance(float distance,
                                       EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    engine::Vector3 GetPointAtTime(float t,
                                   EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // In Reverse mode, on the way back the direction (and rotation) is that
    // of travel, i.e. against the path.
    engine::Vector3 GetDirectionAtDistance(
        float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    engine::Vector3 GetNormalAtDistance(
        float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Forward along the direction, up as close to world up as possible.
    engine::Quaternion GetRotationAtDistance(
        float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // GetPointAtDistance and GetRotationAtDistance in one lookup.
    void GetPoseAtDistance(float distance, EndOfPathInstruction end, engine::Vector3& position,
                           engine::Quaternion& rotation) const;

    // Time in [0, 1] of the point of the path nearest to `point`; of two
    // equally near points, the one nearer the start.
    float GetClosestTimeOnPath(const engine::Vector3& point) const;
    float GetClosestDistanceAlongPath(const engine::Vector3& point) const;
    engine::Vector3 GetClosestPointOnPath(const engine::Vector3& point) const;

    // Distance mapped into [0, length] by the end rule; `backwards` tells
    // whether a Reverse mapping is on its way back.
    float MapDistance(float distance, EndOfPathInstruction end, bool* backwards = nullptr) const;

  private:
    BezierPath(std::vector<engine::Vector3> control, bool closed, int samplesPerSegment);
    // Sample index i with cumulative_[i] <= d <= cumulative_[i + 1], and the
    // fraction of the way from i to i + 1.
    void Locate(float d, std::size_t& index, float& fraction) const;
    // Unit direction between samples i and i + 1 at `fraction`.
    engine::Vector3 DirectionAt(std::size_t i, float fraction, bool backwards) const;
    void BuildRuns();

    std::vector<engine::Vector3> control_;
    bool closed_ = false;
    int segments_ = 0;
    std::vector<engine::Vector3> points_;    // samples along the path
    std::vector<engine::Vector3> tangents_;  // unit tangent at each sample
    std::vector<float> cumulative_;          // distance at each sample
    float length_ = 0;
    // Runs of consecutive polyline pieces, each inside a sphere, so a
    // nearest-point search skips the runs that cannot hold the answer.
    struct Run {
        engine::Vector3 center{0.f};
        float radius = 0;
        std::size_t first = 0;  // pieces [first, end)
        std::size_t end = 0;
    };
    std::vector<Run> runs_;
    float extent_ = 0;  // largest distance of a sample from the origin, for rounding slack
};

// Moves its object along `path` by distance. Each frame distanceTravelled
// grows by speed x game delta time; the object is placed at that distance
// (mapped by endOfPathInstruction) and, with rotateAlongPath, turned to face
// along the path. distanceTravelled itself is never wrapped or clamped, so the
// caller may set or adjust it freely (a value below 0 with Stop is the start).
// With no path the follower does nothing.
class PathFollower : public engine::Component {
  public:
    std::shared_ptr<const BezierPath> path;
    float speed = 5.f;  // units per second
    float distanceTravelled = 0.f;
    // Stop by default: a path that is not meant to loop must never jump from
    // one end to the other when the distance runs past an end.
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Stop;
    bool rotateAlongPath = true;

    void Update() override;
    // Places the object at distanceTravelled without advancing (after setting
    // a path or a distance, so it does not wait for the next frame).
    void Snap();

  private:
    // What the last placement was made from. A follower standing still (speed
    // 0, or time stopped) with nothing else moving its object would write the
    // same pose again: then it writes nothing. The path is known by its
    // address and its owner, watched without keeping it alive: a new path made
    // at the address of a dropped one has another owner.
    struct Placed {
        const BezierPath* path = nullptr;
        std::weak_ptr<const BezierPath> owner;
        std::uint32_t distanceBits = 0;
        EndOfPathInstruction end = EndOfPathInstruction::Stop;
        bool rotate = false;
        // Placed twice from the same inputs: `version` is the transform's
        // world version just after. Not read while moving, so a moving
        // follower never makes its transform recompute its world pose.
        bool settled = false;
        std::uint32_t version = 0;
    };
    bool SamePath() const;
    bool SameInputs() const;
    Placed placed_;
};

}  // namespace platform
