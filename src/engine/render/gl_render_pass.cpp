// The per-frame half of GlRenderDevice: passes, draws, blits and read-back.
#include "engine/render/gl_api.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl_device_state.h"
#include "engine/render/material.h"

namespace eng {
namespace {

// Turns one frame's passes into OpenGL calls. beginFrame comes first, then for each pass
// beginPass, its draws and endPass, and endFrame closes the frame. The methods share one Impl,
// whose maps turn handle ids into GL objects and which keeps the current pass together with a
// passValid flag. A pass whose target is unknown clears that flag, and draw then skips its
// commands instead of drawing into the wrong framebuffer. blit and readPixels look up their own
// framebuffers and need no open pass.
void setColor(int loc, Color c) {
  if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
}

}  // namespace

void GlRenderDevice::beginFrame(const ShaderLibrary& shaders, int screenWidth, int screenHeight) {
  auto& d = *impl_;
  // The address catches a switch to another library and the version catches a change inside the
  // same one; either way the programs built so far no longer match their sources.
  if (d.shaders != &shaders || d.shadersVersion != shaders.version()) {
    d.shaders = &shaders;
    d.resetPrograms();
  }
  d.screenW = screenWidth;
  d.screenH = screenHeight;
  d.forgetBindings();
}

void GlRenderDevice::beginPass(const PassSetup& pass) {
  auto& d = *impl_;
  d.pass = pass;
  d.passValid = true;
  GLuint fbo = 0;
  if (!pass.target.isScreen()) {
    auto it = d.targets.find(pass.target.id);
    // Leaves before any GL state is touched, so endPass has nothing to undo for a pass that never
    // started.
    if (it == d.targets.end() || it->second.fbo == 0) {
      d.passValid = false;
      return;
    }
    fbo = it->second.fbo;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  const PixelRect& v = pass.viewport;
  glViewport(v.x, v.y, v.width, v.height);
  // The scissor keeps a camera's clear inside its own viewport rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.x, v.y, v.width, v.height);
  // The mask governs glClear as well as draws, so in a depth-only pass even ClearMode::Color fills
  // just the depth buffer.
  glColorMask(pass.depthOnly ? GL_FALSE : GL_TRUE, pass.depthOnly ? GL_FALSE : GL_TRUE,
              pass.depthOnly ? GL_FALSE : GL_TRUE, pass.depthOnly ? GL_FALSE : GL_TRUE);
  if (pass.depthOnly) {
    // Slope-scaled offset: surfaces facing the light edge-on would otherwise shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
  }
  switch (pass.clear) {
    case ClearMode::Color:
      // glClear leaves depth alone while depth writes are masked off, and the last draw may have
      // masked them. Writes are therefore switched on first, while the tracked depth test setting
      // is handed back as it was.
      d.setDepth(d.depthTest == 1, true);
      glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::Sky:
      d.setDepth(d.depthTest == 1, true);
      glClear(GL_DEPTH_BUFFER_BIT);
      d.drawSky();
      break;
    case ClearMode::DepthOnly:
      d.setDepth(d.depthTest == 1, true);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::Nothing:
      break;
  }
}

void GlRenderDevice::draw(const DrawCommand& cmd) {
  auto& d = *impl_;
  if (!d.passValid || cmd.indexCount == 0) return;
  auto mesh = d.meshes.find(cmd.mesh.id);
  if (mesh == d.meshes.end()) return;
  auto [program, desc] = d.programFor(cmd.shader);
  if (!program) return;

  d.setBlend(desc->blend);
  // An overlay pass overrides the shader's own choice: no depth test, no depth write and no
  // culling, so its draws land in submission order.
  d.setDepth(desc->depthTest && !d.pass.overlay, desc->depthWrite && !d.pass.overlay);
  d.setCull(desc->cullBack && !d.pass.overlay);
  d.useProgram(program->id);

  if (program->mvp >= 0) glUniformMatrix4fv(program->mvp, 1, GL_FALSE, glm::value_ptr(cmd.mvp));
  if (program->world >= 0) glUniformMatrix4fv(program->world, 1, GL_FALSE, glm::value_ptr(cmd.world));
  // Normals need the inverse transpose to stay perpendicular under uneven scale: a world scale of
  // (2, 1, 1) multiplies a normal's x by 0.5, not by 2. The inverse is computed just for shaders
  // that have the uniform.
  if (program->normalMatrix >= 0) {
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(cmd.world)));
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
  }
  if (program->cameraPos >= 0) glUniform3fv(program->cameraPos, 1, glm::value_ptr(d.pass.cameraPosition));
  // Uniform values stay in the program between draws, so an unskinned mesh must write 0 here or it
  // would inherit the flag of the skinned mesh drawn before it. Joints past kMaxGpuJoints are not
  // uploaded.
  if (program->skinned >= 0) {
    const bool skinned = cmd.joints && !cmd.joints->empty() && program->joints >= 0;
    glUniform1i(program->skinned, skinned ? 1 : 0);
    if (skinned)
      glUniformMatrix4fv(program->joints, static_cast<GLsizei>(std::min<size_t>(cmd.joints->size(), kMaxGpuJoints)),
                         GL_FALSE, glm::value_ptr(cmd.joints->front()));
  }
  if (desc->lit) d.setEnvironment(*program);
  // The program's locations run parallel to the description's properties, index for index. A
  // command without a material gets each property's fallback.
  for (size_t i = 0; i < desc->colorProperties.size() && i < program->colors.size(); ++i) {
    const auto& [name, fallback] = desc->colorProperties[i];
    setColor(program->colors[i], cmd.material ? cmd.material->color(name, fallback) : fallback);
  }
  for (size_t i = 0; i < desc->floatProperties.size() && i < program->floats.size(); ++i) {
    const auto& [name, fallback] = desc->floatProperties[i];
    if (program->floats[i] >= 0)
      glUniform1f(program->floats[i], cmd.material ? cmd.material->getFloat(name, fallback) : fallback);
  }
  for (size_t i = 0; i < desc->textureProperties.size() && i < static_cast<size_t>(kMaxShaderTextures); ++i)
    d.bindTexture(static_cast<int>(i), d.textureId(cmd.textures[i]));

  // Set for every draw, so a command with its own rectangle cannot leave it behind for the next
  // one.
  const PixelRect& s = cmd.scissor ? cmd.scissorRect : d.pass.viewport;
  glScissor(s.x, s.y, s.width, s.height);
  d.bindVao(mesh->second.vao);
  // An instanced command ends here in either case: a shader not marked as instanced draws nothing,
  // rather than one stray copy.
  if (cmd.instanceCount > 0 && cmd.instances) {
    if (desc->instanced) d.drawInstanced(cmd);
    return;
  }
  // With an index buffer bound, the last argument is a byte offset, not a pointer: firstIndex 6
  // becomes 6 * 4 = 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
}

void GlRenderDevice::endPass() {
  auto& d = *impl_;
  if (d.passValid && d.pass.depthOnly) {
    // Offset and colour mask are global GL state; left in place, they would shift the next pass's
    // depth and suppress its colour.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  d.passValid = false;
}

void GlRenderDevice::blit(RenderTargetHandle source, RenderTargetHandle destination, PixelRect rect) {
  auto& d = *impl_;
  auto src = d.targets.find(source.id);
  if (src == d.targets.end() || !src->second.fbo) return;
  GLuint dst = 0;
  if (!destination.isScreen()) {
    auto it = d.targets.find(destination.id);
    if (it == d.targets.end() || !it->second.fbo) return;
    dst = it->second.fbo;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, src->second.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst);
  // A blit obeys the scissor, so the rectangle left by the last draw would cut the copy. The whole
  // source is stretched over rect, with linear filtering where the sizes differ.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, src->second.width, src->second.height, rect.x, rect.y, rect.x + rect.width,
                    rect.y + rect.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
}

void GlRenderDevice::endFrame() {
  auto& d = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  // glGetError hands out one flag per call, so the loop drains them all. Each code is logged the
  // first time it is seen, which keeps a recurring error from flooding the log.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    if (d.reportedErrors.insert(e).second)
      log::error("OpenGL error 0x", std::hex, e, std::dec, " during a frame");
}

bool GlRenderDevice::readPixels(RenderTargetHandle target, PixelRect rect, TextureData& out) {
  auto& d = *impl_;
  GLuint fbo = 0;
  int w = d.screenW, h = d.screenH;
  if (!target.isScreen()) {
    auto it = d.targets.find(target.id);
    if (it == d.targets.end() || !it->second.fbo) return false;
    fbo = it->second.fbo;
    w = it->second.width;
    h = it->second.height;
  }
  // Clamps the corners, not the size, so the result can be smaller than asked for: on a width of
  // 100, x 90 with width 20 gives 90 to 100, 10 pixels. A rectangle wholly outside returns false
  // and leaves out untouched.
  int x0 = std::clamp(rect.x, 0, w), y0 = std::clamp(rect.y, 0, h);
  int x1 = std::clamp(rect.x + rect.width, 0, w), y1 = std::clamp(rect.y + rect.height, 0, h);
  if (x1 <= x0 || y1 <= y0) return false;
  out = TextureData(x1 - x0, y1 - y0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  if (fbo == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

}  // namespace eng
