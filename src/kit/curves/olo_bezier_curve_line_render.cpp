/*
 * Turns a curve into a list of vertices and hands them to the line renderer found on the same
 * object. Creation looks up that renderer and records the position; enabling draws, and update
 * draws again only after the position has changed. A draw that finds a reference missing, the
 * spacing unusable or no whole segment to fit ends early and leaves the renderer's positions as
 * they were.
 */
#include "kit/curves/olo_bezier_curve_line_render.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/type_registry.h"
#include "kit/curves/olo_bezier_curve.h"

namespace farshot {

void Olo_BezierCurveLineRender::onCreate() {
  lineRender = getComponent<eng::LineRenderer>();
  pos = transform().position();
}

void Olo_BezierCurveLineRender::update() {
  const glm::vec3 now = transform().position();
  if (now == pos) return;
  pos = now;
  DrawLine();
}

void Olo_BezierCurveLineRender::DrawLine() {
  Olo_BezierCurve* curve = bezierCurve.get();
  eng::LineRenderer* line = lineRender.get();
  if (!curve || !line) return;
  // Negated so that NaN is rejected along with 0 and negative distances.
  if (!(pointDistance > 0)) {
    if (reportedDistance_) return;
    reportedDistance_ = true;
    eng::log::error("Olo_BezierCurveLineRender on ", sceneObject().path(), ": pointDistance ", pointDistance,
                    " is not above 0; the line is not drawn");
    return;
  }
  const float length = curve->curveLenght();
  const double steps = std::floor(static_cast<double>(length) / static_cast<double>(pointDistance));
  // Length 1.05 at spacing 0.1 gives 10 segments, so 11 vertices. A length below the spacing gives
  // 0, which would make the division by k below 0/0; NaN stops here too.
  if (!(steps > 0)) return;
  // The cap is tested on the double, because converting a value too large for int is undefined.
  const int k = steps > kMaxSegments ? kMaxSegments : static_cast<int>(steps);
  std::vector<glm::vec3> points;
  points.reserve(static_cast<std::size_t>(k) + 1);
  for (int i = 0; i <= k; ++i)
    points.push_back(curve->GetPointInCurve(std::min(static_cast<float>(i) / static_cast<float>(k), 1.0f)));
  line->positions(std::move(points));
}

FARSHOT_REGISTER(Olo_BezierCurveLineRender) {
  eng::registerComponent<Olo_BezierCurveLineRender>("Olo_BezierCurveLineRender")
      .field("bezierCurve", &Olo_BezierCurveLineRender::bezierCurve)
      .field("pointDistance", &Olo_BezierCurveLineRender::pointDistance)
      .field("lineRender", &Olo_BezierCurveLineRender::lineRender)
      .field("pos", &Olo_BezierCurveLineRender::pos);
}

}  // namespace farshot
