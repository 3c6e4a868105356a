#pragma once
// ShootingMainCamera: makes the world camera draw into a screen-sized render texture, the
// picture the scope's lens shows. One component on the rig's main camera; the texture is
// rebuilt at the end of any frame in which the screen size changed (and at the end of the
// first frame).
// The camera also copies that picture to the screen, so the world shows around the scope.
#include <memory>

#include "engine/core/scene_object.h"

namespace eng {
class Camera;
class RenderTexture;
}  // namespace eng

namespace farshot {

class ShootingMainCamera : public eng::Component {
 public:
  static inline eng::Ref<ShootingMainCamera> m_inter;  // the last created
  static ShootingMainCamera* inter() { return m_inter.get(); }

  eng::Ref<eng::Camera> m_camera;
  std::shared_ptr<eng::RenderTexture> m_renderTexture;
  int screenWidth = 0;
  int screenHeight = 0;

  const std::shared_ptr<eng::RenderTexture>& renderTexture() const { return m_renderTexture; }
  void RendTexture();

  void onCreate() override;
  void lateUpdate() override;
};

}  // namespace farshot
