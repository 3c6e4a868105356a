// ShootingRedDot's drawing: the lens maps the main camera's picture onto itself so that
// it shows what lies behind it, measured against the gun camera every frame. The item data
// is in src/profile/shooting_red_dot.h.
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "kit/olo_tools.h"
#include "shooter/shooter_layers.h"
#include "shooter/shooting_red_dot.h"
#include "shooter/shooting_main_camera.h"
#include "shooter/shooting_player_controller.h"

namespace farshot {

namespace {

float angleBetween(const glm::vec3& a, const glm::vec3& b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la <= 0 || lb <= 0) return 0;
  return std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
}

}  // namespace

void ShootingRedDot::onStart() {
  if (const ShootingPlayerController* rig = ShootingPlayerController::instance())
    gunCamera = rig->gunCamera();
  const eng::MeshRenderer* lensRenderer = lens.get();
  meshFilter = lensRenderer ? lensRenderer->getComponent<eng::MeshFilter>() : nullptr;
  const eng::MeshFilter* filter = meshFilter.get();
  if (!filter || !filter->sharedMesh()) return;
  // The authored mesh may be shared by every scope of this kind: the lens writes its own.
  lensMesh_ = std::make_shared<eng::MeshData>(*filter->sharedMesh());
  meshFilter->mesh(std::shared_ptr<const eng::MeshData>(lensMesh_));
  uvs = lensMesh_->uvs();
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  for (const glm::vec3& p : lensMesh_->positions()) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  upLeftPoint = glm::vec3(minX, 0, maxZ);
  upRightPoint = glm::vec3(maxX, 0, maxZ);
  downLeftPoint = glm::vec3(minX, 0, minZ);
}

void ShootingRedDot::update() {
  const eng::Camera* camera = gunCamera.get();
  const eng::MeshRenderer* lensRenderer = lens.get();
  if (!camera || !lensRenderer || !lensMesh_) return;
  const eng::Transform& eye = camera->transform();
  const eng::Transform& glass = lensRenderer->transform();
  const glm::vec3 v = glass.position() - eye.position();
  const float depth = glm::length(v) * std::cos(angleBetween(v, eye.forward()));
  const auto c = Olo_Tools::GetCorners(eye, camera->fieldOfView(), camera->aspect(), depth);
  const glm::vec3 ul = glass.transformPoint(upLeftPoint);
  const glm::vec3 ur = glass.transformPoint(upRightPoint);
  const glm::vec3 dl = glass.transformPoint(downLeftPoint);
  const float w = glm::length(c[3] - c[2]);
  const float h = glm::length(c[1] - c[3]);
  if (w <= 0 || h <= 0) return;
  m_uSize = glm::length(ur - ul) / w;
  m_vSize = glm::length(ul - dl) / h;
  const float a = angleBetween(dl - c[2], c[3] - c[2]);
  const float r = glm::length(dl - c[2]);
  const ShootingPlayerController* rig = ShootingPlayerController::instance();
  const bool computer = rig && rig->isAIControl();
  std::vector<glm::vec2> mapped(uvs.size());
  for (std::size_t i = 0; i < uvs.size(); ++i) {
    const glm::vec2 uv = uvs[i];
    mapped[i] = computer
                    ? glm::vec2(uv.x * m_uSize + (1 - m_uSize) * 0.5f, uv.y * m_vSize + (1 - m_vSize) * 0.5f)
                    : glm::vec2(r * std::cos(a) / w + uv.x * m_uSize, r * std::sin(a) / h + uv.y * m_vSize);
  }
  lensMesh_->setUvs(std::move(mapped));
}

void ShootingRedDot::lateUpdate() {
  eng::MeshRenderer* lensRenderer = lens.get();
  const ShootingMainCamera* world = ShootingMainCamera::inter();
  if (!lensRenderer || !world) return;
  // The lens's own material: a lens drawn with a material that scenery shares would paint
  // the scope's picture over the scenery the picture is made of.
  if (const std::shared_ptr<eng::Material> material = lensRenderer->material())
    material->setMainTexture(world->renderTexture());
}

void ShootingRedDot::onChildrenChanged() { Olo_Tools::SetLayer(sceneObject(), kLayerGun); }

}  // namespace farshot
