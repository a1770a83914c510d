#pragma once
// Tweens of a transform: move, jump, rotate, scale, shake. Their target is
// the transform's object (KillTweensOf(transform) or of the object finds
// them); they end silently once that object is destroyed.
//
// World tweens write the world pose, Local ones the pose in parent space.
// Single-axis moves write one coordinate and leave the others as they are at
// each update, so another motion may drive them meanwhile.
#include "engine/Math.h"
#include "platform/TweenCore.h"

namespace engine {
class Transform;
}

namespace platform {

using TransformArg = Subject<engine::Transform>;

Tween DOMove(TransformArg t, engine::Vector3 end, float duration);
Tween DOMoveX(TransformArg t, float end, float duration);
Tween DOMoveY(TransformArg t, float end, float duration);
Tween DOMoveZ(TransformArg t, float end, float duration);
Tween DOLocalMove(TransformArg t, engine::Vector3 end, float duration);
Tween DOLocalMoveX(TransformArg t, float end, float duration);
Tween DOLocalMoveY(TransformArg t, float end, float duration);
Tween DOLocalMoveZ(TransformArg t, float end, float duration);

// A blend to `end` plus `numJumps` arcs |sin| of height `jumpPower` along the
// up axis (world up; for the local jump, the parent's up), in eased progress.
// Ends exactly at `end`. numJumps below 1 counts as 1 (logged).
Tween DOJump(TransformArg t, engine::Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(TransformArg t, engine::Vector3 end, float jumpPower, int numJumps,
                  float duration);

// To Euler angles in degrees, along the shortest way between the start and
// end rotations (so a swing of more than 180 degrees goes the other way).
// Relative adds the angles to the start's Euler angles.
Tween DORotate(TransformArg t, engine::Vector3 endEuler, float duration);
Tween DOLocalRotate(TransformArg t, engine::Vector3 endEuler, float duration);

// Local scale.
Tween DOScale(TransformArg t, engine::Vector3 end, float duration);
Tween DOScale(TransformArg t, float end, float duration);

// Shakes the local position around where it is when the shake starts and puts
// it back there exactly at the end. `strength` is the swing per axis (parent
// space); `vibrato` the swings per second (2 to 4096 swings in all);
// `randomness` in degrees 0..180 varies each axis's swing by the cosine of a
// random angle within +-randomness (0: no random draw, the swings simply
// alternate in sign; 180: any value in -strength..strength); `fadeOut` makes
// the swings shrink linearly to nothing. The swings are drawn when the shake
// is made. Relative has no meaning for a shake and is ignored.
Tween DOShakePosition(TransformArg t, float duration, engine::Vector3 strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOShakePosition(TransformArg t, float duration, float strength = 1.f, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);

}  // namespace platform
