// The sun's shadow maps: the main camera's view out to the shadow distance is cut into
// cascades (near ones small and sharp, far ones wide), each drawn from the light into its own
// square of one depth texture before the camera passes, which sample it.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// Casters behind the viewer's slice (a hill between the sun and the range) still cast.
constexpr float kCasterReach = 250.0f;

// The view the cascades are fitted to: the main camera if it is perspective and draws any layer,
// else the first such camera that draws to the screen. Null when there is neither, and then the
// frame has no shadows.
const CameraPass* shadowViewer(const RenderFrame& frame) {
  const CameraPass* pick = nullptr;
  for (const CameraPass& p : frame.passes) {
    if (p.params.orthographic || p.cullingMask == 0) continue;
    if (p.isMain) return &p;
    if (!pick && !p.target) pick = &p;
  }
  return pick;
}

// A sphere around the slice of the view between two distances along it.
void sliceSphere(const CameraPass& pass, float aspect, float from, float to, glm::vec3& centre, float& radius) {
  // Half the view's height at distance 1. With a 60 degree field of view t is 0.577, so at z = 10
  // the corners lie 5.77 above and below the axis, and that times the aspect to each side.
  const float t = std::tan(glm::radians(pass.params.fieldOfView) * 0.5f);
  glm::vec3 corners[8];
  int k = 0;
  for (float z : {from, to})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        corners[k++] = glm::vec3(pass.cameraWorld * glm::vec4(sx * z * t * aspect, sy * z * t, z, 1.0f));
  // The mean of the eight corners, then the farthest corner from it. A sphere keeps its size
  // however the camera turns, which a box fitted to the corners would not.
  centre = glm::vec3(0.0f);
  for (const auto& c : corners) centre += c * 0.125f;
  radius = 0.0f;
  for (const auto& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Whole-metre steps keep the map's scale still while the view turns (no crawling edges).
  radius = std::ceil(radius);
}

}  // namespace

void Renderer::renderShadows(const RenderFrame& frame) {
  // Cleared before any early return, so a frame without shadows does not keep the last frame's map
  // and matrices.
  shadow_ = {};
  const QualitySettings q = RenderQuality::settings();
  const CameraPass* viewer = shadowViewer(frame);
  const int cascades = std::clamp(q.shadowCascades, 0, 3);
  if (!frame.environment.shadows || cascades == 0 || !viewer) return;
  const int res = std::max(q.shadowResolution, 16);
  // The cascades lie side by side: 3 at 2048 make a 6144 x 2048 texture.
  const glm::ivec2 size(res * cascades, res);
  // The target is kept from frame to frame and replaced only when the quality settings change its
  // size. A width of 0 means none has been made yet.
  if (size != shadowSize_) {
    if (shadowSize_.x > 0) device_.destroyRenderTarget(shadowTarget_);
    shadowTarget_ = device_.createShadowTarget(size.x, size.y);
    shadowSize_ = size;
    shadowBytes_ = static_cast<int64_t>(size.x) * size.y * 4;
  }
  const TextureHandle map = device_.renderTargetTexture(shadowTarget_);
  if (!map) return;

  int w = screenWidth_, h = screenHeight_;
  if (viewer->target) {
    w = viewer->target->width();
    h = viewer->target->height();
  }
  // The shape of the camera's own rectangle, not of the whole target: the left half of a 1920 x
  // 1080 screen gives 960 / 1080 = 0.89. The lower bound of 1 avoids a division by zero.
  const float aspect = (w > 0 && h > 0) ? static_cast<float>(w) * viewer->params.rect.width /
                                              std::max(1.0f, static_cast<float>(h) * viewer->params.rect.height)
                                        : 1.0f;
  // A near distance above zero keeps farD / nearD finite for the logarithmic split, and the far
  // one stays at least a metre beyond it.
  const float nearD = std::max(viewer->params.nearClip, 0.05f);
  const float farD = std::max(std::min(viewer->params.farClip, frame.environment.shadowDistance), nearD + 1.0f);
  glm::vec3 l = frame.environment.lightDirection;
  l = glm::length(l) > 1e-6f ? glm::normalize(l) : glm::vec3(0, -1, 0);
  // lookAt needs an up vector that is not parallel to the light, so a nearly vertical sun uses z.
  const glm::vec3 up = std::fabs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const int caster = shaders_.find(kShadowCasterShader);
  if (caster < 0) return;

  shadow_.map = map;
  shadow_.cascades = cascades;
  shadow_.texel = {1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y)};
  float from = nearD;
  for (int i = 0; i < cascades; ++i) {
    // Split between even and logarithmic steps: detail near the shooter, reach far away.
    const float f = static_cast<float>(i + 1) / static_cast<float>(cascades);
    // With near 0.1, far 100 and 3 cascades, the first even step ends at 33.4 and the logarithmic
    // one at 1.0; weighted 0.2 to 0.8 that gives 7.5. The second ends at 21.3 and the last at 100.
    const float to = glm::mix(nearD + (farD - nearD) * f, nearD * std::pow(farD / nearD, f), 0.8f);
    glm::vec3 centre;
    float radius;
    sliceSphere(*viewer, aspect, from, to, centre, radius);
    // The light's eye stands this far up the ray with its near plane at 0, so the depth range
    // covers the reach in front of the sphere and ends at its far side. A radius of 20 gives an
    // eye 270 back and a range of 290.
    const float back = radius + kCasterReach;
    glm::mat4 view = glm::lookAtLH(centre - l * back, centre, up);
    glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, back + radius);
    // Snap the map to whole texels so still things keep still shadow edges as the view moves.
    glm::mat4 vp = proj * view;
    // Where the world origin falls, in texels: clip space is 2 wide, so half the resolution
    // converts. At 1024, an x of 100.3 rounds to 100 and the projection shifts by -0.3 * 2 / 1024.
    // The product is then made again, because culling, drawing and sampling must all use the
    // snapped matrix.
    glm::vec4 origin = vp * glm::vec4(0, 0, 0, 1) * (static_cast<float>(res) * 0.5f);
    glm::vec4 snapped = glm::round(origin);
    proj[3][0] += (snapped.x - origin.x) * 2.0f / static_cast<float>(res);
    proj[3][1] += (snapped.y - origin.y) * 2.0f / static_cast<float>(res);
    vp = proj * view;

    const float n = static_cast<float>(cascades);
    // Read from right to left: clip space -1..1 is halved and moved to 0..1, then x is squeezed
    // into this cascade's share. The middle of cascade 1 of 3 lands at 0.5 / 3 + 1 / 3 = 0.5.
    glm::mat4 toMap = glm::translate(glm::mat4(1.0f), {static_cast<float>(i) / n, 0.0f, 0.0f}) *
                      glm::scale(glm::mat4(1.0f), {1.0f / n, 1.0f, 1.0f}) *
                      glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadow_.matrices[static_cast<size_t>(i)] = toMap * vp;
    shadow_.splits[i] = to;
    // A texel's width in metres in the first cascade, divided by the distance where that cascade
    // ends. Radius 8 at 2048 texels is 0.0078 m, and over 7.5 m that gives about 0.001.
    if (i == 0) shadow_.texelPerMetre = 2.0f * radius / static_cast<float>(res) / to;

    PassSetup setup;
    setup.target = shadowTarget_;
    setup.targetWidth = size.x;
    setup.targetHeight = size.y;
    setup.viewport = {i * res, 0, res, res};
    setup.clear = ClearMode::DepthOnly;
    setup.depthOnly = true;
    setup.view = view;
    setup.projection = proj;
    setup.viewProjection = vp;
    setup.cameraPosition = centre - l * back;
    setup.environment = frame.environment;
    Frustum frustum(vp);
    std::vector<DrawCommand>& draws = shadowDraws_;
    draws.clear();
    for (const DrawItem& item : frame.items) {
      // The layer's range is tested before the shift, which is undefined for a negative count or
      // one of 32 and more.
      if (item.layer < 0 || item.layer > 31 || !(viewer->cullingMask & (1u << item.layer)) || !item.material)
        continue;
      const int shader = shaders_.resolve(item.material->shader());
      const ShaderDesc& desc = shaders_.at(shader);
      // A material's own queue wins when it is zero or more; a negative one leaves the choice to
      // the shader.
      const int queue = item.material->renderQueue() >= 0 ? item.material->renderQueue() : desc.queue;
      // Unlit, blended and transparent-queue materials cast no shadow.
      if (!desc.lit || desc.blend != BlendMode::Opaque || queue >= kTransparentQueue) continue;
      MeshHandle mesh = resources_.mesh(item.mesh);
      if (!mesh) continue;
      const Bounds& b = item.mesh->bounds();
      const glm::vec3 c(item.world * glm::vec4(b.center(), 1.0f));
      // The bounding sphere is half the box's diagonal, grown by the world matrix's largest scale
      // and the item's own pad.
      if (frustum.outside(c, glm::length(b.size()) * 0.5f * maxScale(item.world) + item.boundsPad)) continue;
      DrawCommand cmd;
      cmd.shader = caster;
      cmd.material = item.material.get();
      cmd.mesh = mesh;
      cmd.indexCount = static_cast<uint32_t>(item.mesh->indices().size());
      cmd.world = item.world;
      cmd.mvp = vp * item.world;
      cmd.joints = item.joints;
      // Only a material with a cutoff above zero brings its main texture; for the others slot 0
      // stays empty.
      if (item.material->getFloat("_Cutoff") > 0.0f)
        if (auto tex = item.material->mainTexture()) cmd.textures[0] = resources_.texture(tex);
      draws.push_back(cmd);
    }
    copyScratch_.clear();
    int copyCasters = 0;
    for (const InstancedItem& item : frame.instanced) {
      if (!item.copies || item.layer < 0 || item.layer > 31 || !(viewer->cullingMask & (1u << item.layer))) continue;
      // Levels by the distance from the viewer, so the shadow is cast by what the camera shows.
      gatherCopies(item, frustum, glm::vec3(viewer->cameraWorld[3]));
      for (size_t lv = 0; lv < copyRuns_.size(); ++lv) {
        const auto [first, count] = copyRuns_[lv];
        if (count == 0) continue;
        // Every part of a level is drawn with the same run of copies, one instanced draw per part.
        for (const InstancePart& part : item.levels[lv].parts) {
          if (!part.material) continue;
          const ShaderDesc& desc = shaders_.at(shaders_.resolve(part.material->shader()));
          const int queue = part.material->renderQueue() >= 0 ? part.material->renderQueue() : desc.queue;
          if (!desc.lit || desc.blend != BlendMode::Opaque || queue >= kTransparentQueue) continue;
          MeshHandle mesh = resources_.mesh(part.mesh);
          if (!mesh) continue;
          DrawCommand cmd;
          cmd.shader = caster;
          cmd.material = part.material.get();
          cmd.mesh = mesh;
          cmd.indexCount = static_cast<uint32_t>(part.mesh->indices().size());
          // Only the light's matrix here: each copy's placement comes from the instance list.
          cmd.mvp = vp;
          cmd.instances = copyScratch_.data() + first;
          cmd.instanceCount = static_cast<uint32_t>(count);
          if (part.material->getFloat("_Cutoff") > 0.0f)
            if (auto tex = part.material->mainTexture()) cmd.textures[0] = resources_.texture(tex);
          draws.push_back(cmd);
          // The draw itself is counted once through draws.size(), so only the further copies are
          // added. 40 copies of a two-part level give 2 draws + 78 = 80 casters.
          copyCasters += static_cast<int>(count) - 1;
        }
      }
    }
    // Same mesh after same mesh: the caster shader is one, so only buffers change.
    std::sort(draws.begin(), draws.end(),
              [](const DrawCommand& a, const DrawCommand& b) { return a.mesh.id < b.mesh.id; });
    device_.beginPass(setup);
    ++stats_.passes;
    for (const DrawCommand& cmd : draws) submit(cmd, shadowTarget_);
    device_.endPass();
    stats_.shadowCasters += static_cast<int>(draws.size()) + copyCasters;
    stats_.shadowDrawCalls += static_cast<int>(draws.size());
    // The next slice starts where this one ended, so the cascades leave no gap.
    from = to;
  }
}

}  // namespace eng
