#pragma once
// The shaders a material can name: render state, properties with defaults, and GLSL
// bodies. The renderer owns one library; the GL device compiles from it. Bodies carry no
// #version line: the device puts "#version 330 core" or "#version 300 es" plus precision
// in front (shaderHeader), so the same text serves desktop and phone GL.
//
// Vertex inputs: a_position (location 0), a_normal (1), a_color (2), a_uv (3).
// Uniforms every shader may read: u_mvp, u_world, u_normalMatrix (mat3), u_cameraPos;
// lit shaders also u_lightDir (towards the light), u_lightColor (rgb, a = intensity),
// u_ambient, u_fogColor, u_fog (start, end, on), u_skyTop/u_skyHorizon/u_skyGround (the pass's
// sky), u_viewProj, u_wind (xyz m/s), u_time, and the shadow maps (u_shadowMap,
// u_shadowMatrix[3], u_shadowSplits, u_shadowInfo: count, texel per metre, texel offset).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/material.h"

namespace eng {

enum class BlendMode { Opaque, Alpha, Additive };
enum class GlslDialect { Desktop330, Es300 };

struct ShaderDesc {
  std::string name;
  BlendMode blend = BlendMode::Alpha;
  bool depthWrite = true;
  bool depthTest = true;
  bool cullBack = true;
  int queue = kGeometryQueue;
  bool lit = false;
  // Reads the per-copy matrix (attribute kInstanceAttribute): instanced draws place each copy.
  bool instanced = false;
  // Uniforms the device sets from the material on every draw, or to the default given here.
  std::vector<std::pair<std::string, Color>> colorProperties;
  std::vector<std::pair<std::string, float>> floatProperties;
  // Samplers, bound to units in this order; a material without the texture samples white.
  std::vector<std::string> textureProperties;
  std::string vertexSource;
  std::string fragmentSource;
};

// The first of four vertex attribute locations holding a copy's matrix (columns) in instanced draws;
// outside them it reads as the identity.
inline constexpr int kInstanceAttribute = 12;

// The built-in shaders, by name.
inline constexpr std::string_view kUnlitShader = "Unlit";
inline constexpr std::string_view kLitShader = "Lit";
// Lit without back-face culling (leaves, cards) and lit with alpha blending (glass, model
// materials that blend).
inline constexpr std::string_view kLitDoubleSidedShader = "Lit/DoubleSided";
inline constexpr std::string_view kLitTransparentShader = "Lit/Transparent";
// Lit, double-sided, bending with the wind (grass, leaves, flags): _Sway scales how far.
inline constexpr std::string_view kLitFoliageShader = "Lit/Foliage";
// Depth from the light's side; the renderer draws shadow casters with it (not for materials).
inline constexpr std::string_view kShadowCasterShader = "Hidden/ShadowCaster";
inline constexpr std::string_view kSkyShader = "Sky";
inline constexpr std::string_view kUiShader = "UI/Default";
inline constexpr std::string_view kUiGrayscaleShader = "UI/Grayscale";
inline constexpr std::string_view kParticleAlphaShader = "Particles/Alpha";
inline constexpr std::string_view kParticleAdditiveShader = "Particles/Additive";

class ShaderLibrary {
 public:
  static constexpr int kUnlit = 0;  // index of the fallback shader

  ShaderLibrary();

  // Adds a shader or replaces the one of the same name; returns its index.
  int add(ShaderDesc desc);
  // -1 when unknown.
  int find(std::string_view name) const;
  // Like find, but an unknown name gives the unlit shader and logs one line per name.
  int resolve(std::string_view name) const;
  const ShaderDesc& at(int index) const { return shaders_[static_cast<size_t>(index)]; }
  int size() const { return static_cast<int>(shaders_.size()); }
  // Moves whenever a shader is added or replaced, so devices know to recompile.
  unsigned version() const { return version_; }

 private:
  std::vector<ShaderDesc> shaders_;
  mutable std::vector<std::string> warned_;
  unsigned version_ = 1;
};

// The first lines of a shader for a dialect ("#version ..." and, for ES, precision).
std::string shaderHeader(GlslDialect dialect);
// The fullscreen pass that paints a camera's sky clear (not selectable by materials).
const ShaderDesc& skyClearShader();
std::vector<ShaderDesc> builtinShaders();

}  // namespace eng
