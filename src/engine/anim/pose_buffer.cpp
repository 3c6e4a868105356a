#include "engine/anim/pose_buffer.h"

#include "engine/core/transform.h"

namespace eng {

void PoseBuffer::add(Transform* target, int slot, const glm::vec4& value, float weight) {
  if (!target || weight <= 0) return;
  const std::size_t n = slots_.size();
  for (std::size_t k = 0; k < n; ++k) {
    Slot& s = slots_[(hint_ + k) % n];
    if (s.target != target || s.slot != slot) continue;
    glm::vec4 v = value;
    // q and -q are the same rotation: add the one on the side of what is summed so far.
    if (slot == kRotation && glm::dot(s.sum, v) < 0) v = -v;
    s.sum += v * weight;
    s.weight += weight;
    hint_ = (hint_ + k + 1) % n;
    return;
  }
  slots_.push_back({target, slot, value * weight, weight});
  hint_ = 0;
}

void PoseBuffer::apply() const {
  // Whole values first, so an axis track on the same joint edits the blended rotation.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Slot& s : slots_) {
      const bool whole = s.slot >= kTranslation;
      if (whole != (pass == 0)) continue;
      const glm::vec4 v = s.sum / s.weight;
      Transform& tr = *s.target;
      switch (s.slot) {
        case kTranslation: tr.localPosition(glm::vec3(v)); break;
        case kRotation: {
          const glm::quat q(v.w, v.x, v.y, v.z);
          if (glm::dot(v, v) > 1e-12f) tr.localRotation(q);
          break;
        }
        case kScale: tr.localScale(glm::vec3(v)); break;
        default: {
          const int axis = s.slot % 3;
          if (s.slot < 3) {
            glm::vec3 p = tr.localPosition();
            p[axis] = v.x;
            tr.localPosition(p);
          } else if (s.slot < 6) {
            glm::vec3 e = tr.localEulerAngles();
            e[axis] = v.x;
            tr.localEulerAngles(e);
          } else {
            glm::vec3 sc = tr.localScale();
            sc[axis] = v.x;
            tr.localScale(sc);
          }
        }
      }
    }
  }
}

}  // namespace eng
