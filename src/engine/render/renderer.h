#pragma once
// Turns a RenderFrame into device work: orders the passes, culls each pass's items by
// layer mask and frustum, sorts them (opaque queues by state, transparent ones back to
// front), resolves materials to shaders and textures, batches the UI overlay, and counts
// what it asked for. Owned by the app next to its device; runs once per frame, at the end
// of the frame, on the main thread. Works the same on the null and the GL device.
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/render/gpu_resource_cache.h"
#include "engine/render/render_frame.h"
#include "engine/render/shader_library.h"

namespace eng {

class MeshData;
class Material;
struct Frustum;

// Counts for one frame. A state change is a switch of shader, of a bound texture, of the
// material whose values are set, or of the render target between consecutive draws.
struct FrameStats {
  int passes = 0;
  int drawCalls = 0;
  int stateChanges = 0;
  int shaderChanges = 0;
  int textureChanges = 0;
  int materialChanges = 0;
  int targetChanges = 0;
  int triangles = 0;
  int culled = 0;   // items (and instanced copies) outside a pass's view
  int skipped = 0;  // items with no drawable mesh
  int uiQuads = 0;
  int uiDrawCalls = 0;     // included in drawCalls
  int uploads = 0;         // meshes, textures and targets created or refreshed
  int uiMeshRebuilds = 0;  // 1 when the overlay's quads differ from the last frame's
  int shadowCasters = 0;   // items drawn into the shadow maps, summed over cascades
  int shadowDrawCalls = 0;  // included in drawCalls
  int instances = 0;        // copies drawn by instanced draws, summed over passes
  int instancedDraws = 0;   // included in drawCalls
  int64_t textureBytes = 0;  // device memory of live textures, render targets and shadow maps
};

class Renderer {
 public:
  explicit Renderer(RenderDevice& device);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  RenderDevice& device() { return device_; }
  ShaderLibrary& shaders() { return shaders_; }
  GpuResourceCache& resources() { return resources_; }

  void render(const RenderFrame& frame);
  const FrameStats& stats() const { return stats_; }

  // The last frame's pixels of the screen (target null) or of a render texture, rows
  // bottom-up. Call between render() and the window's swap. False on the null device.
  bool readPixels(const std::shared_ptr<const RenderTexture>& target, TextureData& out);
  // The screen as a top-down PNG; false with one error line when it cannot be read or written.
  bool saveScreenshot(const std::string& path);

 private:
  struct Visible;
  void renderShadows(const RenderFrame& frame);
  void renderPass(const CameraPass& pass, const RenderFrame& frame);
  void renderUi(const RenderFrame& frame);
  void rebuildUiMesh(const std::vector<UiQuad>& quads);
  void submit(const DrawCommand& cmd, RenderTargetHandle target);
  // A draw of `data` (uploaded as `mesh`) with its material (null: magenta) resolved to shader,
  // textures and queue; the caller places it.
  Visible visibleDraw(const Material* material, MeshHandle mesh, const MeshData& data, RenderTargetHandle target,
                      const std::string& passName);
  // Copies of `item` inside `frustum`, into copyScratch_ grouped by level: copyRuns_[l] is
  // level l's {first, count}. `viewer` picks the levels. Returns the copies left out.
  int gatherCopies(const InstancedItem& item, const Frustum& frustum, glm::vec3 viewer);
  void resolveTextures(const Material& material, int shader, RenderTargetHandle target,
                       const std::string& passName, DrawCommand& cmd);

  RenderDevice& device_;
  ShaderLibrary shaders_;
  GpuResourceCache resources_;
  FrameStats stats_;
  std::shared_ptr<Material> missingMaterial_;
  std::shared_ptr<Material> uiMaterial_;
  std::shared_ptr<MeshData> uiMesh_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  std::unordered_set<std::string> reportedFeedback_;
  // Per-frame lists kept between frames: a hunt's thousands of draws would otherwise free
  // and fault in megabytes every frame.
  std::vector<Visible> visible_;
  std::vector<DrawCommand> uiBatches_;
  RenderTargetHandle shadowTarget_;
  glm::ivec2 shadowSize_{0};
  int64_t shadowBytes_ = 0;
  ShadowSetup shadow_;
  std::vector<DrawCommand> shadowDraws_;
  std::vector<glm::mat4> copyScratch_;
  std::vector<uint8_t> copyLevel_;
  std::vector<std::pair<size_t, size_t>> copyRuns_;

  // What the device has bound, to count state changes.
  struct Bound {
    int shader = -1;
    const Material* material = nullptr;
    std::array<TextureHandle, kMaxShaderTextures> textures{};
    RenderTargetHandle target{0xFFFFFFFFu};
  } bound_;
};

}  // namespace eng
