#pragma once
// What one frame draws, filled by the camera, renderer and UI components and handed to
// Renderer::render. Plain values and shared assets: nothing in it outlives the call.
//
// items is the scene's whole list; each camera pass draws the items whose layer is in its
// culling mask. Passes into render textures run first, then passes onto the screen, each
// group in ascending depth; a render texture filled by a pass can be shown by materials
// in any later pass of the frame. The UI overlay is drawn last, over the whole screen.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_math.h"
#include "engine/render/color.h"
#include "engine/render/ui_draw_list.h"

namespace eng {

class MeshData;
class Material;
class RenderTexture;

enum class ClearMode { Color, Sky, DepthOnly, Nothing };

struct SkyColors {
  Color top{0.25f, 0.45f, 0.85f, 1.0f};
  Color horizon{0.75f, 0.85f, 0.95f, 1.0f};
  Color ground{0.35f, 0.33f, 0.30f, 1.0f};
};

struct DrawItem {
  std::shared_ptr<const MeshData> mesh;
  std::shared_ptr<const Material> material;  // null draws magenta
  glm::mat4 world{1.0f};
  int layer = 0;  // 0..31
  // Within one render queue, lower orders draw first (sprites and effects stacking).
  int order = 0;
  // A skinned mesh: its joint matrices (mesh space, kMaxGpuJoints at most), posed by the
  // vertex shader; the bounding sphere grows by boundsPad (world units) for the pose.
  const std::vector<glm::mat4>* joints = nullptr;
  float boundsPad = 0.0f;
};

// Joints a lit shader takes at once; a skin with more is posed on the CPU.
inline constexpr int kMaxGpuJoints = 32;
// Many copies of one model part, each copy culled on its own and every copy of a level that is
// seen drawn by one instanced draw (vegetation, props). A level shows to its maxDistance from the
// pass's viewer (the main camera for shadow maps); a copy beyond the last level is not drawn.
struct InstancePart {
  std::shared_ptr<const MeshData> mesh;
  std::shared_ptr<const Material> material;  // null draws magenta
};
struct InstanceLevel {
  std::vector<InstancePart> parts;
  float maxDistance = 1e30f;
};
struct InstancedItem {
  std::vector<InstanceLevel> levels;  // nearest first
  std::shared_ptr<const std::vector<glm::mat4>> copies;  // world matrices
  glm::vec3 localCentre{0.0f};  // one copy's bounding sphere, in its own space
  float localRadius = 0.0f;
  int layer = 0;
};

struct CameraPass {
  std::string name;     // for log lines
  CameraParams params;  // pixelWidth/Height are replaced by the target's size
  glm::mat4 cameraWorld{1.0f};
  ClearMode clear = ClearMode::Sky;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  SkyColors sky;
  std::shared_ptr<RenderTexture> target;  // null: the screen
  uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = 0.0f;
  // After drawing into its texture, copy it over the whole screen.
  bool blitToScreen = false;
  // The main camera: shadows are fitted to its view.
  bool isMain = false;
};

// A light at a point, falling off to nothing at its range (see PointLight).
struct PointLightData {
  glm::vec3 position{0.0f};
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 5.0f;
};
inline constexpr int kMaxPointLights = 4;

struct RenderEnvironment {
  glm::vec3 lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));  // the way the light travels
  Color lightColor = Color::white();
  float lightIntensity = 1.0f;
  Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
  bool fog = false;
  Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
  float fogStart = 50.0f;  // fog by distance from the camera, world units: clear before the
  float fogEnd = 400.0f;   // start, nearly the sky's colour at the end
  bool shadows = false;    // the light casts shadows (when the quality level draws them)
  float shadowDistance = 150.0f;  // shadows reach this far from the viewer
  float cloudCover = 0.35f;       // 0 clear sky .. 1 overcast
  glm::vec3 wind{0.0f};           // the air's velocity (m/s): vegetation and clouds move with it
  float time = 0.0f;              // seconds, for what sways and drifts
  std::array<PointLightData, kMaxPointLights> pointLights{};  // the first pointLightCount are lit
  int pointLightCount = 0;
};

struct RenderFrame {
  int screenWidth = 0;  // drawable size in pixels; 0 (minimised) skips screen passes and UI
  int screenHeight = 0;
  RenderEnvironment environment;
  std::vector<DrawItem> items;
  std::vector<InstancedItem> instanced;
  std::vector<CameraPass> passes;
  UiDrawList ui;

  // Empties the lists but keeps their storage for the next frame.
  void clear() {
    items.clear();
    instanced.clear();
    passes.clear();
    ui.clear();
  }
};

}  // namespace eng
