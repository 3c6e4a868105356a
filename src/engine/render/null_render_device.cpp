/*
 * Keeps the books of a graphics backend without drawing. Each create call takes its ids from one
 * shared counter and files a size or vertex count under them; later calls look the id up and do
 * nothing when it is unknown. beginFrame empties the recording, beginPass opens an entry and draw
 * appends to the newest one, so what was recorded stays readable until the next beginFrame.
 */
#include "engine/render/null_render_device.h"

#include "engine/render/mesh_data.h"

namespace eng {

MeshHandle NullRenderDevice::createMesh(const MeshData& mesh) {
  uint32_t id = next_++;
  meshes_[id] = mesh.vertexCount();
  ++meshUploads_;
  return {id};
}

void NullRenderDevice::updateMesh(MeshHandle h, const MeshData& mesh) {
  // An unknown handle neither adds an entry nor counts as an upload.
  if (auto it = meshes_.find(h.id); it != meshes_.end()) {
    it->second = mesh.vertexCount();
    ++meshUploads_;
  }
}

void NullRenderDevice::destroyMesh(MeshHandle h) { meshes_.erase(h.id); }

TextureHandle NullRenderDevice::createTexture(const TextureData& pixels, TextureFilter, TextureWrap) {
  uint32_t id = next_++;
  textures_[id] = {pixels.width(), pixels.height()};
  return {id};
}

void NullRenderDevice::updateTexture(TextureHandle h, const TextureData& pixels, TextureFilter, TextureWrap) {
  if (auto it = textures_.find(h.id); it != textures_.end()) it->second = {pixels.width(), pixels.height()};
}

void NullRenderDevice::destroyTexture(TextureHandle h) { textures_.erase(h.id); }

RenderTargetHandle NullRenderDevice::createRenderTarget(int width, int height, int) {
  uint32_t id = next_++;
  // The colour texture has an id of its own: a target made first takes 1 and 2, and liveTextures()
  // rises by one as well.
  uint32_t color = next_++;
  textures_[color] = {width, height};
  targets_[id] = {{width, height}, color};
  return {id};
}

TextureHandle NullRenderDevice::renderTargetTexture(RenderTargetHandle t) {
  auto it = targets_.find(t.id);
  return it == targets_.end() ? TextureHandle{} : TextureHandle{it->second.second};
}

void NullRenderDevice::destroyRenderTarget(RenderTargetHandle t) {
  if (auto it = targets_.find(t.id); it != targets_.end()) {
    // The texture goes first, since its id is read from the entry erased next.
    textures_.erase(it->second.second);
    targets_.erase(it);
  }
}

glm::ivec2 NullRenderDevice::renderTargetSize(RenderTargetHandle t) const {
  auto it = targets_.find(t.id);
  return it == targets_.end() ? glm::ivec2(0) : it->second.first;
}

void NullRenderDevice::beginFrame(const ShaderLibrary&, int, int) {
  for (RecordedPass& p : passes_) {
    // clear() keeps the list's capacity, which beginPass then hands to a new pass.
    p.draws.clear();
    spareDraws_.push_back(std::move(p.draws));
  }
  passes_.clear();
  blits_ = 0;
}

void NullRenderDevice::beginPass(const PassSetup& pass) {
  passes_.push_back({pass, {}});
  if (!spareDraws_.empty()) {
    passes_.back().draws = std::move(spareDraws_.back());
    spareDraws_.pop_back();
  }
}

void NullRenderDevice::draw(const DrawCommand& command) {
  // A draw before the frame's first pass is dropped.
  if (!passes_.empty()) passes_.back().draws.push_back(command);
}

void NullRenderDevice::blit(RenderTargetHandle, RenderTargetHandle, PixelRect) { ++blits_; }

}  // namespace eng
