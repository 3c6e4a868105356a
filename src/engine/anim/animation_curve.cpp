/*
 * Builds and evaluates keyframed curves. Keys enter through addKey, which keeps them finite and in
 * strictly ascending time order; evaluate relies on that order for its binary search and for
 * dividing by a segment's length.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
  for (const Keyframe& k : keys) addKey(k);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  if (t0 == t1) {
    log::error("AnimationCurve::linear: both ends at time ", t0, "; the curve is the constant ", v1);
    c.addKey(t0, v1);
    return c;
  }
  // With both tangents equal to the slope, the cubic becomes a straight line. From (0, 0) to (2,
  // 4) the slope is 2, and t = 1 gives 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2 * 2 = 2.
  const float slope = (v1 - v0) / (t1 - t0);
  c.addKey(Keyframe{t0, v0, slope, slope});
  c.addKey(Keyframe{t1, v1, slope, slope});
  return c;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  if (t0 == t1) {
    log::error("AnimationCurve::easeInOut: both ends at time ", t0, "; the curve is the constant ", v1);
    c.addKey(t0, v1);
    return c;
  }
  c.addKey(Keyframe{t0, v0, 0, 0});
  c.addKey(Keyframe{t1, v1, 0, 0});
  return c;
}

int AnimationCurve::addKey(const Keyframe& key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
      !std::isfinite(key.outTangent)) {
    log::error("AnimationCurve: refused a key with a non-finite field at time ", key.time);
    return -1;
  }
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float time) { return k.time < time; });
  // Two keys at one time would make a zero-length segment; the first one stays.
  if (at != keys_.end() && at->time == key.time) {
    log::error("AnimationCurve: refused a second key at time ", key.time);
    return -1;
  }
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

float AnimationCurve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  // NaN fails every comparison, so without its own test it would pass both end checks, and the
  // search would return end(), which must not be read.
  if (std::isnan(t) || t <= first.time) return first.value;
  if (t >= last.time) return last.value;

  // The first key after t; t lies strictly inside [a, b).
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                      [](float time, const Keyframe& k) { return time < k.time; });
  // The end checks above leave a key on each side of t, so right is neither begin() nor end().
  const Keyframe& a = *(right - 1);
  const Keyframe& b = *right;
  const float span = b.time - a.time;
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite weights: at s = 0 only h00 is 1, at s = 1 only h01 is 1, and the others are 0, so the
  // curve meets both keys. On the default curve s = 0.25 gives h01 = 0.15625, which is the result.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace eng
