#pragma once
// AnimationClip: what one clip of an Animator plays, as plain data owned by the animator.
// A clip poses descendants of the animator's object by
//   tracks    one float each (a local position, Euler or scale axis), cubic keyframes;
//   channels  a whole local translation, rotation (quaternion) or scale per joint, sampled
//             linearly (slerp for rotations) or held in steps, as skinned models store them;
//   pose      a function set in code.
// Events are named moments of the clip (footsteps, a body landing) the animator raises
// when its playback passes them.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"

namespace eng {

class SceneObject;

enum class AnimatedProperty {
  PositionX, PositionY, PositionZ,
  RotationX, RotationY, RotationZ,  // local Euler degrees
  ScaleX, ScaleY, ScaleZ,
};

struct AnimationTrack {
  std::string path;  // descendant path relative to the animator's object; empty: the object itself
  AnimatedProperty property = AnimatedProperty::PositionY;
  AnimationCurve curve;
};

enum class ChannelTarget { Translation, Rotation, Scale };
enum class ChannelInterpolation { Linear, Step };

// One joint's keyframes for one of its local values. `times` ascend (seconds); `values` has
// one entry per time: (x, y, z, unused) for translation and scale, a quaternion (x, y, z, w)
// for rotation. Before the first key and after the last the end values hold.
struct JointChannel {
  std::string path;
  ChannelTarget target = ChannelTarget::Rotation;
  ChannelInterpolation interpolation = ChannelInterpolation::Linear;
  std::vector<float> times;
  std::vector<glm::vec4> values;

  // The value at time t; (0,0,0,0) for a channel with no keys or mismatched streams.
  glm::vec4 sample(float t) const;
};

struct ClipEvent {
  std::string name;
  float time = 0;  // seconds into the clip
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  std::vector<AnimationTrack> tracks;
  // Code-made clips: called each frame with the object and the clip time.
  std::function<void(SceneObject&, float time)> pose;
  std::vector<JointChannel> channels;
  std::vector<ClipEvent> events;

  // Clip time for a playback time: wrapped when looping, held at the end otherwise.
  float clipTime(float playbackTime) const;
};

}  // namespace eng
