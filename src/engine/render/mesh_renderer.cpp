/*
 * Appends one draw item for the mesh in the filter on the same object, adding the joint matrices
 * when a non-empty palette is set.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/type_registry.h"

namespace eng {

void MeshRenderer::collect(std::vector<DrawItem>& out, const DrawViewer&) {
  // The lookup is repeated until it finds a filter, so one added after this renderer is still
  // picked up.
  if (!filter_) filter_ = getComponent<MeshFilter>();
  MeshFilter* filter = filter_.get();
  if (!filter || !filter->sharedMesh()) return;
  out.push_back(makeItem(filter->sharedMesh(), transform().localToWorldMatrix()));
  if (palette_ && !palette_->empty()) {
    out.back().joints = palette_;
    out.back().boundsPad = boundsPad_;
  }
}

void MeshRenderer::registerType() {
  auto b = registerComponent<MeshRenderer>("MeshRenderer");
  registerBaseFields(b);
}

FARSHOT_REGISTER(MeshRenderer) { MeshRenderer::registerType(); }

}  // namespace eng
