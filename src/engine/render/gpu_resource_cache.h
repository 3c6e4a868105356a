#pragma once
// The device copies of CPU assets, keyed by asset id. Uploads on first use, uploads again
// when the asset's version moved, and frees the copy once the asset itself is gone (sweep,
// once per frame). Owned by the Renderer; nothing else talks to the device about assets.
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/render_device.h"

namespace eng {

class MeshData;
class Texture;
class RenderTexture;

class GpuResourceCache {
 public:
  explicit GpuResourceCache(RenderDevice& device);
  ~GpuResourceCache();
  GpuResourceCache(const GpuResourceCache&) = delete;
  GpuResourceCache& operator=(const GpuResourceCache&) = delete;

  // Empty handle for a mesh that fails validation (one error line per mesh) or has no triangles.
  MeshHandle mesh(const std::shared_ptr<const MeshData>& mesh);
  // A render texture answers with its colour texture.
  TextureHandle texture(const std::shared_ptr<const Texture>& texture);
  RenderTargetHandle renderTarget(const std::shared_ptr<const RenderTexture>& target);

  // Frees the device copies of assets that have been destroyed.
  void sweep();
  // Uploads (creates and refreshes) since the last call.
  int takeUploadCount();
  // Bytes the device holds for live textures and render targets (RGBA8, a mip chain counted
  // as a third more, depth buffers at 4 bytes a pixel): the same on every machine.
  int64_t textureBytes() const;

 private:
  template <class H>
  struct Entry {
    std::weak_ptr<const void> owner;
    const void* address = nullptr;
    uint32_t version = 0;
    H handle;
    int64_t bytes = 0;
  };

  RenderDevice& device_;
  std::unordered_map<uint64_t, Entry<MeshHandle>> meshes_;
  std::unordered_map<uint64_t, Entry<TextureHandle>> textures_;
  std::unordered_map<uint64_t, Entry<RenderTargetHandle>> targets_;
  std::unordered_set<uint64_t> reportedMeshes_;
  int uploads_ = 0;
};

}  // namespace eng
