#pragma once
// PoseBuffer: the weighted sum of the poses of the clips an Animator plays in one frame
// (the motions of a blend, the two states of a cross-fade), applied to the transforms at
// the end. A value no clip sets is left as it was. Lives inside the animator and is refilled
// every frame; the transform pointers in it are valid only during that one update.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace eng {

class Transform;

class PoseBuffer {
 public:
  // Slots 0..8 are the float axes of AnimatedProperty; the whole-value slots follow.
  static constexpr int kTranslation = 9;
  static constexpr int kRotation = 10;
  static constexpr int kScale = 11;

  void clear() { slots_.clear(); hint_ = 0; }
  void add(Transform* target, int slot, const glm::vec4& value, float weight);
  void addAxis(Transform* target, int axis, float value, float weight) {
    add(target, axis, glm::vec4(value, 0, 0, 0), weight);
  }
  // Writes every slot's weighted mean (rotations normalised) to its transform.
  void apply() const;
  bool empty() const { return slots_.empty(); }

 private:
  struct Slot {
    Transform* target;
    int slot;
    glm::vec4 sum;
    float weight;
  };
  std::vector<Slot> slots_;
  std::size_t hint_ = 0;  // clips list their joints in the same order: search from the last hit
};

}  // namespace eng
