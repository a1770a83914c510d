/*
 * Turns cubic segments into a table of sampled points, unit tangents and running distances, then
 * answers each position, direction and nearest-point query from that table. Factories check or
 * derive the control points, and the constructor does the sampling once; queries change nothing
 * afterwards. A distance is first mapped into the path's range, then located between two samples,
 * then interpolated. Nearest-point searches go the other way, from a point to a distance, and skip
 * groups of pieces by bounding sphere. The follower at the end adds speed times delta time to a
 * distance and writes the resulting pose to its transform, unless nothing has changed.
 */
#include "platform/BezierPath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace platform {

using engine::Vector3;

namespace {

// The weights sum to 1. At t = 0 only a counts and at t = 1 only d, so consecutive segments meet
// exactly at their shared anchor.
Vector3 Bezier(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * u * u * t * b + 3.f * u * t * t * c + t * t * t * d;
}

// Not of unit length, and zero at t = 0 when b equals a; the constructor normalizes it and repairs
// the zero case.
Vector3 BezierDerivative(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                         float t) {
    float u = 1.f - t;
    return 3.f * u * u * (b - a) + 6.f * u * t * (c - b) + 3.f * t * t * (d - c);
}

// The constructor divides by this count without checking it, so both factories must pass their
// argument through here first.
int CheckedSamples(int samplesPerSegment) {
    if (samplesPerSegment >= 1) return samplesPerSegment;
    engine::Log::Warning("BezierPath: " + std::to_string(samplesPerSegment) +
                         " samples per segment is too few; using " +
                         std::to_string(BezierPath::kDefaultSamplesPerSegment));
    return BezierPath::kDefaultSamplesPerSegment;
}

}  // namespace

BezierPath::BezierPath() : BezierPath({Vector3(0.f)}, false, 1) {}

BezierPath::BezierPath(std::vector<Vector3> control, bool closed, int samplesPerSegment)
    : control_(std::move(control)), closed_(closed) {
    const std::size_t n = control_.size();
    // Open, 7 points give (7 - 1) / 3 = 2 segments; closed, 6 points give 6 / 3 = 2. The n < 3
    // test also keeps the unsigned n - 1 from wrapping when there are no points.
    segments_ = n < 3 ? 0 : static_cast<int>(closed_ ? n / 3 : (n - 1) / 3);
    if (segments_ == 0) closed_ = false;
    const int s = samplesPerSegment;

    for (int k = 0; k < segments_; ++k) {
        const Vector3& a = control_[3 * k];
        const Vector3& b = control_[3 * k + 1];
        const Vector3& c = control_[3 * k + 2];
        // The modulo matters only for the last segment of a closed path: with 6 controls and k =
        // 1, index 6 becomes 0, the first anchor.
        const Vector3& d = control_[(3 * k + 3) % n];
        // The segment's end sample is the next one's start; only the last adds it.
        int count = k + 1 == segments_ ? s + 1 : s;
        for (int j = 0; j < count; ++j) {
            float t = static_cast<float>(j) / static_cast<float>(s);
            points_.push_back(Bezier(a, b, c, d, t));
            tangents_.push_back(engine::Normalized(BezierDerivative(a, b, c, d, t)));
        }
    }
    if (points_.empty()) {
        // A single point: two equal samples keep every lookup uniform.
        Vector3 p = control_.empty() ? Vector3(0.f) : control_.front();
        // Locate reads a sample and its successor and clamps to size - 2, so there must never be
        // fewer than two samples.
        points_ = {p, p};
        tangents_ = {engine::vec3::forward, engine::vec3::forward};
    }

    cumulative_.assign(points_.size(), 0.f);
    // The running sum never decreases, which the binary search in Locate relies on. It adds
    // straight chords, so the length is that of the polyline.
    for (std::size_t i = 1; i < points_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + engine::Distance(points_[i - 1], points_[i]);
    length_ = cumulative_.back();

    // Where the derivative vanishes (a control on its anchor), use the chord.
    for (std::size_t i = 0; i < tangents_.size(); ++i) {
        // A usable tangent has squared length 1 and a vanished one 0; 0.5 separates them with room
        // for rounding.
        if (engine::SqrMagnitude(tangents_[i]) > 0.5f) continue;
        std::size_t lo = i > 0 ? i - 1 : i;
        std::size_t hi = i + 1 < points_.size() ? i + 1 : i;
        // Spans both neighbouring samples, or just one at either end of the path. If those samples
        // coincide too, forward is used so that a direction always exists.
        Vector3 chord = engine::Normalized(points_[hi] - points_[lo]);
        tangents_[i] = engine::SqrMagnitude(chord) > 0.5f ? chord : engine::vec3::forward;
    }
    BuildRuns();
}

// Groups the pieces for the nearest-point search. Two segments of 64 samples give 129 points and
// 128 pieces; the square root rounds up to 12, so there are 11 runs, the last with 8 pieces.
void BezierPath::BuildRuns() {
    const std::size_t pieces = points_.size() - 1;
    // About the square root of the piece count: as many runs to test as pieces in one.
    const auto size = std::max<std::size_t>(
        4, static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(pieces)))));
    for (const Vector3& p : points_) extent_ = std::max(extent_, engine::Magnitude(p));
    for (std::size_t first = 0; first < pieces; first += size) {
        Run run;
        run.first = first;
        run.end = std::min(first + size, pieces);
        Vector3 lo = points_[first], hi = points_[first];
        // The end sample is included because piece end - 1 finishes there; the next run starts
        // from that same sample.
        for (std::size_t i = first; i <= run.end; ++i) {
            lo = glm::min(lo, points_[i]);
            hi = glm::max(hi, points_[i]);
        }
        run.center = (lo + hi) * 0.5f;
        // Every piece of the run lies in the hull of its samples, so in this sphere.
        for (std::size_t i = first; i <= run.end; ++i)
            run.radius = std::max(run.radius, engine::Distance(run.center, points_[i]));
        runs_.push_back(run);
    }
}

BezierPath BezierPath::FromControlPoints(const std::vector<Vector3>& points, bool closed,
                                         int samplesPerSegment) {
    samplesPerSegment = CheckedSamples(samplesPerSegment);
    const std::size_t n = points.size();
    // Open paths need 4, 7, 10... points and closed ones 3, 6, 9.... Zero or one point also goes
    // straight to the constructor, which makes a path of length 0 from it.
    const bool fits = closed ? n >= 3 && n % 3 == 0 : n % 3 == 1;
    if (n <= 1 || fits) return BezierPath(points, closed, samplesPerSegment);
    engine::Log::Error("BezierPath: " + std::to_string(n) + " control points do not make " +
                       (closed ? "a closed" : "an open") +
                       " path of cubic segments; using them as anchors");
    return FromPoints(points, closed, samplesPerSegment);
}

BezierPath BezierPath::FromPoints(const std::vector<Vector3>& anchors, bool closed,
                                  int samplesPerSegment) {
    samplesPerSegment = CheckedSamples(samplesPerSegment);
    const std::size_t n = anchors.size();
    if (n < 2) return BezierPath(anchors, false, samplesPerSegment);
    // Neighbour lookup past the ends. With 4 anchors, index -1 is anchor 3 when closed and anchor
    // 0 when open, so an open path's end tangents point along its first and last segments.
    auto at = [&](std::ptrdiff_t i) -> const Vector3& {
        std::ptrdiff_t m = static_cast<std::ptrdiff_t>(n);
        if (closed) return anchors[static_cast<std::size_t>(((i % m) + m) % m)];
        return anchors[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, m - 1))];
    };
    // Tangent direction at each anchor: through its neighbours.
    std::vector<Vector3> dir(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto si = static_cast<std::ptrdiff_t>(i);
        Vector3 d = engine::Normalized(at(si + 1) - at(si - 1));
        // The neighbours may coincide, as in a closed path of two anchors, where both are the
        // other anchor. Then the direction to the next anchor is tried, and after it the one from
        // the previous.
        if (engine::SqrMagnitude(d) < 0.5f) d = engine::Normalized(at(si + 1) - at(si));
        if (engine::SqrMagnitude(d) < 0.5f) d = engine::Normalized(at(si) - at(si - 1));
        dir[i] = d;
    }
    const std::size_t segments = closed ? n : n - 1;
    std::vector<Vector3> control;
    control.reserve(3 * segments + 1);
    for (std::size_t k = 0; k < segments; ++k) {
        std::size_t next = (k + 1) % n;
        // Evenly spaced controls keep a straight segment uniform: anchors at 0 and 9 get controls
        // at 3 and 6.
        float third = engine::Distance(anchors[k], anchors[next]) / 3.f;
        control.push_back(anchors[k]);
        control.push_back(anchors[k] + dir[k] * third);
        control.push_back(anchors[next] - dir[next] * third);
    }
    // A closed path leaves this out because its last segment wraps to the first anchor. The counts
    // are then 3n when closed and 3(n - 1) + 1 when open, as the constructor expects.
    if (!closed) control.push_back(anchors.back());
    return BezierPath(std::move(control), closed, samplesPerSegment);
}

float BezierPath::MapDistance(float d, EndOfPathInstruction end, bool* backwards) const {
    if (backwards) *backwards = false;
    const float len = length_;
    // A zero length would make fmod return NaN, and a NaN distance would spoil the lookup; both
    // map to the start.
    if (len <= 0.f || std::isnan(d)) return 0.f;
    // Infinity is clamped to an end in every mode, since fmod of an infinite value is NaN.
    if (end == EndOfPathInstruction::Stop || std::isinf(d)) return std::clamp(d, 0.f, len);
    if (end == EndOfPathInstruction::Loop) {
        // With length 10, 23 maps to 3, -3 to 7 and 20 to 10, while 0 and -10 stay at the start.
        float m = std::fmod(d, len);
        if (m < 0.f) m += len;
        // A whole number of laps lands on the end, so time 1 is the last point.
        if (m == 0.f && d > 0.f) m = len;
        return std::min(m, len);
    }
    // One round trip is twice the length. With length 10, 13 maps to 7 going back, -3 becomes 17
    // and maps to 3 going back, and 23 maps to 3 going forward.
    float m = std::fmod(d, 2.f * len);
    if (m < 0.f) m += 2.f * len;
    if (m > len) {
        if (backwards) *backwards = true;
        m = 2.f * len - m;
    }
    return std::clamp(m, 0.f, len);
}

void BezierPath::Locate(float d, std::size_t& index, float& fraction) const {
    // Finds the first sample beyond d and steps back one. For distances 0, 2, 2, 5, d = 2 gives
    // index 2, past the zero-length piece; d = 5 gives 3, clamped to 2 with fraction 1.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    std::size_t i =
        it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
    i = std::min(i, cumulative_.size() - 2);
    float span = cumulative_[i + 1] - cumulative_[i];
    index = i;
    fraction = span > 0.f ? std::clamp((d - cumulative_[i]) / span, 0.f, 1.f) : 0.f;
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    std::size_t i;
    float f;
    Locate(MapDistance(distance, end), i, f);
    return points_[i] + (points_[i + 1] - points_[i]) * f;
}

Vector3 BezierPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    // Scaled before mapping, so with Loop a time of 1.5 is half way through the second lap.
    return GetPointAtDistance(t * length_, end);
}

Vector3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    bool backwards = false;
    std::size_t i;
    float f;
    Locate(MapDistance(distance, end, &backwards), i, f);
    return DirectionAt(i, f, backwards);
}

Vector3 BezierPath::DirectionAt(std::size_t i, float f, bool backwards) const {
    Vector3 d = engine::Normalized(tangents_[i] + (tangents_[i + 1] - tangents_[i]) * f);
    // Opposite tangents cancel out half way between them; the earlier sample's tangent then stands
    // in.
    if (engine::SqrMagnitude(d) < 0.5f) d = tangents_[i];
    return backwards ? -d : d;
}

void BezierPath::GetPoseAtDistance(float distance, EndOfPathInstruction end, Vector3& position,
                                   engine::Quaternion& rotation) const {
    bool backwards = false;
    std::size_t i;
    float f;
    // One lookup serves both results, so position and facing come from the same piece and
    // fraction.
    Locate(MapDistance(distance, end, &backwards), i, f);
    position = points_[i] + (points_[i + 1] - points_[i]) * f;
    rotation = engine::LookRotation(DirectionAt(i, f, backwards), engine::vec3::up);
}

Vector3 BezierPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
    // The cross product with up has no vertical part and vanishes for a vertical direction, hence
    // the fallback. On the way back in Reverse the direction is negated, so the normal changes
    // sides as well.
    Vector3 n =
        engine::Normalized(glm::cross(engine::vec3::up, GetDirectionAtDistance(distance, end)));
    return engine::SqrMagnitude(n) > 0.5f ? n : engine::vec3::right;
}

engine::Quaternion BezierPath::GetRotationAtDistance(float distance,
                                                     EndOfPathInstruction end) const {
    return engine::LookRotation(GetDirectionAtDistance(distance, end), engine::vec3::up);
}

namespace {
// The nearest point of pieces [first, end) of a polyline: its squared distance
// and its distance along the path; the first of equally near ones.
struct Nearest {
    float d2 = std::numeric_limits<float>::infinity();
    float along = 0.f;
};
// Projects the point onto each piece and clamps to its ends; a zero-length piece counts as its
// first sample, which avoids dividing by zero. The strict comparison keeps the earlier of equal
// candidates.
Nearest NearestOf(const std::vector<Vector3>& points, const std::vector<float>& cumulative,
                  std::size_t first, std::size_t end, const Vector3& point) {
    Nearest n;
    for (std::size_t i = first; i < end; ++i) {
        Vector3 seg = points[i + 1] - points[i];
        float segLen2 = glm::dot(seg, seg);
        float f =
            segLen2 > 0.f ? std::clamp(glm::dot(point - points[i], seg) / segLen2, 0.f, 1.f) : 0.f;
        const Vector3 off = points[i] + seg * f - point;
        float d2 = glm::dot(off, off);  // as SqrMagnitude, inlined
        if (d2 < n.d2) {
            n.d2 = d2;
            n.along = cumulative[i] + (cumulative[i + 1] - cumulative[i]) * f;
        }
    }
    return n;
}
}  // namespace

float BezierPath::GetClosestDistanceAlongPath(const Vector3& point) const {
    // The run that most likely holds the answer is searched first; what it
    // finds bounds the answer, and a run whose sphere lies wholly beyond that
    // bound (with room for rounding) cannot hold it. The runs left are taken
    // in path order with the same strict test as a search of every piece, so
    // the result, ties to the earlier point included, is that search's.
    std::size_t likely = runs_.size();
    float likelyPower = std::numeric_limits<float>::infinity();
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        const Vector3 off = point - run.center;
        // Negative inside the sphere, and smaller the deeper the point lies. This only picks where
        // to look first: a poor guess gives a looser bound and more work, not another answer.
        const float power = glm::dot(off, off) - run.radius * run.radius;
        if (power < likelyPower) {
            likelyPower = power;
            likely = r;
        }
    }
    Nearest first;
    float reach = std::numeric_limits<float>::infinity();
    // If no run compared below infinity, as with a NaN point, reach stays infinite and the loop
    // below skips nothing.
    if (likely < runs_.size()) {
        first = NearestOf(points_, cumulative_, runs_[likely].first, runs_[likely].end, point);
        // The slack grows with the size of the coordinates, as float rounding does, so a run that
        // ties with the bound is not lost.
        reach = std::sqrt(first.d2) + 1e-4f * (1.f + extent_ + engine::Magnitude(point));
    }
    Nearest best;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        const float beyond = reach + run.radius;
        const Vector3 off = point - run.center;
        // With reach 2 and radius 3, a run is skipped once its centre is more than 5 away. Squares
        // are compared to avoid a square root per run.
        if (glm::dot(off, off) > beyond * beyond) continue;
        const Nearest n =
            r == likely ? first : NearestOf(points_, cumulative_, run.first, run.end, point);
        if (n.d2 < best.d2) best = n;
    }
    return best.along;
}

float BezierPath::GetClosestTimeOnPath(const Vector3& point) const {
    return length_ > 0.f ? std::clamp(GetClosestDistanceAlongPath(point) / length_, 0.f, 1.f) : 0.f;
}

Vector3 BezierPath::GetClosestPointOnPath(const Vector3& point) const {
    // The distance is already within the path, so Stop leaves it unchanged.
    return GetPointAtDistance(GetClosestDistanceAlongPath(point), EndOfPathInstruction::Stop);
}

// ---- follower ----

void PathFollower::Update() {
    if (!path) return;
    // Advances before placing, so the pose includes this frame's step.
    distanceTravelled += speed * engine::Time::deltaTime();
    Snap();
}

bool PathFollower::SamePath() const {
    // Two owners of which neither orders before the other share one control block. This holds even
    // after the watched path has been destroyed, when locking the weak pointer would give nothing
    // to compare.
    return placed_.path == path.get() && !placed_.owner.owner_before(path) &&
           !path.owner_before(placed_.owner);
}

// The distance is compared bit for bit: the same bits give the same pose.
bool PathFollower::SameInputs() const {
    // Unlike ==, this treats a NaN distance as equal to itself and tells 0 from -0.
    return SamePath() && placed_.distanceBits == std::bit_cast<std::uint32_t>(distanceTravelled) &&
           placed_.end == endOfPathInstruction && placed_.rotate == rotateAlongPath;
}

// Takes two placements to settle. The first with new inputs writes the pose and clears settled;
// the second writes it again and stores the version; a third returns early if that version still
// holds. If something else moved the object, the version differs and the pose is written anew.
void PathFollower::Snap() {
    if (!path) return;
    engine::Transform& t = transform();
    const bool same = SameInputs();
    // Nothing has moved the object since, itself or through a parent: the
    // pose would come out the same.
    if (same && placed_.settled && placed_.version == t.worldVersion()) return;
    if (!rotateAlongPath) {
        t.position(path->GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    } else {
        engine::Vector3 at;
        engine::Quaternion facing;
        path->GetPoseAtDistance(distanceTravelled, endOfPathInstruction, at, facing);
        t.position(at);
        t.rotation(facing);
    }
    if (!same) {
        if (!SamePath()) {
            // Address and owner must change together, as SamePath needs both to match.
            placed_.path = path.get();
            placed_.owner = path;
        }
        placed_.distanceBits = std::bit_cast<std::uint32_t>(distanceTravelled);
        placed_.end = endOfPathInstruction;
        placed_.rotate = rotateAlongPath;
    }
    placed_.settled = same;
    // Read after the writes above, which may themselves change the version.
    if (same) placed_.version = t.worldVersion();
}

}  // namespace platform
