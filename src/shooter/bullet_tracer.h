#pragma once
// BulletTracer: the streak a flying bullet leaves, on the bullet's fly effect (a child the
// bullet copies onto itself at launch) beside a LineRenderer. Every frame the line runs from
// the bullet back along its path for at most `tailLength`, never behind the muzzle, and is
// widened with its distance from the main camera so a bullet 300 m out still reads as a few
// pixels; it goes with the bullet when the flight ends.
#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"

namespace eng {
class LineRenderer;
}

namespace farshot {

class BulletTracer : public eng::Component {
 public:
  float tailLength = 24.0f;       // units of path behind the bullet
  float widthPerUnit = 0.0016f;   // line width per unit of distance from the main camera
  float minWidth = 0.006f;        // units, close to the eye
  eng::Ref<eng::LineRenderer> line;

  void onStart() override;
  void lateUpdate() override;

  // The streak's two ends for a bullet at `head` that left `origin`: the tail end is on the
  // segment between them, at most `tail` behind the head.
  static glm::vec3 tailEnd(const glm::vec3& origin, const glm::vec3& head, float tail);

 private:
  bool haveOrigin_ = false;
  glm::vec3 origin_{0};
};

}  // namespace farshot
