/*
 * Registers the mesh component under its scene-file name, with its mesh as the loadable field.
 */
#include "engine/render/mesh_filter.h"

#include "engine/scene/type_registry.h"

namespace eng {

void MeshFilter::registerType() {
  registerComponent<MeshFilter>("MeshFilter").field("mesh", &MeshFilter::mesh_);
}

FARSHOT_REGISTER(MeshFilter) { MeshFilter::registerType(); }

}  // namespace eng
