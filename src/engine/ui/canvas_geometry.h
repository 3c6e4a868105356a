#pragma once
// CanvasGeometry: one canvas's quads, back to front, kept between frames. update() walks
// the canvas and compares what every graphic would be drawn with (placement, rectangle,
// group alpha, the graphic's own version) to the last walk; only a difference rebuilds
// the list, and only the graphics that differ generate their quads again. Owned by its
// Canvas; used from Canvas::collectDrawLists.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace eng {

class Canvas;

class CanvasGeometry {
 public:
  // True when the quad list was rebuilt.
  bool update(Canvas& canvas);
  const std::vector<UiQuad>& quads() const { return quads_; }
  // Which graphic drew which quads: quads()[begin, end), back to front (for reports and tools).
  struct Span {
    Ref<Graphic> graphic;
    std::size_t begin = 0, end = 0;
  };
  const std::vector<Span>& spans() const { return spans_; }
  std::uint64_t rebuilds() const { return rebuilds_; }
  // Forgets the cached list (the canvas was disabled or the assets were replaced).
  void clear();

 private:
  struct Entry {
    Ref<Graphic> graphic;
    GraphicDrawContext context;
    UiClip clip;  // applied to the graphic's cached quads, so a mask moving never rebuilds them
  };
  void walk(const SceneObject& object, const glm::mat4& parentWorld, const UiRect& parentRect, float alpha,
            UiClip clip, std::vector<Entry>& out);

  std::vector<Entry> entries_;
  std::vector<UiQuad> quads_;
  std::vector<Span> spans_;
  std::uint64_t rebuilds_ = 0;
  bool valid_ = false;
};

}  // namespace eng
