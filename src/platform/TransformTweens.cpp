/*
 * Makes tweens that move, rotate, scale, jump or shake a transform. Each public function ends up
 * handing a driver to the Tweens service of the transform's own world, along with the game object;
 * the drivers here read the starting value in Begin and write the transform in Apply for a
 * progress p. A null transform is logged and gives back an empty Tween. Drivers and lambdas keep a
 * plain Transform pointer and own nothing, so they must not run once the transform is gone.
 */
#include "platform/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "platform/TweenDrivers.h"

namespace platform {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The service of the transform's world, or null (logged) for a null transform.
Tweens* ServiceFor(Transform* t, const char* kind) {
    if (!t) {
        engine::Log::Error(std::string(kind) + ": no transform given; the tween is not made");
        return nullptr;
    }
    return &t->gameObject().world().Service<Tweens>();
}

// V follows from end: float for one axis, Vector3 for a whole vector. Callers build get and set
// around t even when it is null; a null t returns before they are handed on, so they are not
// called with it.
template <class Get, class Set, class V>
Tween Make(const char* kind, Transform* t, Get get, Set set, V end, float duration) {
    Tweens* tweens = ServiceFor(t, kind);
    if (!tweens) return {};
    return tweens->Add(kind, detail::MakeValueDriver<V>(std::move(get), std::move(set), end),
                       duration, &t->gameObject());
}

Tween MoveAxis(const char* kind, Transform* t, int axis, bool local, float end, float duration) {
    auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
    auto set = [t, axis, local](float v) {
        // The vector is read afresh on each step and one component changed, so DOMoveX and DOMoveY
        // can run on one transform at the same time without undoing each other.
        Vector3 p = local ? t->localPosition() : t->position();
        p[axis] = v;
        if (local)
            t->localPosition(p);
        else
            t->position(p);
    };
    return Make(kind, t, get, set, end, duration);
}

class JumpDriver final : public TweenDriver {
  public:
    JumpDriver(Transform* t, bool local, Vector3 end, float power, int jumps)
        : t_(t), local_(local), to_(end), power_(power), jumps_(jumps) {}
    void Begin(bool relative) override {
        start_ = Read();
        // to_ is kept as given, so a further Begin with relative set adds the offset to the new
        // start, not to an old end.
        end_ = relative ? start_ + to_ : to_;
    }
    void Apply(float p) override {
        // In floats the sine of a multiple of pi is not exactly 0, so the end is written directly
        // to land on it.
        if (p == 1.f) {
            Write(end_);
            return;
        }
        Vector3 v = detail::LerpValue(start_, end_, p);
        // With power 2 and 2 jumps the added height is 2 at p 0.25, about 0 at 0.5 and 2 again at
        // 0.75; abs turns the sine's negative half into a second arc.
        v.y +=
            power_ * std::abs(std::sin(p * static_cast<float>(jumps_) * std::numbers::pi_v<float>));
        Write(v);
    }

  private:
    Vector3 Read() const { return local_ ? t_->localPosition() : t_->position(); }
    void Write(const Vector3& v) {
        if (local_)
            t_->localPosition(v);
        else
            t_->position(v);
    }
    Transform* t_;
    bool local_;
    Vector3 to_, start_{0.f}, end_{0.f};
    float power_;
    int jumps_;
};

Tween Jump(const char* kind, Transform* t, bool local, Vector3 end, float power, int jumps,
           float duration) {
    Tweens* tweens = ServiceFor(t, kind);
    if (!tweens) return {};
    // With 0 jumps the sine would stay 0 and the move would have no arc.
    if (jumps < 1) {
        engine::Log::Warning(std::string(kind) + ": " + std::to_string(jumps) +
                             " jumps asked; 1 is used");
        jumps = 1;
    }
    return tweens->Add(kind, std::make_unique<JumpDriver>(t, local, end, power, jumps), duration,
                       &t->gameObject());
}

class RotateDriver final : public TweenDriver {
  public:
    RotateDriver(Transform* t, bool local, Vector3 euler) : t_(t), local_(local), euler_(euler) {}
    void Begin(bool relative) override {
        start_ = local_ ? t_->localRotation() : t_->rotation();
        // A relative turn adds to the start's Euler angles, which is not the same as applying one
        // rotation after the other.
        end_ = engine::Euler(relative ? engine::EulerAngles(start_) + euler_ : euler_);
    }
    void Apply(float p) override {
        // slerp takes the shorter way round, so a three-quarter turn runs one quarter backwards
        // and a full turn does not move. Normalizing removes the rounding that would leave the
        // quaternion off unit length.
        const Quaternion q = p == 1.f ? end_ : glm::normalize(glm::slerp(start_, end_, p));
        if (local_)
            t_->localRotation(q);
        else
            t_->rotation(q);
    }

  private:
    Transform* t_;
    bool local_;
    Vector3 euler_;
    Quaternion start_{1.f, 0.f, 0.f, 0.f}, end_{1.f, 0.f, 0.f, 0.f};
};

Tween Rotate(const char* kind, Transform* t, bool local, Vector3 euler, float duration) {
    Tweens* tweens = ServiceFor(t, kind);
    if (!tweens) return {};
    return tweens->Add(kind, std::make_unique<RotateDriver>(t, local, euler), duration,
                       &t->gameObject());
}

// Offsets from the start, one per swing; the last is zero (back at the start).
class ShakeDriver final : public TweenDriver {
  public:
    ShakeDriver(Transform* t, std::vector<Vector3> points) : t_(t), points_(std::move(points)) {}
    // The relative flag changes nothing here: the points are offsets already.
    void Begin(bool) override { start_ = t_->localPosition(); }
    void Apply(float p) override {
        if (p >= 1.f || p <= 0.f) {
            t_->localPosition(start_);  // exact; Back eases overshooting past an end rest there
            return;
        }
        // Each swing gets an equal share of p. With 4 points, p 0.375 gives pos 1.5, so i is 1 and
        // f is 0.5: halfway from points_[0] to points_[1].
        const float pos = p * static_cast<float>(points_.size());
        // points_ must not be empty, or size() - 1 would wrap; ShakePoints returns at least 2.
        const auto i = std::min(static_cast<std::size_t>(pos), points_.size() - 1);
        const Vector3 from = i == 0 ? Vector3(0.f) : points_[i - 1];
        const float f = pos - static_cast<float>(i);
        t_->localPosition(start_ + from + (points_[i] - from) * f);
    }

  private:
    Transform* t_;
    std::vector<Vector3> points_;
    Vector3 start_{0.f};
};

// The swings are stored, so an absurdly long shake must not take unbounded memory.
constexpr int kMaxSwings = 4096;

// Works out all swings up front, so the random draws happen when the tween is made and not while
// it plays. With strength 1, vibrato 10, duration 0.5, fade on and randomness 0, each axis gets 5
// points: 1, -0.75, 0.5, -0.25, 0.
std::vector<Vector3> ShakePoints(const char* kind, float duration, Vector3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    if (vibrato < 1) {
        engine::Log::Warning(std::string(kind) + ": vibrato " + std::to_string(vibrato) +
                             " asked; 1 is used");
        vibrato = 1;
    }
    // NaN needs its own test, as both comparisons are false for it.
    if (std::isnan(randomness) || randomness < 0.f || randomness > 180.f) {
        const float used = std::isnan(randomness) ? 0.f : std::clamp(randomness, 0.f, 180.f);
        engine::Log::Warning(std::string(kind) + ": randomness " + std::to_string(randomness) +
                             " is outside 0..180; " + std::to_string(used) + " is used");
        randomness = used;
    }
    // Only the swing count uses d; Add still receives the duration as given.
    const float d = std::isnan(duration) || duration < 0.f ? 0.f : duration;
    // Two is the least that shows anything: one swing out and the closing zero. It also keeps
    // swings - 1 above 0 for the fade's division.
    const double wanted = std::max(2.0, std::round(static_cast<double>(vibrato) * d));
    if (wanted > kMaxSwings)
        engine::Log::Warning(std::string(kind) + ": " + std::to_string(wanted) + " swings asked; " +
                             std::to_string(kMaxSwings) + " are used");
    // Limited while still a double, since casting a huge or infinite value to int is undefined.
    const int swings = static_cast<int>(std::min(wanted, static_cast<double>(kMaxSwings)));
    std::vector<Vector3> points(static_cast<std::size_t>(swings), Vector3(0.f));
    constexpr float kToRadians = std::numbers::pi_v<float> / 180.f;
    for (int i = 0; i + 1 < swings; ++i) {
        const float sign = i % 2 == 0 ? 1.f : -1.f;
        const float fade =
            fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(swings - 1) : 1.f;
        Vector3 factor(1.f);
        // Each axis draws its own angle. At 60 the factor lies between 0.5 and 1; above 90 it can
        // turn negative and flip that axis against the swing's sign. At 0 no random numbers are
        // drawn.
        if (randomness > 0.f)
            for (int axis = 0; axis < 3; ++axis)
                factor[axis] =
                    std::cos(engine::Random::Range(-randomness, randomness) * kToRadians);
        points[static_cast<std::size_t>(i)] = strength * factor * (sign * fade);
    }
    return points;
}

}  // namespace

Tween DOMove(TransformArg t, Vector3 end, float duration) {
    Transform* tr = t.get();
    return Make(
        "DOMove", tr, [tr] { return tr->position(); }, [tr](Vector3 v) { tr->position(v); }, end,
        duration);
}
Tween DOMoveX(TransformArg t, float end, float duration) {
    return MoveAxis("DOMoveX", t.get(), 0, false, end, duration);
}
Tween DOMoveY(TransformArg t, float end, float duration) {
    return MoveAxis("DOMoveY", t.get(), 1, false, end, duration);
}
Tween DOMoveZ(TransformArg t, float end, float duration) {
    return MoveAxis("DOMoveZ", t.get(), 2, false, end, duration);
}

Tween DOLocalMove(TransformArg t, Vector3 end, float duration) {
    Transform* tr = t.get();
    return Make(
        "DOLocalMove", tr, [tr] { return tr->localPosition(); },
        [tr](Vector3 v) { tr->localPosition(v); }, end, duration);
}
Tween DOLocalMoveX(TransformArg t, float end, float duration) {
    return MoveAxis("DOLocalMoveX", t.get(), 0, true, end, duration);
}
Tween DOLocalMoveY(TransformArg t, float end, float duration) {
    return MoveAxis("DOLocalMoveY", t.get(), 1, true, end, duration);
}
Tween DOLocalMoveZ(TransformArg t, float end, float duration) {
    return MoveAxis("DOLocalMoveZ", t.get(), 2, true, end, duration);
}

Tween DOJump(TransformArg t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return Jump("DOJump", t.get(), false, end, jumpPower, numJumps, duration);
}
Tween DOLocalJump(TransformArg t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return Jump("DOLocalJump", t.get(), true, end, jumpPower, numJumps, duration);
}

Tween DORotate(TransformArg t, Vector3 endEuler, float duration) {
    return Rotate("DORotate", t.get(), false, endEuler, duration);
}
Tween DOLocalRotate(TransformArg t, Vector3 endEuler, float duration) {
    return Rotate("DOLocalRotate", t.get(), true, endEuler, duration);
}

Tween DOScale(TransformArg t, Vector3 end, float duration) {
    Transform* tr = t.get();
    return Make(
        "DOScale", tr, [tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->localScale(v); },
        end, duration);
}
// One number stands for all three axes, so a transform that starts stretched ends uniform.
Tween DOScale(TransformArg t, float end, float duration) {
    return DOScale(t, Vector3(end), duration);
}

Tween DOShakePosition(TransformArg t, float duration, Vector3 strength, int vibrato,
                      float randomness, bool fadeOut) {
    const char* kind = "DOShakePosition";
    // Checked before ShakePoints, so a null transform neither warns about the other arguments nor
    // uses up random numbers.
    Tweens* tweens = ServiceFor(t.get(), kind);
    if (!tweens) return {};
    auto points = ShakePoints(kind, duration, strength, vibrato, randomness, fadeOut);
    return tweens->Add(kind, std::make_unique<ShakeDriver>(t.get(), std::move(points)), duration,
                       &t.get()->gameObject());
}
Tween DOShakePosition(TransformArg t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakePosition(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

}  // namespace platform
