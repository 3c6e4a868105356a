#pragma once
// The GL backend's private state, shared by the gl_*.cpp files of GlRenderDevice. GL names
// are plain unsigned integers here so that no GL header is needed outside those files.
#include <functional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/gl_programs.h"
#include "engine/render/gl_render_device.h"

namespace eng {

inline constexpr unsigned kGlUnknown = 0xFFFFFFFFu;

struct GlMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  unsigned skin = 0;  // joints and weights, for skinned meshes only (attributes 4 and 5)
};

struct GlTexture {
  unsigned id = 0;
  bool ownedByTarget = false;  // a render target's colour buffer: freed with the target
};

struct GlTarget {
  unsigned fbo = 0, depth = 0;
  uint32_t color = 0;  // texture handle id (the depth texture of a shadow target)
  int width = 0, height = 0;
};

struct GlRenderDevice::Impl {
  GlslDialect dialect = GlslDialect::Desktop330;
  uint32_t next = 1;
  std::unordered_map<uint32_t, GlMesh> meshes;
  std::unordered_map<uint32_t, GlTexture> textures;
  std::unordered_map<uint32_t, GlTarget> targets;

  const ShaderLibrary* shaders = nullptr;
  unsigned shadersVersion = 0;
  std::vector<gl::Program> programs;
  std::vector<int> programState;  // 0 not built, 1 built, -1 failed
  gl::Program skyClear;
  int skyClearState = 0;

  unsigned white = 0;
  unsigned emptyVao = 0;
  unsigned instanceVbo = 0;  // the copies' matrices of the current instanced draw
  int screenW = 0, screenH = 0;
  PassSetup pass;
  bool passValid = false;

  // What is bound, so redundant GL calls are skipped.
  unsigned program = kGlUnknown, vao = kGlUnknown;
  int blend = -1, depthTest = -1, depthWrite = -1, cull = -1;
  unsigned units[kMaxShaderTextures] = {kGlUnknown, kGlUnknown, kGlUnknown, kGlUnknown};
  unsigned shadowUnit = kGlUnknown;
  std::set<unsigned> reportedErrors;

  void forgetBindings();
  void setBlend(BlendMode mode);
  void setDepth(bool test, bool write);
  void setCull(bool on);
  void useProgram(unsigned id);
  void bindTexture(int unit, unsigned id);
  void bindVao(unsigned id);
  unsigned textureId(TextureHandle h) const;
  void resetPrograms();
  // The program for a shader index and the description its uniforms follow (the unlit one
  // when the shader failed); nulls when even the unlit shader cannot be built.
  std::pair<const gl::Program*, const ShaderDesc*> programFor(int index);
  void drawSky();
  // A framebuffer of at least 1x1 whose texture `attach` fills and attaches (bound on unit 0),
  // cleared, registered, with the caller's framebuffer and scissor kept. An incomplete one stays
  // as an empty target, or gives none when `dropIfIncomplete`.
  RenderTargetHandle makeTarget(int width, int height, bool dropIfIncomplete,
                                const std::function<void(GlTarget&, GlTexture&)>& attach);
  // Outside instanced draws a copy's matrix reads as the identity (the attribute's constant value).
  void resetInstanceAttribute();
  // Draws `count` copies of the bound mesh's triangles, each placed by its matrix.
  void drawInstanced(const DrawCommand& cmd);
  // The frame's light, fog, sky, wind and shadow uniforms of a lit program.
  void setEnvironment(const gl::Program& program);
};

}  // namespace eng
