#pragma once
// Olo_BezierCurveLineRender: draws a bezier curve through the line renderer on its own
// object, one vertex every pointDistance along the curve's measured length (world
// positions). It redraws when enabled and whenever its object has moved since the last
// redraw. Owned by its object; the curve is scene data.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class LineRenderer;
}

namespace farshot {

class Olo_BezierCurve;

class Olo_BezierCurveLineRender : public eng::Component {
 public:
  // More vertices than this would stall a frame: a curve that long is drawn coarser.
  static constexpr int kMaxSegments = 4096;

  eng::Ref<Olo_BezierCurve> bezierCurve;
  float pointDistance = 0.1f;
  eng::Ref<eng::LineRenderer> lineRender;
  glm::vec3 pos{0, 0, 0};

  void DrawLine();

  void onCreate() override;
  void onEnable() override { DrawLine(); }
  void update() override;

 private:
  bool reportedDistance_ = false;
};

}  // namespace farshot
