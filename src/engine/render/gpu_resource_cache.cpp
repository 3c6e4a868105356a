/*
 * Hands out device handles for meshes, textures and render targets, creating or refreshing the
 * device copy at the moment it is asked for. A request looks up the entry under the asset's id and
 * checks that it still describes the same live object; a match returns the stored handle without
 * device work. Entries hold weak references, so the cache keeps no asset alive, and sweep later
 * destroys the copies whose owner has expired. Mesh, texture and target requests add to one upload
 * counter, which takeUploadCount reads and resets.
 */
#include "engine/render/gpu_resource_cache.h"

#include "engine/core/log.h"
#include "engine/render/mesh_data.h"
#include "engine/render/texture.h"

namespace eng {

GpuResourceCache::GpuResourceCache(RenderDevice& device) : device_(device) {}

// The device is held by reference and used here, so it must outlive the cache. Mesh handles are
// tested first because a mesh that was invalid or had no indices leaves an entry with an empty
// handle.
GpuResourceCache::~GpuResourceCache() {
  for (auto& [id, e] : meshes_)
    if (e.handle) device_.destroyMesh(e.handle);
  for (auto& [id, e] : textures_) device_.destroyTexture(e.handle);
  for (auto& [id, e] : targets_) device_.destroyRenderTarget(e.handle);
}

MeshHandle GpuResourceCache::mesh(const std::shared_ptr<const MeshData>& m) {
  if (!m) return {};
  auto& e = meshes_[m->id()];
  // Same id but another object can only be a moved-into mesh; treat it as new.
  bool same = e.address == m.get() && !e.owner.expired();
  // This also returns an empty handle: the version is stored before validation, so a rejected mesh
  // is not validated again until its version moves.
  if (same && e.version == m->version()) return e.handle;
  e.owner = m;
  e.address = m.get();
  e.version = m->version();
  if (std::string problem = m->validate(); !problem.empty()) {
    // insert reports true only when the id is new to the set, so a broken mesh edited every frame
    // still logs one line.
    if (reportedMeshes_.insert(m->id()).second) log::error("mesh '", m->name(), "' not drawn: ", problem);
    if (e.handle) device_.destroyMesh(e.handle);
    e.handle = {};
    return {};
  }
  if (m->indices().empty()) {
    if (e.handle) device_.destroyMesh(e.handle);
    e.handle = {};
    return {};
  }
  ++uploads_;
  if (e.handle)
    device_.updateMesh(e.handle, *m);
  else
    e.handle = device_.createMesh(*m);
  return e.handle;
}

TextureHandle GpuResourceCache::texture(const std::shared_ptr<const Texture>& t) {
  if (!t) return {};
  // Render textures are tracked in targets_ alone, so their bytes are not counted twice.
  if (t->isRenderTexture())
    return device_.renderTargetTexture(renderTarget(std::static_pointer_cast<const RenderTexture>(t)));
  auto& e = textures_[t->id()];
  bool same = e.address == t.get() && !e.owner.expired();
  if (same && e.version == t->version()) return e.handle;
  e.owner = t;
  e.address = t.get();
  e.version = t->version();
  ++uploads_;
  // The cast makes the product 64-bit. A 256 x 256 texture counts 262144 bytes, and with trilinear
  // filtering 262144 + 87381 = 349525.
  e.bytes = static_cast<int64_t>(t->data().width()) * t->data().height() * 4;
  if (t->filter() == TextureFilter::Trilinear) e.bytes += e.bytes / 3;
  if (e.handle)
    device_.updateTexture(e.handle, t->data(), t->filter(), t->wrap());
  else
    e.handle = device_.createTexture(t->data(), t->filter(), t->wrap());
  return e.handle;
}

RenderTargetHandle GpuResourceCache::renderTarget(const std::shared_ptr<const RenderTexture>& t) {
  if (!t) return {};
  auto it = targets_.find(t->id());
  if (it != targets_.end() && it->second.address == t.get() && !it->second.owner.expired())
    return it->second.handle;
  // The entry is overwritten below, so the old target must be destroyed now or its handle would be
  // lost.
  if (it != targets_.end()) device_.destroyRenderTarget(it->second.handle);
  Entry<RenderTargetHandle> e;
  e.owner = t;
  e.address = t.get();
  e.version = t->version();
  e.handle = device_.createRenderTarget(t->width(), t->height(), t->depthBits());
  // With depth, 1024 x 512 counts 8 bytes a pixel, 4194304 in all; without it, half that.
  e.bytes = static_cast<int64_t>(t->width()) * t->height() * (t->depthBits() > 0 ? 8 : 4);
  ++uploads_;
  targets_[t->id()] = e;
  return e.handle;
}

void GpuResourceCache::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.handle) device_.destroyMesh(it->second.handle);
      // Forgetting the id lets a later mesh under it be reported again.
      reportedMeshes_.erase(it->first);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      device_.destroyTexture(it->second.handle);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.owner.expired()) {
      device_.destroyRenderTarget(it->second.handle);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

// Entries whose asset is gone still count until the next sweep.
int64_t GpuResourceCache::textureBytes() const {
  int64_t n = 0;
  for (const auto& [id, e] : textures_) n += e.bytes;
  for (const auto& [id, e] : targets_) n += e.bytes;
  return n;
}

int GpuResourceCache::takeUploadCount() {
  int n = uploads_;
  uploads_ = 0;
  return n;
}

}  // namespace eng
