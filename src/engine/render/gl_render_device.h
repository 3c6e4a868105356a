#pragma once
// The OpenGL 3.3 core backend (loaded through libepoxy; no GL header leaks out of here).
// Create it after the window has made its context current, destroy it before the window
// closes; it draws into whatever context is current on the main thread.
//
// Shader bodies from the ShaderLibrary get the header of the chosen dialect. A shader that
// fails to compile or link logs its name and the driver's message once and is drawn with
// the unlit shader from then on.
#include <memory>
#include <string>

#include "engine/render/render_device.h"
#include "engine/render/shader_library.h"

namespace eng {

// The shader dialect of the context the window opens: GLSL 3.30 core on the desktop, GLSL ES 3.00
// in a browser (WebGL 2).
#ifdef __EMSCRIPTEN__
inline constexpr GlslDialect kContextDialect = GlslDialect::Es300;
#else
inline constexpr GlslDialect kContextDialect = GlslDialect::Desktop330;
#endif

class GlRenderDevice : public RenderDevice {
 public:
  // Null with one error line when no usable GL 3.3 context is current.
  static std::unique_ptr<GlRenderDevice> create(GlslDialect dialect = GlslDialect::Desktop330);
  ~GlRenderDevice() override;

  const char* name() const override { return "opengl"; }
  bool drawsPixels() const override { return true; }
  // "3.3 (Core Profile) Mesa ..." and the renderer string, for the start-up log line.
  std::string description() const;

  MeshHandle createMesh(const MeshData& mesh) override;
  void updateMesh(MeshHandle handle, const MeshData& mesh) override;
  void destroyMesh(MeshHandle handle) override;
  TextureHandle createTexture(const TextureData& pixels, TextureFilter filter, TextureWrap wrap) override;
  void updateTexture(TextureHandle handle, const TextureData& pixels, TextureFilter filter,
                     TextureWrap wrap) override;
  void destroyTexture(TextureHandle handle) override;
  RenderTargetHandle createRenderTarget(int width, int height, int depthBits) override;
  TextureHandle renderTargetTexture(RenderTargetHandle target) override;
  RenderTargetHandle createShadowTarget(int width, int height) override;
  void destroyRenderTarget(RenderTargetHandle target) override;

  void beginFrame(const ShaderLibrary& shaders, int screenWidth, int screenHeight) override;
  void beginPass(const PassSetup& pass) override;
  void draw(const DrawCommand& command) override;
  void endPass() override;
  void blit(RenderTargetHandle source, RenderTargetHandle destination, PixelRect rect) override;
  void endFrame() override;
  bool readPixels(RenderTargetHandle target, PixelRect rect, TextureData& out) override;

  // Compiles and links a shader in a dialect without keeping it; the driver's message goes
  // to *message on failure. Lets tests prove the built-ins also build as GLSL ES.
  bool compiles(const ShaderDesc& shader, GlslDialect dialect, std::string* message);

 private:
  struct Impl;
  explicit GlRenderDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
