#pragma once
// GameBackgroundRenderer: turns the camera on its object into a flat background layer. When
// first active it makes that camera orthographic with size 1 (the view is 2 units high) and
// gives the first MeshFilter on its object or a child one quad that exactly fills the
// camera's view, so a picture on that mesh is drawn full-screen behind the 3D world. The
// quad is built once, for the camera's shape at that moment; the scene places the mesh
// object in front of the camera (between its clip planes). Owned by the camera's object.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"

namespace farshot {

class GameBackgroundRenderer : public eng::Component {
 public:
  static constexpr float kOrthographicSize = 1.0f;

  eng::Ref<eng::Camera> m_camera;
  eng::Ref<eng::MeshFilter> m_backgroundMesh;

  void onStart() override;
};

}  // namespace farshot
