#pragma once
// A keyframed curve of one float over time, evaluated as cubic Hermite segments. Tweens
// use it to shape their progress; it is a plain value owned by whoever holds it (a
// component field, a tween record). Tangents are slopes (value per unit of time).
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at this key from the left
  float outTangent = 0;  // slope leaving this key to the right
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted. Keys that addKey would refuse are dropped with
  // an error line each.
  explicit AnimationCurve(const std::vector<Keyframe>& keys);

  // (0, 0) to (1, 1), both tangents flat: a smooth ease in and out.
  static AnimationCurve defaultCurve() { return easeInOut(0, 0, 1, 1); }
  // A straight line from (t0, v0) to (t1, v1); held flat outside.
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) with flat tangents at both ends.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

  // Inserts in time order and returns the key's index. A key with a non-finite field, or
  // at the time of an existing key, is refused with an error line and -1 is returned.
  int addKey(const Keyframe& key);
  int addKey(float time, float value) { return addKey(Keyframe{time, value, 0, 0}); }

  const std::vector<Keyframe>& keys() const { return keys_; }

  // The value at time t. Between keys i and i+1: Hermite with key i's out-tangent and key
  // i+1's in-tangent, each scaled by the segment's length. Before the first key and after
  // the last the end values hold; one key is a constant; no key gives 0. Not clamped to
  // the key values: big tangents overshoot, which tweens rely on.
  float evaluate(float t) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace eng
