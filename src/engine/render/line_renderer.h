#pragma once
// LineRenderer: a polyline through its positions drawn as a strip of the given width that
// turns to face the main camera, coloured from startColor to endColor along its length.
// Positions are world space, or the object's local space when useWorldSpace is off. Fewer
// than two positions draw nothing. The strip is rebuilt only when the points, the style, the
// placement or the camera moved. Unlit material unless named. Owned by its object.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/line_geometry.h"
#include "engine/render/renderer_component.h"

namespace eng {

class LineRenderer final : public RendererComponent {
 public:
  const std::vector<glm::vec3>& positions() const { return positions_; }
  void positions(std::vector<glm::vec3> points) { positions_ = std::move(points); }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Out of range logs one line and changes nothing.
  void setPosition(int index, glm::vec3 point);

  float startWidth() const { return startWidth_; }
  void startWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void endWidth(float w) { endWidth_ = w; }
  // Both ends at once.
  void width(float w) { startWidth_ = endWidth_ = w; }
  Color startColor() const { return startColor_; }
  void startColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void endColor(Color c) { endColor_ = c; }
  void color(Color c) { startColor_ = endColor_ = c; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void useWorldSpace(bool on) { useWorldSpace_ = on; }

  void collect(std::vector<DrawItem>& out, const DrawViewer& viewer) override;
  static void registerType();

 protected:
  const char* defaultMaterialName() const override { return "Default-Unlit"; }

 private:
  std::vector<glm::vec3> positions_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;

  // What the strip was last built from.
  std::shared_ptr<MeshData> strip_;
  std::vector<glm::vec3> builtPoints_;
  LineStyle builtStyle_;
  glm::vec3 builtViewer_{0.0f};
};

}  // namespace eng
