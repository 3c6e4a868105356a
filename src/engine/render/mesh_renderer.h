#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object with its material (the
// lit "Default-Material" unless named; see RendererComponent for shared materials and
// instances). Without a MeshFilter, or with an empty mesh, it draws nothing. Owned by its
// object; collected once a frame.
#include "engine/render/renderer_component.h"

namespace eng {

class MeshFilter;

class MeshRenderer final : public RendererComponent {
 public:
  void collect(std::vector<DrawItem>& out, const DrawViewer& viewer) override;
  // A skinned mesh's joint matrices, held by whoever skins it (null: drawn as it is), and how
  // far the pose may reach past the mesh's bounds.
  void jointPalette(const std::vector<glm::mat4>* palette, float boundsPad) {
    palette_ = palette;
    boundsPad_ = boundsPad;
  }
  static void registerType();

 protected:
  const char* defaultMaterialName() const override { return "Default-Material"; }

 private:
  Ref<MeshFilter> filter_;
  const std::vector<glm::mat4>* palette_ = nullptr;
  float boundsPad_ = 0.0f;
};

}  // namespace eng
