// GLSL of the world: the lit family (lit, double-sided, transparent, foliage), the sky clear,
// and the shadow caster. Light is added in linear light and the result tone-mapped and encoded
// once per pixel: material, vertex and sky colours are display (sRGB) values and are decoded
// first, so a colour picked from the palette shows as that colour where it is lit plainly.
// Fog takes the sky's own colour in the direction of the pixel, so far things melt into the
// horizon behind them. Valid as GLSL 3.30 core and GLSL ES 3.00.
#include "engine/render/world_shaders.h"

#include "engine/render/render_frame.h"

namespace eng {
namespace {

// The array size is plain text inside the GLSL, so only this check ties it to the C++ constant.
// Changing kMaxGpuJoints also means changing u_joints[32] in both kLitVertexHead and
// kCasterVertex.
static_assert(kMaxGpuJoints == 32, "the skinning shaders hold u_joints[32]");
// For the same reason u_pointPos[4], u_pointColor[4] and the loop bound of 4 in kLitFragmentMain
// have to change together with this constant.
static_assert(kMaxPointLights == 4, "the lit shaders hold four point lights");

// Colour encoding, tone curve, the sky's gradient and haze; shared by lit shaders and the sky.
#define FS_COLOUR_AND_SKY                                                                           \
  "uniform vec4 u_skyTop;\n"                                                                        \
  "uniform vec4 u_skyHorizon;\n"                                                                    \
  "uniform vec4 u_skyGround;\n"                                                                     \
  "uniform vec3 u_lightDir;\n"                                                                      \
  "uniform vec4 u_lightColor;\n"                                                                    \
  "vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }\n"                           \
  "vec3 toDisplay(vec3 c) {\n"                                                                      \
  /* Identity up to 0.75, then a soft shoulder to white: palette colours stay true, the sun */      \
  /* and its glints roll off instead of clipping. */                                               \
  "  vec3 over = max(c - vec3(0.75), vec3(0.0));\n"                                                 \
  "  c = min(c, vec3(0.75)) + 0.25 * (vec3(1.0) - exp(-over * 4.0));\n"                             \
  "  return pow(c, vec3(1.0 / 2.2));\n"                                                             \
  "}\n"                                                                                             \
  "vec3 skyLinear(vec3 dir) {\n"                                                                    \
  "  float h = normalize(dir).y;\n"                                                                 \
  "  vec3 top = toLinear(u_skyTop.rgb), hor = toLinear(u_skyHorizon.rgb);\n"                        \
  "  vec3 c = h >= 0.0 ? mix(hor, top, sqrt(h)) : mix(hor, toLinear(u_skyGround.rgb), min(-h * 4.0, 1.0));\n" \
  "  float toSun = max(dot(normalize(dir), u_lightDir), 0.0);\n"                                    \
  "  vec3 sun = toLinear(u_lightColor.rgb);\n"                                                      \
  /* Haze: the air glows around the sun and brightens towards the horizon. */                       \
  "  c += sun * (0.18 * pow(toSun, 6.0) + 0.12 * pow(toSun, 48.0));\n"                              \
  "  c = mix(c, hor * 1.08 + sun * 0.03, exp(-abs(h) * 10.0) * 0.5);\n"                             \
  "  return c;\n"                                                                                   \
  "}\n"

// Declarations for both vertex mains, which litShader() appends after this text; each main uses
// only part of them. The lit main reads the joints and u_mvp, the foliage main reads u_viewProj,
// u_wind, u_time and _Sway. The v_ outputs must keep the names and types of the inputs in
// kLitFragmentHead, or the program will not link. VS_SKIN uses a_joints, a_weights, u_joints and
// u_skinned, so it can only follow this head.
constexpr const char* kLitVertexHead = ENG_GLSL_MESH_STREAMS ENG_GLSL_INSTANCE_STREAM R"(
uniform mat4 u_mvp;
uniform mat4 u_world;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_wind;
uniform float u_time;
uniform float _Sway;
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_joints[32];
uniform int u_skinned;
out vec3 v_normal;
out vec3 v_worldPos;
out vec4 v_color;
out vec2 v_uv;
)";

// A skinned vertex is the weighted sum of its joints' matrices (mesh space) applied to it.
#define VS_SKIN                                                                                     \
  "mat4 skinMatrix() {\n"                                                                           \
  "  if (u_skinned == 0) return mat4(1.0);\n"                                                       \
  "  return u_joints[int(a_joints.x)] * a_weights.x + u_joints[int(a_joints.y)] * a_weights.y +\n"  \
  "         u_joints[int(a_joints.z)] * a_weights.z + u_joints[int(a_joints.w)] * a_weights.w;\n"   \
  "}\n"

// A vertex goes through skin, then instance, then world, and the normal takes the same route
// through the 3x3 parts. With u_skinned at 0 the skin matrix is the identity and the joint streams
// are ignored. The weighted sum is not divided by its total, so weights must add up to 1. At a
// total of 0.5, local.w is 0.5 too: gl_Position survives the perspective divide, but v_worldPos,
// taken without a divide, lands halfway to the world origin and upsets shadows, fog and point
// lights.
constexpr const char* kLitVertexMain = VS_SKIN R"(
void main() {
  mat4 skin = skinMatrix();
  vec4 local = a_instance * (skin * vec4(a_position, 1.0));
  v_normal = u_normalMatrix * (mat3(a_instance) * (mat3(skin) * a_normal));
  v_worldPos = (u_world * local).xyz;
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_mvp * local;
}
)";

// Foliage leans downwind and flutters; the vertex colour's alpha says how free a vertex is
// (0 at a trunk's foot, 1 at the tips), the material's _Sway how far it goes.
constexpr const char* kFoliageVertexMain = R"(
void main() {
  v_normal = u_normalMatrix * (mat3(a_instance) * a_normal);
  vec3 world = (u_world * (a_instance * vec4(a_position, 1.0))).xyz;
  float phase = dot(world.xz, vec2(0.37, 0.29));
  float gust = 0.65 + 0.35 * sin(u_time * 1.3 + phase * 0.5);
  float flutter = sin(u_time * 4.1 + phase * 3.0) * 0.25;
  vec3 push = u_wind.xyz * 0.02 * _Sway * a_color.a * (gust + flutter);
  world += vec3(push.x, -0.15 * length(push), push.z);
  v_worldPos = world;
  v_color = vec4(a_color.rgb, 1.0);
  v_uv = a_uv;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

constexpr const char* kLitFragmentHead = R"(
in vec3 v_normal;
in vec3 v_worldPos;
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Cutoff;
uniform float _Metallic;
uniform float _Roughness;
uniform vec4 u_ambient;
uniform vec4 u_fogColor;
uniform vec3 u_fog;
uniform vec3 u_cameraPos;
uniform highp sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix[3];
uniform vec4 u_shadowSplits;
uniform vec4 u_shadowInfo;
uniform vec4 u_pointPos[4];
uniform vec4 u_pointColor[4];
uniform int u_pointCount;
out vec4 fragColor;
)";

// The pixel's distance picks the cascade. With splits 10, 30, 80 and a count of 2, a pixel at 12
// uses cascade 1, one at 50 would need cascade 2 and so counts as lit, and shadows fade out
// between 25.5 and 30. Four samples around the point soften the edge. Faces turned from the sun
// skip the lookup, since their sun term is multiplied by ndl, which is 0. Fog with start 20 and
// end 120 covers 1 - exp(-3), about 95%, at distance 120. Lighting stays linear until toDisplay(),
// the last step.
constexpr const char* kLitFragmentMain = R"(
float shadowAt(vec3 p, vec3 n, float ndl) {
  int count = int(u_shadowInfo.x + 0.5);
  if (count == 0) return 1.0;
  float d = length(p - u_cameraPos);
  int i = d < u_shadowSplits.x ? 0 : d < u_shadowSplits.y ? 1 : 2;
  if (i >= count) return 1.0;
  // Pushed out along the normal by about a texel of its cascade, so lit faces do not shadow
  // themselves, and more so where the light grazes them.
  float texel = (i == 0 ? u_shadowSplits.x : i == 1 ? u_shadowSplits.y : u_shadowSplits.z) * u_shadowInfo.y;
  vec3 q = p + n * texel * (1.5 + 2.0 * (1.0 - ndl));
  vec4 s = u_shadowMatrix[i] * vec4(q, 1.0);
  vec3 c = s.xyz / s.w;
  if (c.z >= 1.0) return 1.0;
  vec2 o = vec2(u_shadowInfo.z, u_shadowInfo.w);
  float lit = texture(u_shadowMap, vec3(c.xy + vec2(-o.x, -o.y) * 0.75, c.z));
  lit += texture(u_shadowMap, vec3(c.xy + vec2(o.x, -o.y) * 0.75, c.z));
  lit += texture(u_shadowMap, vec3(c.xy + vec2(-o.x, o.y) * 0.75, c.z));
  lit += texture(u_shadowMap, vec3(c.xy + vec2(o.x, o.y) * 0.75, c.z));
  lit *= 0.25;
  // The last cascade fades out towards the shadows' reach instead of stopping at a line.
  float reach = count == 1 ? u_shadowSplits.x : count == 2 ? u_shadowSplits.y : u_shadowSplits.z;
  return mix(lit, 1.0, smoothstep(reach * 0.85, reach, d));
}

void main() {
  vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;
  if (albedo.a < _Cutoff) discard;
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 base = toLinear(albedo.rgb);
  vec3 view = normalize(u_cameraPos - v_worldPos);
  float ndl = max(dot(n, u_lightDir), 0.0);
  float shade = ndl > 0.0 ? shadowAt(v_worldPos, n, ndl) : 1.0;
  vec3 sun = toLinear(u_lightColor.rgb) * max(u_lightColor.a, 0.0);
  // Ambient from the sky above and the ground below, weighted by where the normal looks.
  vec3 amb = toLinear(u_ambient.rgb);
  vec3 skyAmb = mix(amb, amb * toLinear(u_skyTop.rgb) * 2.2, 0.35);
  vec3 groundAmb = amb * 0.6;
  vec3 ambient = mix(groundAmb, skyAmb, n.y * 0.5 + 0.5);
  vec3 h = normalize(u_lightDir + view);
  float rough = clamp(_Roughness, 0.05, 1.0);
  float power = mix(256.0, 4.0, rough);
  float f0 = mix(0.04, 0.6, clamp(_Metallic, 0.0, 1.0));
  float spec = pow(max(dot(n, h), 0.0), power) * f0 * (power + 8.0) / 32.0 * (1.0 - rough * 0.7);
  vec3 diffuseColour = base * (1.0 - clamp(_Metallic, 0.0, 1.0) * 0.7);
  vec3 c = diffuseColour * (ambient + sun * ndl * shade) + sun * spec * ndl * shade;
  // Point lights (a muzzle flash): diffuse only, falling smoothly to nothing at their range.
  for (int i = 0; i < 4; ++i) {
    if (i >= u_pointCount) break;
    vec3 toPoint = u_pointPos[i].xyz - v_worldPos;
    float d = length(toPoint);
    float fall = clamp(1.0 - d / max(u_pointPos[i].w, 0.001), 0.0, 1.0);
    vec3 pointLight = toLinear(u_pointColor[i].rgb) * u_pointColor[i].a * fall * fall;
    c += diffuseColour * pointLight * max(dot(n, toPoint / max(d, 0.0001)), 0.0);
  }
  c += toLinear(_EmissionColor.rgb);
  if (u_fog.z > 0.5) {
    float d = length(v_worldPos - u_cameraPos);
    float f = 1.0 - exp(-max(d - u_fog.x, 0.0) * 3.0 / max(u_fog.y - u_fog.x, 0.001));
    vec3 fogTint = mix(skyLinear(-view), toLinear(u_fogColor.rgb), 0.25);
    c = mix(c, fogTint, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(toDisplay(c), albedo.a);
}
)";

// One triangle that covers the screen; no vertex buffer needed.
constexpr const char* kSkyClearVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  v_ndc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Each pixel is unprojected at the far plane, and subtracting the camera position gives its view
// direction. skyLinear() is the function the lit shaders use for fog, so both agree at the
// horizon; the sun disc and clouds are added only here. The disc's limits are cosines: full within
// about 0.68 degrees of the sun, gone beyond about 1 degree. The 0.08 added to dir.y keeps the
// cloud coordinates finite near the horizon. With u_clouds at 0.4, cloud starts where the noise
// passes 0.55 and is full at 0.9; the four octaves sum to at most 0.9375.
constexpr const char* kSkyClearFragment =
    "in vec2 v_ndc;\nuniform mat4 u_invViewProj;\nuniform vec3 u_cameraPos;\nuniform vec4 u_wind;\n"
    "uniform float u_time;\nuniform float u_clouds;\nout vec4 fragColor;\n" FS_COLOUR_AND_SKY R"(
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float clouds(vec2 p) {
  float v = 0.0, a = 0.5;
  for (int k = 0; k < 4; ++k) { v += a * noise(p); p = p * 2.03 + vec2(1.7, 9.2); a *= 0.5; }
  return v;
}
void main() {
  vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_cameraPos);
  vec3 c = skyLinear(dir);
  vec3 sun = toLinear(u_lightColor.rgb) * max(u_lightColor.a, 0.0);
  float toSun = dot(dir, u_lightDir);
  c += sun * 6.0 * smoothstep(0.99985, 0.99993, toSun);
  if (dir.y > 0.0 && u_clouds > 0.0) {
    // A cloud layer seen from below: flatter towards the horizon, drifting with the wind.
    vec2 p = dir.xz / (dir.y + 0.08) * 0.9 + u_wind.xz * u_time * 0.002;
    float n = clouds(p);
    float cover = smoothstep(1.0 - u_clouds - 0.05, 1.0 - u_clouds + 0.3, n);
    vec3 lit = toLinear(u_skyHorizon.rgb) * 1.15 + sun * (0.12 + 0.35 * pow(max(toSun, 0.0), 4.0));
    vec3 shadowSide = toLinear(u_skyHorizon.rgb) * 0.75;
    vec3 cloud = mix(lit, shadowSide, smoothstep(0.5, 1.0, n) * 0.6);
    c = mix(c, cloud, cover * smoothstep(0.0, 0.12, dir.y) * 0.9);
  }
  fragColor = vec4(toDisplay(c), 1.0);
}
)";

// Depth only: the light's view of what casts shadows. Cut-out leaves cut their shadows too.
constexpr const char* kCasterVertex = ENG_GLSL_MESH_STREAMS ENG_GLSL_INSTANCE_STREAM R"(
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_mvp;
uniform mat4 u_joints[32];
uniform int u_skinned;
out vec2 v_uv;
)" VS_SKIN R"(
void main() {
  v_uv = a_uv;
  gl_Position = u_mvp * (a_instance * (skinMatrix() * vec4(a_position, 1.0)));
}
)";

// The cutoff is tested first, so casters with _Cutoff at 0 need no texture read. With a cutoff of
// 0.5, a texel of alpha 0.3 is discarded and leaves no depth, which lets light through. The colour
// written is a constant and carries no information.
constexpr const char* kCasterFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Cutoff;
out vec4 fragColor;
void main() {
  if (_Cutoff > 0.0 && texture(_MainTex, v_uv).a < _Cutoff) discard;
  fragColor = vec4(1.0);
}
)";

// Builds the common description of the lit family; `foliage` only swaps the vertex main. The
// result is returned by value, so a caller can change its blending, culling or queue without
// touching the other variants. Fields not set here keep ShaderDesc's own defaults.
ShaderDesc litShader(std::string_view name, bool foliage) {
  ShaderDesc d;
  d.name = std::string(name);
  d.blend = BlendMode::Opaque;
  d.lit = true;
  // Goes with a_instance, which both vertex mains multiply into the position and normal.
  d.instanced = true;
  // Neutral defaults: white leaves texture times vertex colour as it is, and black emission adds
  // nothing.
  d.colorProperties = {{"_Color", Color::white()}, {"_EmissionColor", Color::black()}};
  // A cutoff of 0 discards nothing, as alpha is not below 0. Roughness 0.85 gives a highlight
  // exponent of 256 * 0.15 + 4 * 0.85 = 41.8, a broad and weak shine. _Sway is read by the foliage
  // main only.
  d.floatProperties = {{"_Cutoff", 0.0f}, {"_Metallic", 0.0f}, {"_Roughness", 0.85f}, {"_Sway", 0.0f}};
  d.textureProperties = {"_MainTex"};
  // The head comes first because GLSL needs the streams and uniforms declared before the main uses
  // them.
  d.vertexSource = std::string(kLitVertexHead) + (foliage ? kFoliageVertexMain : kLitVertexMain);
  // The colour and sky block sits in the middle: kLitFragmentMain calls its toLinear(),
  // toDisplay() and skyLinear() and reads u_lightDir and u_lightColor, which the head does not
  // declare.
  d.fragmentSource = std::string(kLitFragmentHead) + FS_COLOUR_AND_SKY + kLitFragmentMain;
  return d;
}

}  // namespace

// Adds to the end of `all` and leaves existing entries alone. Each variant starts from a fresh
// litShader() result, so a setting changed for one does not carry over to the next.
void appendWorldShaders(std::vector<ShaderDesc>& all) {
  all.push_back(litShader(kLitShader, false));
  ShaderDesc doubleSided = litShader(kLitDoubleSidedShader, false);
  // Back faces are now drawn; the fragment main flips the normal on them, so each side is lit by
  // the light that falls on it.
  doubleSided.cullBack = false;
  all.push_back(std::move(doubleSided));
  ShaderDesc transparent = litShader(kLitTransparentShader, false);
  transparent.blend = BlendMode::Alpha;
  // If a near pane wrote depth, a farther one drawn later would fail the depth test and vanish
  // instead of blending. Blending mixes with colours already drawn, hence also the separate queue
  // below.
  transparent.depthWrite = false;
  transparent.cullBack = false;
  transparent.queue = kTransparentQueue;
  all.push_back(std::move(transparent));
  // The foliage main does not call skinMatrix(), so a skinned mesh drawn with this shader keeps
  // its unposed shape.
  ShaderDesc foliage = litShader(kLitFoliageShader, true);
  foliage.cullBack = false;
  all.push_back(std::move(foliage));

  // Written out by hand because it shares only the streams and skinning with the lit family and
  // needs no light or colour inputs. Its vertex shader applies skin and instance in the same order
  // as the lit one, so a posed figure's shadow follows its pose.
  ShaderDesc caster;
  caster.name = std::string(kShadowCasterShader);
  caster.blend = BlendMode::Opaque;
  // Thin sheets such as leaves cast a shadow whichever side faces the light.
  caster.cullBack = false;
  caster.instanced = true;
  // Solid casters keep 0 and skip the alpha test; cut-out materials need their own cutoff here to
  // get matching holes in the shadow.
  caster.floatProperties = {{"_Cutoff", 0.0f}};
  caster.textureProperties = {"_MainTex"};
  caster.vertexSource = kCasterVertex;
  caster.fragmentSource = kCasterFragment;
  all.push_back(std::move(caster));
}

// Built on the first call and kept until the program ends, so the reference may be held.
// appendWorldShaders() does not add this one.
const ShaderDesc& skyClearShader() {
  static const ShaderDesc desc = [] {
    ShaderDesc d;
    d.name = "Hidden/SkyClear";
    d.blend = BlendMode::Opaque;
    // With depth neither tested nor written, the triangle paints over every pixel it covers and
    // leaves the depth buffer alone. It therefore has to be drawn before the world, not after.
    d.depthTest = false;
    d.depthWrite = false;
    d.cullBack = false;
    d.lit = true;
    // Expects a draw of three vertices. Their ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), a
    // triangle that contains the whole -1 to 1 square.
    d.vertexSource = kSkyClearVertex;
    d.fragmentSource = kSkyClearFragment;
    return d;
  }();
  return desc;
}

#undef FS_COLOUR_AND_SKY
#undef VS_SKIN

}  // namespace eng
