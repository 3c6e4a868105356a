#pragma once
// The headless backend: hands out handles, remembers sizes and what the last frame asked
// for, and draws nothing. Used with --headless and by the tests of the renderer's sorting
// and culling, which read lastFrame().
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_device.h"

namespace eng {

class NullRenderDevice : public RenderDevice {
 public:
  struct RecordedPass {
    PassSetup setup;
    std::vector<DrawCommand> draws;
  };

  const char* name() const override { return "null"; }
  bool drawsPixels() const override { return false; }

  MeshHandle createMesh(const MeshData& mesh) override;
  void updateMesh(MeshHandle handle, const MeshData& mesh) override;
  void destroyMesh(MeshHandle handle) override;
  TextureHandle createTexture(const TextureData& pixels, TextureFilter, TextureWrap) override;
  void updateTexture(TextureHandle handle, const TextureData& pixels, TextureFilter, TextureWrap) override;
  void destroyTexture(TextureHandle handle) override;
  RenderTargetHandle createRenderTarget(int width, int height, int depthBits) override;
  TextureHandle renderTargetTexture(RenderTargetHandle target) override;
  void destroyRenderTarget(RenderTargetHandle target) override;

  void beginFrame(const ShaderLibrary& shaders, int screenWidth, int screenHeight) override;
  void beginPass(const PassSetup& pass) override;
  void draw(const DrawCommand& command) override;
  void endPass() override {}
  void blit(RenderTargetHandle source, RenderTargetHandle destination, PixelRect rect) override;
  void endFrame() override {}
  bool readPixels(RenderTargetHandle, PixelRect, TextureData&) override { return false; }

  const std::vector<RecordedPass>& lastFrame() const { return passes_; }
  int liveMeshes() const { return static_cast<int>(meshes_.size()); }
  int liveTextures() const { return static_cast<int>(textures_.size()); }
  int liveRenderTargets() const { return static_cast<int>(targets_.size()); }
  int meshUploads() const { return meshUploads_; }
  int blits() const { return blits_; }
  // Size of a render target, or {0, 0} when unknown.
  glm::ivec2 renderTargetSize(RenderTargetHandle target) const;

 private:
  uint32_t next_ = 1;
  std::unordered_map<uint32_t, size_t> meshes_;  // vertex count
  std::unordered_map<uint32_t, glm::ivec2> textures_;
  std::unordered_map<uint32_t, std::pair<glm::ivec2, uint32_t>> targets_;  // size, colour texture
  std::vector<RecordedPass> passes_;
  // The draw lists of earlier frames, kept so recording a frame does not allocate.
  std::vector<std::vector<DrawCommand>> spareDraws_;
  int meshUploads_ = 0;
  int blits_ = 0;
};

}  // namespace eng
