// GLSL bodies of the built-in shaders. They must stay valid both as GLSL 3.30 core and as
// GLSL ES 3.00 (float literals with a point, no implicit int-to-float, one output).
#include "engine/render/shader_library.h"
#include "engine/render/world_shaders.h"

namespace eng {
namespace {

// The outputs must match the `in` names of the unlit and particle fragments that colorShader()
// pairs with it.
constexpr const char* kColorVertex = ENG_GLSL_MESH_STREAMS R"(
uniform mat4 u_mvp;
out vec4 v_color;
out vec2 v_uv;
void main() {
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

constexpr const char* kUnlitFragment = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
)";

// The UI shaders also draw rounded boxes by their distance field (see UiShape): the normal
// stream holds the half size and the packed radius and width, the uvs the local position.
constexpr const char* kUiVertex = ENG_GLSL_MESH_STREAMS R"(
uniform mat4 u_mvp;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_shape;
void main() {
  v_color = a_color;
  v_uv = a_uv;
  v_shape = a_normal;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// Coverage of a rounded box at local point p. v_shape.z packs radius * 4096, plus 2048 for blur,
// plus four times the width: 32776 is radius 8 and width 2, and 34824 is the same with blur. The
// distance d is negative inside. A plain edge fades over one unit, from full at d = -0.5 to none
// at 0.5; a width above zero also cuts out the middle, so width 2 leaves a ring from d = -2 to 0.
// The radius is capped at the smaller half size, so 8 on a 10 by 4 half size becomes 4.
#define FS_UI_SHAPE                                                                   \
  "in vec3 v_shape;\n"                                                                \
  "float uiShapeCover(vec2 p) {\n"                                                    \
  "  float code = v_shape.z;\n"                                                     \
  "  float radius = floor(code / 4096.0);\n"                                        \
  "  float rest = code - radius * 4096.0;\n"                                        \
  "  bool blur = rest >= 2048.0;\n"                                                   \
  "  float width = (blur ? rest - 2048.0 : rest) * 0.25;\n"                           \
  "  vec2 hs = v_shape.xy;\n"                                                       \
  "  radius = min(radius, min(hs.x, hs.y));\n"                                    \
  "  vec2 q = abs(p) - hs + vec2(radius);\n"                                        \
  "  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;\n"             \
  "  if (blur) return 1.0 - smoothstep(-width, width, d);\n"                          \
  "  float cover = clamp(0.5 - d, 0.0, 1.0);\n"                                       \
  "  if (width > 0.0) cover *= clamp(d + width + 0.5, 0.0, 1.0);\n"                   \
  "  return cover;\n"                                                                 \
  "}\n"

// A positive half width selects the distance field, so textured quads must carry zero there. In
// that branch the uvs are a position and the texture is not read. All corners of a box need the
// same shape values, because the packed number is decoded after interpolation.
constexpr const char* kUiFragment = "in vec4 v_color;\nin vec2 v_uv;\nuniform sampler2D _MainTex;\n"
                                    "uniform vec4 _Color;\nout vec4 fragColor;\n" FS_UI_SHAPE R"(
void main() {
  if (v_shape.x > 0.0) {
    fragColor = v_color * _Color;
    fragColor.a *= uiShapeCover(v_uv);
  } else {
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
  }
}
)";

// Same two branches as kUiFragment, with the grey taken after tinting. The weights add up to 1, so
// white stays white, while pure red becomes 0.299; alpha passes through unchanged.
constexpr const char* kUiGrayscaleFragment = "in vec4 v_color;\nin vec2 v_uv;\nuniform sampler2D _MainTex;\n"
                                             "uniform vec4 _Color;\nout vec4 fragColor;\n" FS_UI_SHAPE R"(
void main() {
  vec4 c;
  if (v_shape.x > 0.0) {
    c = v_color * _Color;
    c.a *= uiShapeCover(v_uv);
  } else {
    c = texture(_MainTex, v_uv) * v_color * _Color;
  }
  float gray = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(gray, gray, gray, c.a);
}
)";

#undef FS_UI_SHAPE

// The tint uniform has to keep the name that particleShader() passes as its colour property.
constexpr const char* kParticleFragment = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, v_uv) * v_color * _TintColor;
}
)";

// The sky material (a dome mesh): colour by the height of the view direction.
#define FS_SKY_GRADIENT                                          \
  "uniform vec4 _SkyTop;\n"                                      \
  "uniform vec4 _SkyHorizon;\n"                                  \
  "uniform vec4 _SkyGround;\n"                                   \
  "vec4 skyGradient(vec3 dir) {\n"                               \
  "  float h = normalize(dir).y;\n"                              \
  "  if (h >= 0.0) return mix(_SkyHorizon, _SkyTop, sqrt(h));\n" \
  "  return mix(_SkyHorizon, _SkyGround, min(-h * 4.0, 1.0));\n" \
  "}\n"

// Leaves the direction unnormalized, since it interpolates correctly across a triangle only in
// that form; the fragment stage normalizes it.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_mvp;
uniform mat4 u_world;
uniform vec3 u_cameraPos;
out vec3 v_dir;
void main() {
  v_dir = (u_world * vec4(a_position, 1.0)).xyz - u_cameraPos;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// Both halves of the gradient start from the horizon colour, so there is no seam at height 0.
// Upwards the square root makes the change quick at first: height 0.25 is already halfway to the
// top colour. Downwards the ground colour is reached at -0.25.
constexpr const char* kSkyFragment = "in vec3 v_dir;\nout vec4 fragColor;\n" FS_SKY_GRADIENT
                                     "void main() { fragColor = skyGradient(v_dir); }\n";

#undef FS_SKY_GRADIENT

// Common base for the textured, tinted shaders. `colorProperty` must be the name of the tint
// uniform in `fragment`; its white default leaves the colours as they are.
ShaderDesc colorShader(std::string_view name, const char* fragment, const char* colorProperty) {
  ShaderDesc d;
  d.name = std::string(name);
  d.colorProperties = {{colorProperty, Color::white()}};
  d.textureProperties = {"_MainTex"};
  d.vertexSource = kColorVertex;
  d.fragmentSource = fragment;
  return d;
}

// Replaces the vertex stage because the UI fragments read v_shape, which kColorVertex does not
// write. With depth off, later draws cover earlier ones.
ShaderDesc uiShader(std::string_view name, const char* fragment) {
  ShaderDesc d = colorShader(name, fragment, "_Color");
  d.vertexSource = kUiVertex;
  d.depthTest = false;
  d.depthWrite = false;
  d.cullBack = false;
  d.queue = kOverlayQueue;
  return d;
}

// Particles are still depth tested unless the defaults say otherwise, but write no depth, so
// overlapping ones blend instead of cutting each other out.
ShaderDesc particleShader(std::string_view name, BlendMode blend) {
  ShaderDesc d = colorShader(name, kParticleFragment, "_TintColor");
  d.blend = blend;
  d.depthWrite = false;
  d.cullBack = false;
  d.queue = kTransparentQueue;
  return d;
}

const Color kSkyTop{0.25f, 0.45f, 0.85f, 1.0f};
const Color kSkyHorizon{0.75f, 0.85f, 0.95f, 1.0f};
const Color kSkyGround{0.35f, 0.33f, 0.30f, 1.0f};

}  // namespace

std::vector<ShaderDesc> builtinShaders() {
  std::vector<ShaderDesc> all;
  all.push_back(colorShader(kUnlitShader, kUnlitFragment, "_Color"));  // index 0: the fallback

  appendWorldShaders(all);

  // Built by hand because it has three colours and no texture. Culling is off as the dome is seen
  // from inside, and without depth writes it cannot hide what is drawn after it.
  ShaderDesc sky;
  sky.name = std::string(kSkyShader);
  sky.blend = BlendMode::Opaque;
  sky.depthWrite = false;
  sky.cullBack = false;
  sky.queue = kBackgroundQueue;
  sky.colorProperties = {{"_SkyTop", kSkyTop}, {"_SkyHorizon", kSkyHorizon}, {"_SkyGround", kSkyGround}};
  sky.vertexSource = kSkyVertex;
  sky.fragmentSource = kSkyFragment;
  all.push_back(std::move(sky));

  all.push_back(uiShader(kUiShader, kUiFragment));
  all.push_back(uiShader(kUiGrayscaleShader, kUiGrayscaleFragment));
  all.push_back(particleShader(kParticleAlphaShader, BlendMode::Alpha));
  all.push_back(particleShader(kParticleAdditiveShader, BlendMode::Additive));
  return all;
}

}  // namespace eng
