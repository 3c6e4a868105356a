/*
 * Turns the stored positions into a camera-facing strip and submits it as one draw item. On each
 * collect the points are brought to world space and compared, with the style and viewer position,
 * against what the strip was last built from; the mesh is rebuilt only on a difference.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

bool sameStyle(const LineStyle& a, const LineStyle& b) {
  return a.startWidth == b.startWidth && a.endWidth == b.endWidth && a.startColor == b.startColor &&
         a.endColor == b.endColor;
}

}  // namespace

void LineRenderer::setPosition(int index, glm::vec3 point) {
  // Tested while still signed, since a negative index cast to size_t would become huge.
  if (index < 0 || index >= positionCount()) {
    log::error("LineRenderer on '", sceneObject().path(), "': position ", index, " out of range (",
               positionCount(), " positions)");
    return;
  }
  positions_[static_cast<size_t>(index)] = point;
}

void LineRenderer::collect(std::vector<DrawItem>& out, const DrawViewer& viewer) {
  if (positions_.size() < 2) return;
  // The strip faces the viewer in world space, so local points are moved there first.
  std::vector<glm::vec3> points = positions_;
  if (!useWorldSpace_) {
    glm::mat4 m = transform().localToWorldMatrix();
    for (auto& p : points) p = glm::vec3(m * glm::vec4(p, 1.0f));
  }
  LineStyle style{startWidth_, endWidth_, startColor_, endColor_};
  if (!strip_) {
    strip_ = std::make_shared<MeshData>();
    strip_->setName(sceneObject().name() + " line");
  }
  // The points compared are in world space, so moving the object of a local-space line shows up
  // here as changed points. The vertex count catches a strip that has not been built yet.
  if (points != builtPoints_ || !sameStyle(style, builtStyle_) || viewer.position != builtViewer_ ||
      strip_->vertexCount() == 0) {
    buildLineStrip(points, style, viewer.position, *strip_);
    builtPoints_ = std::move(points);
    builtStyle_ = style;
    builtViewer_ = viewer.position;
  }
  // The vertices are already in world space, so the item's matrix is the identity.
  out.push_back(makeItem(strip_, glm::mat4(1.0f)));
}

void LineRenderer::registerType() {
  auto b = registerComponent<LineRenderer>("LineRenderer")
               .field("positions", &LineRenderer::positions_)
               .field("startWidth", &LineRenderer::startWidth_)
               .field("endWidth", &LineRenderer::endWidth_)
               .field("startColor", &LineRenderer::startColor_)
               .field("endColor", &LineRenderer::endColor_)
               .field("useWorldSpace", &LineRenderer::useWorldSpace_);
  registerBaseFields(b);
}

FARSHOT_REGISTER(LineRenderer) { LineRenderer::registerType(); }

}  // namespace eng
