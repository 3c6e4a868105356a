/*
 * Tracks what is bound in GL and skips calls that would change nothing, and on top of that builds
 * shader programs, sends the environment uniforms and draws the sky and instanced meshes. The
 * setters compare a request with the cached value and call GL only when they differ. Code that
 * changes the same GL state directly must therefore update the cache or call forgetBindings, or a
 * later setter will skip a call it needed.
 */
#include "engine/render/gl_device_state.h"

#include "engine/render/gl_api.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace eng {

// Gives the cached fields values that no real request equals, so the next call of each setter
// reaches GL again.
void GlRenderDevice::Impl::forgetBindings() {
  program = vao = kGlUnknown;
  blend = depthTest = depthWrite = cull = -1;
  for (auto& u : units) u = kGlUnknown;
  shadowUnit = kGlUnknown;
}

// Writes to the program in use, so p must be current before the call. A location of -1 means the
// program lacks that uniform, and the work for it is skipped.
void GlRenderDevice::Impl::setEnvironment(const gl::Program& p) {
  const RenderEnvironment& env = pass.environment;
  auto color = [](int loc, Color c) {
    if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
  };
  // The shader gets the unit vector towards the light, the reverse of the way it shines: (0, -2,
  // 0) becomes (0, 1, 0). The direction must not be zero, as it is normalised.
  const glm::vec3 toLight = -glm::normalize(env.lightDirection);
  if (p.lightDir >= 0) glUniform3fv(p.lightDir, 1, glm::value_ptr(toLight));
  if (p.lightColor >= 0)
    glUniform4f(p.lightColor, env.lightColor.r, env.lightColor.g, env.lightColor.b, env.lightIntensity);
  color(p.ambient, env.ambient);
  color(p.fogColor, env.fogColor);
  if (p.fog >= 0) glUniform3f(p.fog, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
  color(p.skyTop, pass.sky.top);
  color(p.skyHorizon, pass.sky.horizon);
  color(p.skyGround, pass.sky.ground);
  if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  if (p.wind >= 0) glUniform4f(p.wind, env.wind.x, env.wind.y, env.wind.z, 0.0f);
  if (p.time >= 0) glUniform1f(p.time, env.time);
  if (p.clouds >= 0) glUniform1f(p.clouds, env.cloudCover);
  if (p.pointCount >= 0) {
    // Keeps the loop inside the fixed arrays below, whatever count the environment carries.
    const int n = std::clamp(env.pointLightCount, 0, kMaxPointLights);
    glUniform1i(p.pointCount, n);
    if (n > 0) {
      // Position and range; colour times intensity, in display values (the shader decodes them).
      glm::vec4 pos[kMaxPointLights], col[kMaxPointLights];
      for (int i = 0; i < n; ++i) {
        const PointLightData& l = env.pointLights[static_cast<size_t>(i)];
        pos[i] = glm::vec4(l.position, l.range);
        col[i] = glm::vec4(l.color.r, l.color.g, l.color.b, l.intensity);
      }
      if (p.pointPos >= 0) glUniform4fv(p.pointPos, n, glm::value_ptr(pos[0]));
      if (p.pointColor >= 0) glUniform4fv(p.pointColor, n, glm::value_ptr(col[0]));
    }
  }
  const ShadowSetup& sh = pass.shadow;
  const unsigned map = sh.map ? textureId(sh.map) : 0;
  // textureId answers with white for an unknown handle, so a shadow map that no longer exists
  // counts as no cascades.
  const int count = map && map != white ? sh.cascades : 0;
  // Sent even when the count is 0; otherwise the program would keep the count from an earlier pass
  // that had shadows.
  if (p.shadowInfo >= 0) glUniform4f(p.shadowInfo, static_cast<float>(count), sh.texelPerMetre, sh.texel.x, sh.texel.y);
  if (count == 0) return;
  // Three matrices are read from consecutive memory however many cascades are in use.
  if (p.shadowMatrix >= 0) glUniformMatrix4fv(p.shadowMatrix, 3, GL_FALSE, glm::value_ptr(sh.matrices[0]));
  if (p.shadowSplits >= 0) glUniform4fv(p.shadowSplits, 1, glm::value_ptr(sh.splits));
  // The shadow map has a unit of its own, cached apart from the material textures in units.
  if (shadowUnit != map) {
    shadowUnit = map;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + gl::kShadowUnit));
    glBindTexture(GL_TEXTURE_2D, map);
  }
}

// Opaque only switches blending off; the other modes set their factors again when they return. In
// Alpha mode coverage builds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. The remaining
// mode adds the source colour scaled by its alpha and leaves the target's alpha as it was.
void GlRenderDevice::Impl::setBlend(BlendMode mode) {
  int m = static_cast<int>(mode);
  if (blend == m) return;
  blend = m;
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Alpha accumulates as "over" so render textures keep a usable coverage channel.
  if (mode == BlendMode::Alpha)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

// The two flags are cached separately. GL writes no depth while the depth test is disabled, so
// write has an effect only together with test.
void GlRenderDevice::Impl::setDepth(bool test, bool write) {
  if (depthTest != static_cast<int>(test)) {
    depthTest = test;
    test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  }
  if (depthWrite != static_cast<int>(write)) {
    depthWrite = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
  }
}

void GlRenderDevice::Impl::setCull(bool on) {
  if (cull == static_cast<int>(on)) return;
  cull = on;
  on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
}

void GlRenderDevice::Impl::useProgram(unsigned id) {
  if (program != id) glUseProgram(program = id);
}

void GlRenderDevice::Impl::bindTexture(int unit, unsigned id) {
  // A hit returns before glActiveTexture, so callers cannot rely on this unit being the active one
  // afterwards.
  if (units[unit] == id) return;
  units[unit] = id;
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id);
}

void GlRenderDevice::Impl::bindVao(unsigned id) {
  if (vao != id) glBindVertexArray(vao = id);
}

// An unknown handle gives the 1x1 white texture, so a draw without its texture samples 1 in each
// channel.
unsigned GlRenderDevice::Impl::textureId(TextureHandle h) const {
  auto it = textures.find(h.id);
  return it == textures.end() ? white : it->second.id;
}

// Needs shaders to be set. The bindings are forgotten because GL may hand a deleted program's id
// to a new one, and a stale cached id would then skip glUseProgram. The recorded version tells
// which state of the library these slots belong to.
void GlRenderDevice::Impl::resetPrograms() {
  for (auto& p : programs) gl::destroyProgram(p);
  programs.assign(static_cast<size_t>(shaders->size()), {});
  programState.assign(static_cast<size_t>(shaders->size()), 0);
  shadersVersion = shaders->version();
  forgetBindings();
}

// Builds a program the first time it is asked for. A failure is remembered as -1, so it is neither
// retried nor logged on each draw. The fallback recurses once at most, since a failed Unlit
// returns nulls before the last line. The program pointer holds until resetPrograms refills the
// vector.
std::pair<const gl::Program*, const ShaderDesc*> GlRenderDevice::Impl::programFor(int index) {
  if (!shaders) return {nullptr, nullptr};
  if (index < 0 || index >= shaders->size()) index = ShaderLibrary::kUnlit;
  auto i = static_cast<size_t>(index);
  if (programState[i] == 0) {
    std::string message;
    programs[i] = gl::buildProgram(shaders->at(index), dialect, &message);
    programState[i] = programs[i].id ? 1 : -1;
    if (!programs[i].id)
      log::error("shader '", shaders->at(index).name, "' failed to build: ", message,
                 index == ShaderLibrary::kUnlit ? "" : "; drawing with Unlit instead");
    // buildProgram ends with no program in use, so the cached one is out of date.
    forgetBindings();
  }
  if (programState[i] == 1) return {&programs[i], &shaders->at(index)};
  if (index == ShaderLibrary::kUnlit) return {nullptr, nullptr};
  return programFor(ShaderLibrary::kUnlit);
}

void GlRenderDevice::Impl::drawSky() {
  if (skyClearState == 0) {
    std::string message;
    skyClear = gl::buildProgram(skyClearShader(), dialect, &message);
    skyClearState = skyClear.id ? 1 : -1;
    if (!skyClear.id)
      log::error("sky shader failed to build: ", message, "; clearing with the horizon colour");
    forgetBindings();
  }
  // Without the sky shader the colour buffer is filled with one flat colour, and no program or
  // vertex array is needed.
  if (skyClearState != 1) {
    const Color& c = pass.sky.horizon;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  setBlend(BlendMode::Opaque);
  // The sky neither tests nor writes depth, so it covers the whole target and leaves the depth
  // buffer ready for the scene.
  setDepth(false, false);
  setCull(false);
  useProgram(skyClear.id);
  glm::mat4 inv = glm::inverse(pass.viewProjection);
  glUniformMatrix4fv(skyClear.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(skyClear.cameraPos, 1, glm::value_ptr(pass.cameraPosition));
  setEnvironment(skyClear);
  // The core profile needs a vertex array bound even for a draw that reads no attributes. This one
  // has none enabled.
  bindVao(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace eng

namespace eng {

// Sets the four columns of an identity matrix: column 0 is (1, 0, 0, 0), column 1 is (0, 1, 0, 0).
// These values belong to the context, not to a vertex array, so they serve the meshes that leave
// the attribute's arrays disabled.
void GlRenderDevice::Impl::resetInstanceAttribute() {
  for (int c = 0; c < 4; ++c)
    glVertexAttrib4f(static_cast<GLuint>(kInstanceAttribute + c), c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f,
                     c == 2 ? 1.0f : 0.0f, c == 3 ? 1.0f : 0.0f);
}

// Expects the mesh's vertex array and the program to be bound already. It enables the matrix
// arrays in that vertex array and disables them after the draw, so a later plain draw of the same
// mesh reads the identity again.
void GlRenderDevice::Impl::drawInstanced(const DrawCommand& cmd) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // Orphaned each time: the driver need not wait for the last draw that read it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(glm::mat4) * cmd.instanceCount), cmd.instances,
               GL_STREAM_DRAW);
  // A matrix attribute takes four locations, one per column. Within the 64-byte stride the columns
  // start at bytes 0, 16, 32 and 48.
  for (int c = 0; c < 4; ++c) {
    const auto loc = static_cast<GLuint>(kInstanceAttribute + c);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<void*>(sizeof(glm::vec4) * static_cast<size_t>(c)));
    // Moves on to the next matrix once per copy rather than once per vertex.
    glVertexAttribDivisor(loc, 1);
  }
  // GL wants the start as a byte offset, so a firstIndex of 6 becomes 24.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)),
                          static_cast<GLsizei>(cmd.instanceCount));
  for (int c = 0; c < 4; ++c) glDisableVertexAttribArray(static_cast<GLuint>(kInstanceAttribute + c));
  // A generic attribute's constant value is undefined after a draw that read it from an array.
  resetInstanceAttribute();
}

}  // namespace eng
