/*
 * Keeps the world camera's render texture the same size as the screen. onCreate finds the camera,
 * and lateUpdate compares the remembered size with the screen's and has RendTexture build a new
 * texture when they differ.
 */
#include "shooter/shooting_main_camera.h"

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"

namespace farshot {

namespace {

constexpr int kDepthBits = 24;

}  // namespace

void ShootingMainCamera::onCreate() {
  m_inter = this;
  m_camera = getComponent<eng::Camera>();
}

void ShootingMainCamera::lateUpdate() {
  // Both sizes start at 0, so the first frame builds the texture without a special case.
  if (screenWidth == eng::Screen::width() && screenHeight == eng::Screen::height()) return;
  screenWidth = eng::Screen::width();
  screenHeight = eng::Screen::height();
  RendTexture();
}

void ShootingMainCamera::RendTexture() {
  // The old texture is released here unless someone else still shares it, so holders must fetch
  // renderTexture() again after a resize.
  m_renderTexture =
      std::make_shared<eng::RenderTexture>(screenWidth, screenHeight, kDepthBits, "ScopePicture");
  if (eng::Camera* camera = m_camera.get()) {
    camera->targetTexture(m_renderTexture);
    camera->blitToScreen(true);  // the lens shows the texture; the screen shows the same world
  }
}

FARSHOT_REGISTER(ShootingMainCamera) {
  eng::registerComponent<ShootingMainCamera>("ShootingMainCamera")
      .field("m_camera", &ShootingMainCamera::m_camera)
      .field("screenWidth", &ShootingMainCamera::screenWidth)
      .field("screenHeight", &ShootingMainCamera::screenHeight);
}

}  // namespace farshot
