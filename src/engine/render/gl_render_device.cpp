/*
 * Creates, updates and frees the GL objects behind the engine's mesh, texture and render target
 * handles. Handles are ids from one counter that starts at 1, looked up in the maps of Impl; the
 * update and destroy calls ignore an id that is not there. Uploads bind objects directly rather
 * than through the caching setters, so the methods here correct the cached bindings afterwards.
 * The GL context must be current for all of this, including the destructor.
 */
#include "engine/render/gl_render_device.h"

#include "engine/render/gl_api.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_device_state.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"

namespace eng {
namespace {

GLint wrapMode(TextureWrap w) { return w == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT; }

// Applies to the texture bound on the active unit. Only Trilinear reads mipmaps, and only when
// shrinking, as GL has no mipmapped magnification. Such a texture needs its mipmaps generated, or
// it counts as incomplete.
void setSampler(TextureFilter f, TextureWrap w) {
  GLint mag = f == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  GLint min = f == TextureFilter::Nearest  ? GL_NEAREST
              : f == TextureFilter::Linear ? GL_LINEAR
                                           : GL_LINEAR_MIPMAP_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode(w));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode(w));
}

// The layout of one vertex in the buffer: 12 + 12 + 4 + 8 = 36 bytes. The attribute pointers in
// createMesh follow it, so a change to the types or counts here must be made there too.
struct Vertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
};

// Merges the mesh's separate streams into one array. A stream whose length differs from the vertex
// count is not used: normals are then computed, colours become white and texture coordinates zero.
std::vector<Vertex> interleave(const MeshData& m) {
  size_t n = m.vertexCount();
  // Declared outside the branch because normals may point to it for the rest of the function.
  std::vector<glm::vec3> computed;
  const std::vector<glm::vec3>* normals = &m.normals();
  if (normals->size() != n) {
    computed = m.computeNormals();
    normals = &computed;
  }
  std::vector<Vertex> out(n);
  for (size_t i = 0; i < n; ++i) {
    Vertex& v = out[i];
    std::memcpy(v.position, &m.positions()[i], sizeof v.position);
    std::memcpy(v.normal, &(*normals)[i], sizeof v.normal);
    Color c = m.colors().size() == n ? m.colors()[i] : Color::white();
    v.color[0] = Color::toByte(c.r);
    v.color[1] = Color::toByte(c.g);
    v.color[2] = Color::toByte(c.b);
    v.color[3] = Color::toByte(c.a);
    glm::vec2 uv = m.uvs().size() == n ? m.uvs()[i] : glm::vec2(0.0f);
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
  }
  return out;
}

// One vertex of the skin buffer, 4 + 16 = 20 bytes, read as attributes 4 and 5.
struct SkinVertex {
  uint8_t joints[4];
  float weights[4];
};

// The skin streams ride in a buffer of their own, so the many meshes without a skin carry none.
void uploadSkin(GlMesh& gm, const MeshData& m, GLenum usage) {
  const size_t n = m.vertexCount();
  // A skin counts only when joints and weights both cover all vertices.
  if (m.joints().size() != n || m.weights().size() != n || n == 0) return;
  std::vector<SkinVertex> skin(n);
  for (size_t i = 0; i < n; ++i) {
    for (int k = 0; k < 4; ++k) {
      // An index past what a shader holds stays on joint 0 with no weight from it.
      const bool ok = m.joints()[i][k] < kMaxGpuJoints;
      skin[i].joints[k] = ok ? static_cast<uint8_t>(m.joints()[i][k]) : 0;
      skin[i].weights[k] = ok ? m.weights()[i][k] : 0.0f;
    }
  }
  // The attribute pointers are recorded in the bound vertex array, so they are set only when the
  // buffer is new. Later uploads replace the storage under the same buffer name, and the pointers
  // stay valid.
  const bool fresh = gm.skin == 0;
  if (fresh) glGenBuffers(1, &gm.skin);
  glBindBuffer(GL_ARRAY_BUFFER, gm.skin);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(SkinVertex)), skin.data(), usage);
  if (fresh) {
    const auto stride = static_cast<GLsizei>(sizeof(SkinVertex));
    glEnableVertexAttribArray(4);
    // Not normalised, so joint 7 reaches the shader as 7.0 and not as 7/255.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SkinVertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SkinVertex, weights)));
  }
}

// Fills the buffers of a mesh whose GL names already exist, and leaves its vertex array and vertex
// buffer bound.
void uploadMesh(GlMesh& gm, const MeshData& m, GLenum usage) {
  std::vector<Vertex> vertices = interleave(m);
  // Must come before the index buffer is bound: that binding is stored in the current vertex
  // array, and would otherwise replace another mesh's index buffer.
  glBindVertexArray(gm.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(uint32_t)),
               m.indices().data(), usage);
  uploadSkin(gm, m, usage);
  // uploadSkin may have left the skin buffer bound. The attribute pointers that createMesh sets
  // next take the buffer bound at that moment, so it has to be the vertex buffer.
  glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
}

// Replaces the texture's whole image, so the size may change between calls. It binds on unit 0
// behind the cache's back, and the callers record that in units[0].
void uploadTexture(GLuint id, const TextureData& px, TextureFilter filter, TextureWrap wrap) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.width(), px.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, px.bytes());
  setSampler(filter, wrap);
  // Has to follow the upload, since the smaller levels are computed from the image just sent. An
  // update therefore renews them as well.
  if (filter == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

// Returns null when the context is too old. Versions are major * 10 + minor, so 33 is printed as
// 3.3.
std::unique_ptr<GlRenderDevice> GlRenderDevice::create(GlslDialect dialect) {
  const int version = gl::contextVersion();
  if (version < gl::kNeededVersion) {
    log::error("OpenGL ", gl::kNeededVersion / 10, ".", gl::kNeededVersion % 10, " is needed; the current context offers ",
               version / 10, ".", version % 10);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->dialect = dialect;
  glGenTextures(1, &impl->white);
  glBindTexture(GL_TEXTURE_2D, impl->white);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // Nearest needs no mipmaps, so the single level uploaded above makes the texture complete.
  setSampler(TextureFilter::Nearest, TextureWrap::Repeat);
  glGenVertexArrays(1, &impl->emptyVao);
  glGenBuffers(1, &impl->instanceVbo);
  // Plain draws read their copy matrix from this constant, so it must be the identity before the
  // first one.
  impl->resetInstanceAttribute();
  // Front faces wind clockwise in our left-handed world.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  return std::unique_ptr<GlRenderDevice>(new GlRenderDevice(std::move(impl)));
}

GlRenderDevice::GlRenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderDevice::~GlRenderDevice() {
  auto& d = *impl_;
  for (auto& p : d.programs) gl::destroyProgram(p);
  gl::destroyProgram(d.skyClear);
  for (auto& [id, m] : d.meshes) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    if (m.skin) glDeleteBuffers(1, &m.skin);
    glDeleteVertexArrays(1, &m.vao);
  }
  // Only the framebuffer and depth buffer are freed here. A target's texture is also listed in
  // textures and goes with the loop below. GL ignores the name 0, which stands for a target
  // without depth or with an incomplete framebuffer.
  for (auto& [id, t] : d.targets) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteRenderbuffers(1, &t.depth);
  }
  for (auto& [id, t] : d.textures) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &d.white);
  glDeleteVertexArrays(1, &d.emptyVao);
  glDeleteBuffers(1, &d.instanceVbo);
}

std::string GlRenderDevice::description() const {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    // glGetString returns null on error, for which the text shows "?".
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VERSION) + " | " + str(GL_RENDERER);
}

// Builds the program only to see whether it works, then deletes it. A successful build resets the
// program in use, hence the forgotten bindings.
bool GlRenderDevice::compiles(const ShaderDesc& shader, GlslDialect dialect, std::string* message) {
  gl::Program p = gl::buildProgram(shader, dialect, message);
  bool ok = p.id != 0;
  gl::destroyProgram(p);
  impl_->forgetBindings();
  return ok;
}

// uploadMesh leaves the vertex array and the vertex buffer bound, and the attribute pointers below
// are recorded against exactly those. Draws then need only bind the vertex array.
MeshHandle GlRenderDevice::createMesh(const MeshData& mesh) {
  auto& d = *impl_;
  GlMesh gm;
  glGenVertexArrays(1, &gm.vao);
  glGenBuffers(1, &gm.vbo);
  glGenBuffers(1, &gm.ebo);
  uploadMesh(gm, mesh, GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  // Normalised: a colour byte of 255 arrives as 1.0 and 51 as 0.2.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // The new vertex array is still bound, so the cache is told.
  d.vao = gm.vao;
  uint32_t id = d.next++;
  d.meshes[id] = gm;
  return {id};
}

// The vertex layout is fixed, so the attribute pointers from createMesh stay in force and only the
// buffer contents change. Vertex and index counts may differ from before.
void GlRenderDevice::updateMesh(MeshHandle h, const MeshData& mesh) {
  auto& d = *impl_;
  auto it = d.meshes.find(h.id);
  if (it == d.meshes.end()) return;
  // Meshes that change (UI, particles, lines) are streamed; orphaning avoids a GPU stall.
  uploadMesh(it->second, mesh, GL_DYNAMIC_DRAW);
  d.vao = it->second.vao;
}

void GlRenderDevice::destroyMesh(MeshHandle h) {
  auto& d = *impl_;
  auto it = d.meshes.find(h.id);
  if (it == d.meshes.end()) return;
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ebo);
  if (it->second.skin) glDeleteBuffers(1, &it->second.skin);
  glDeleteVertexArrays(1, &it->second.vao);
  // GL unbinds a deleted vertex array and may reuse its name. With the old value still cached,
  // bindVao could skip binding a new mesh that got the same name.
  if (d.vao == it->second.vao) d.vao = kGlUnknown;
  d.meshes.erase(it);
}

TextureHandle GlRenderDevice::createTexture(const TextureData& pixels, TextureFilter filter,
                                            TextureWrap wrap) {
  auto& d = *impl_;
  GlTexture t;
  glGenTextures(1, &t.id);
  uploadTexture(t.id, pixels, filter, wrap);
  // uploadTexture bound the new texture on unit 0 without bindTexture, so the cached entry is set
  // by hand.
  d.units[0] = t.id;
  uint32_t id = d.next++;
  d.textures[id] = t;
  return {id};
}

void GlRenderDevice::updateTexture(TextureHandle h, const TextureData& pixels, TextureFilter filter,
                                   TextureWrap wrap) {
  auto& d = *impl_;
  auto it = d.textures.find(h.id);
  // A render target's texture has the size and storage its framebuffer was built with, so it
  // cannot be replaced through its handle.
  if (it == d.textures.end() || it->second.ownedByTarget) return;
  uploadTexture(it->second.id, pixels, filter, wrap);
  d.units[0] = it->second.id;
}

void GlRenderDevice::destroyTexture(TextureHandle h) {
  auto& d = *impl_;
  auto it = d.textures.find(h.id);
  // Textures owned by a target are left alone here; destroyRenderTarget frees them.
  if (it == d.textures.end() || it->second.ownedByTarget) return;
  // The name may be given to a later texture, and a stale entry would make bindTexture skip it.
  for (auto& u : d.units)
    if (u == it->second.id) u = kGlUnknown;
  glDeleteTextures(1, &it->second.id);
  d.textures.erase(it);
}

// The shared part of colour and shadow targets. It creates and binds the texture and framebuffer,
// lets attach give them storage, checks and clears the result, then restores the caller's
// framebuffer and scissor test. Two ids are handed out, one for the texture and one for the
// target.
RenderTargetHandle GlRenderDevice::Impl::makeTarget(int width, int height, bool dropIfIncomplete,
                                                   const std::function<void(GlTarget&, GlTexture&)>& attach) {
  GlTarget t;
  // GL does not accept an attachment without size, so a request for 0x0 becomes 1x1.
  t.width = std::max(width, 1);
  t.height = std::max(height, 1);
  // A target may be made while a pass is open (a material showing a new render texture): the
  // pass gets its framebuffer and scissor back.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  GlTexture texture;
  texture.ownedByTarget = true;
  glGenTextures(1, &texture.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  units[0] = texture.id;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  // The callback relies on the texture being bound on unit 0 and the framebuffer being current. It
  // sees the corrected size in t.
  attach(t, texture);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    // glClear obeys both the scissor test and the depth mask. A scissor left from the open pass
    // would clear only part of the target, and a closed mask would leave its depth undefined.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The mask was opened directly, so the cache is brought into line for the next setDepth.
    depthWrite = 1;
  } else {
    log::error("render target ", t.width, "x", t.height, " is incomplete (0x", std::hex, status, std::dec, "); ",
               dropIfIncomplete ? "drawing without it" : "it will stay empty");
    glDeleteFramebuffers(1, &t.fbo);
    // An fbo of 0 marks the target as empty. Unless it is dropped below, its texture is still
    // registered and keeps a valid handle.
    t.fbo = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (scissor) glEnable(GL_SCISSOR_TEST);
  // The dropped target was not registered yet, so its depth buffer and texture must be freed here.
  // Unit 0 is marked unknown because it held that texture.
  if (t.fbo == 0 && dropIfIncomplete) {
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    glDeleteTextures(1, &texture.id);
    units[0] = kGlUnknown;
    return RenderTargetHandle{};
  }
  t.color = next++;
  textures[t.color] = texture;
  const uint32_t id = next++;
  targets[id] = t;
  return {id};
}

// A depthBits of 0 or less gives no depth buffer, up to 16 gives 16 bits, and anything above gives
// 24, so a request for 32 gets 24.
RenderTargetHandle GlRenderDevice::createRenderTarget(int width, int height, int depthBits) {
  return impl_->makeTarget(width, height, false, [&](GlTarget& t, GlTexture& color) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // No mipmaps are made, so the filter must not ask for them. Clamping keeps the opposite edge
    // from bleeding in at the border.
    setSampler(TextureFilter::Linear, TextureWrap::Clamp);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.id, 0);
    if (depthBits > 0) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, t.width,
                            t.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
  });
}

// A shadow map that cannot be drawn gives no target at all: sampling it would shade at random.
RenderTargetHandle GlRenderDevice::createShadowTarget(int width, int height) {
  return impl_->makeTarget(width, height, true, [](GlTarget& t, GlTexture& depth) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, t.width, t.height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Compared in the sampler with bilinear weights: four taps in the shader read as sixteen.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the result of the comparison instead of the stored depth: 1 where the
    // reference is less than or equal to it, 0 where it is greater, and values between after
    // filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth.id, 0);
    // The framebuffer has depth only. Desktop GL 3.3 calls it incomplete while its draw or read
    // buffer names a colour attachment that is not there. Both settings belong to this
    // framebuffer, so the caller's is unaffected.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  });
}

// An unknown target gives a default handle. The texture stays owned by the target and is gone once
// the target is destroyed.
TextureHandle GlRenderDevice::renderTargetTexture(RenderTargetHandle h) {
  auto it = impl_->targets.find(h.id);
  return it == impl_->targets.end() ? TextureHandle{} : TextureHandle{it->second.color};
}

void GlRenderDevice::destroyRenderTarget(RenderTargetHandle h) {
  auto& d = *impl_;
  auto it = d.targets.find(h.id);
  if (it == d.targets.end()) return;
  GlTarget& t = it->second;
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // The colour or shadow texture goes with its target, since destroyTexture refuses it. Its entry
  // in textures is erased too, so a handle still held by a material falls back to white in
  // textureId.
  if (auto c = d.textures.find(t.color); c != d.textures.end()) {
    for (auto& u : d.units)
      if (u == c->second.id) u = kGlUnknown;
    glDeleteTextures(1, &c->second.id);
    d.textures.erase(c);
  }
  d.targets.erase(it);
}

}  // namespace eng
