#pragma once
// The backend the Renderer drives: GPU resources by handle and a stream of passes and
// draw commands already culled, sorted and resolved. GlRenderDevice draws with OpenGL 3.3
// core; NullRenderDevice keeps sizes and counts and draws nothing (headless runs and
// tests). Only the Renderer calls a device; everything runs on the main thread.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/camera_math.h"
#include "engine/render/render_frame.h"
#include "engine/render/texture.h"

namespace eng {

class MeshData;
class Material;
class ShaderLibrary;

struct MeshHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(MeshHandle, MeshHandle) = default;
};
struct TextureHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(TextureHandle, TextureHandle) = default;
};
// id 0 is the screen (the window's default framebuffer).
struct RenderTargetHandle {
  uint32_t id = 0;
  bool isScreen() const { return id == 0; }
  friend bool operator==(RenderTargetHandle, RenderTargetHandle) = default;
};

inline constexpr int kMaxShaderTextures = 4;

// The sun's shadow maps for a pass: cascades side by side in one depth texture.
struct ShadowSetup {
  TextureHandle map;  // none: no shadows
  int cascades = 0;
  std::array<glm::mat4, 3> matrices{glm::mat4(1.0f), glm::mat4(1.0f), glm::mat4(1.0f)};  // world -> map
  glm::vec4 splits{0.0f};    // the far distance of each cascade from the viewer
  float texelPerMetre = 0.0f;  // a cascade's texel size over its far distance
  glm::vec2 texel{0.0f};       // one texel of the map in texture coordinates
};

struct PassSetup {
  RenderTargetHandle target;
  int targetWidth = 0;
  int targetHeight = 0;
  PixelRect viewport;
  ClearMode clear = ClearMode::Nothing;
  Color clearColor;
  SkyColors sky;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  RenderEnvironment environment;
  bool overlay = false;  // the UI pass: screen pixels, no depth buffer use
  bool depthOnly = false;  // a shadow map: depth written, no colour, offset against acne
  ShadowSetup shadow;      // read by lit shaders
};

struct DrawCommand {
  MeshHandle mesh;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  int shader = 0;                      // index in the ShaderLibrary given to beginFrame
  const Material* material = nullptr;  // null: the shader's defaults
  // Bound in the order of the shader's textureProperties; 0 means the white texture.
  std::array<TextureHandle, kMaxShaderTextures> textures{};
  glm::mat4 world{1.0f};
  glm::mat4 mvp{1.0f};
  const std::vector<glm::mat4>* joints = nullptr;  // skinned in the vertex shader
  // More than 0: that many copies, each placed by its matrix after `world` (instanced shaders).
  const glm::mat4* instances = nullptr;
  uint32_t instanceCount = 0;
  bool scissor = false;
  PixelRect scissorRect;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual const char* name() const = 0;
  // False for a device that draws nothing (pixels cannot be read back).
  virtual bool drawsPixels() const = 0;

  // Meshes arrive validated; empty colour/uv/normal streams are the device's to fill.
  virtual MeshHandle createMesh(const MeshData& mesh) = 0;
  virtual void updateMesh(MeshHandle handle, const MeshData& mesh) = 0;
  virtual void destroyMesh(MeshHandle handle) = 0;

  virtual TextureHandle createTexture(const TextureData& pixels, TextureFilter filter, TextureWrap wrap) = 0;
  virtual void updateTexture(TextureHandle handle, const TextureData& pixels, TextureFilter filter,
                             TextureWrap wrap) = 0;
  virtual void destroyTexture(TextureHandle handle) = 0;

  // Colour texture plus a depth buffer of depthBits (0 for none); cleared to transparent black.
  virtual RenderTargetHandle createRenderTarget(int width, int height, int depthBits) = 0;
  virtual TextureHandle renderTargetTexture(RenderTargetHandle target) = 0;
  // A depth-only target whose texture lit shaders sample with comparison (a shadow map).
  virtual RenderTargetHandle createShadowTarget(int width, int height) { return createRenderTarget(width, height, 24); }
  virtual void destroyRenderTarget(RenderTargetHandle target) = 0;

  virtual void beginFrame(const ShaderLibrary& shaders, int screenWidth, int screenHeight) = 0;
  virtual void beginPass(const PassSetup& pass) = 0;
  virtual void draw(const DrawCommand& command) = 0;
  virtual void endPass() = 0;
  // Copies a render target (stretched, filtered) into a rectangle of another target or the screen.
  virtual void blit(RenderTargetHandle source, RenderTargetHandle destination, PixelRect destinationRect) = 0;
  virtual void endFrame() = 0;

  // Pixels of a target (the screen for id 0), rows bottom-up. False when nothing can be read.
  virtual bool readPixels(RenderTargetHandle target, PixelRect rect, TextureData& out) = 0;
};

}  // namespace eng
