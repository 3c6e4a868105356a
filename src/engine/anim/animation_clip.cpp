/*
 * Samples a joint's keys at a clip time, and maps an animator's running playback time into the
 * clip.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

glm::vec4 JointChannel::sample(float t) const {
  const std::size_t n = std::min(times.size(), values.size());
  if (n == 0 || times.size() != values.size()) return glm::vec4(0);
  // These two end checks also keep the search below in range: past them i is between 1 and n - 1,
  // so both i - 1 and i are valid.
  if (n == 1 || t <= times.front()) return values.front();
  if (t >= times[n - 1]) return values[n - 1];
  // First key after t; the segment is [i - 1, i].
  const std::size_t i = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  const glm::vec4& a = values[i - 1];
  if (interpolation == ChannelInterpolation::Step) return a;
  const glm::vec4& b = values[i];
  const float span = times[i] - times[i - 1];
  const float u = span > 0 ? (t - times[i - 1]) / span : 0.0f;
  if (target != ChannelTarget::Rotation) return glm::mix(a, b, u);
  // The quaternion constructor takes w first, while the keys store it last.
  const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), u);
  return {q.x, q.y, q.z, q.w};
}

float AnimationClip::clipTime(float playbackTime) const {
  if (length <= 0) return playbackTime;
  if (loop) {
    const float t = std::fmod(playbackTime, length);
    // fmod keeps the sign of its first argument: -0.5 in a clip of length 2 stays -0.5 and becomes
    // 1.5 here.
    return t < 0 ? t + length : t;
  }
  return std::clamp(playbackTime, 0.0f, length);
}

}  // namespace eng
