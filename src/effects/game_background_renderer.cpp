#include "effects/game_background_renderer.h"

#include <memory>

#include "effects/background_quad.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"

namespace farshot {

void GameBackgroundRenderer::onStart() {
  m_camera = getComponent<eng::Camera>();
  eng::Camera* camera = m_camera.get();
  if (!camera) {
    eng::log::error("GameBackgroundRenderer on '", sceneObject().name(),
                    "': no Camera on its object; no background");
    return;
  }
  camera->orthographic(true);
  camera->orthographicSize(kOrthographicSize);

  m_backgroundMesh = sceneObject().getComponentInChildren<eng::MeshFilter>();
  eng::MeshFilter* holder = m_backgroundMesh.get();
  if (!holder) {
    eng::log::error("GameBackgroundRenderer on '", sceneObject().name(),
                    "': no MeshFilter on its object or a child; no background");
    return;
  }
  // The camera's own aspect (its pixel rectangle of its target), which is the screen's for
  // a full-screen camera and still right for one that draws into part of the screen or a
  // render texture.
  holder->mesh(std::make_shared<eng::MeshData>(makeBackgroundQuad(viewHalfExtents(camera->math(), 0.0f))));
}

FARSHOT_REGISTER(GameBackgroundRenderer) {
  eng::registerComponent<GameBackgroundRenderer>("GameBackgroundRenderer")
      .field("m_camera", &GameBackgroundRenderer::m_camera)
      .field("m_backgroundMesh", &GameBackgroundRenderer::m_backgroundMesh);
}

}  // namespace farshot
