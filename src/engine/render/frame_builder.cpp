/*
 * Collects the scene's cameras, lights and renderers into one RenderFrame, starting from a cleared
 * frame. The environment comes first, then the passes, the draw items and last the UI. The viewer
 * is worked out once per build and shared by the point lights and the renderers.
 */
#include "engine/render/frame_builder.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_instances.h"
#include "engine/render/point_light.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_component.h"
#include "engine/ui/ui_runtime.h"

namespace eng {

// Prefers the main camera, then the first one listed. With no camera the DrawViewer keeps its
// default values.
DrawViewer FrameBuilder::viewer() {
  DrawViewer v;
  Camera* cam = Camera::main();
  if (!cam) {
    auto all = Camera::allCameras();
    if (!all.empty()) cam = all.front();
  }
  if (!cam) return v;
  const Transform& t = cam->transform();
  v.position = t.position();
  v.right = t.right();
  v.up = t.up();
  return v;
}

void FrameBuilder::build(RenderFrame& frame, int screenWidth, int screenHeight, bool withUi) {
  frame.clear();
  frame.screenWidth = screenWidth > 0 ? screenWidth : 0;
  frame.screenHeight = screenHeight > 0 ? screenHeight : 0;

  frame.environment = RenderEnvironment{};
  if (Light* light = Light::main()) {
    frame.environment.lightDirection = light->transform().forward();
    frame.environment.lightColor = light->color();
    frame.environment.lightIntensity = light->intensity();
    frame.environment.shadows = light->shadows();
  } else {
    frame.environment.shadows = false;  // the default sun lights but casts nothing
  }
  // Runs after the light's values are in place, so the settings have the last word on them. Wind
  // and time are written afterwards and replace whatever was there.
  if (RenderSettings* settings = RenderSettings::current()) settings->apply(frame.environment);
  frame.environment.wind = RenderSettings::wind();
  frame.environment.time = static_cast<float>(Time::time());

  bool screenCamera = false;
  Camera* main = Camera::main();
  for (Camera* cam : Camera::allCameras()) {
    frame.passes.push_back(cam->pass());
    frame.passes.back().isMain = cam == main;
    // A camera that renders only into a texture does not count. If all cameras are like that, the
    // clearing pass below is still added.
    screenCamera = screenCamera || !cam->targetTexture() || cam->blitToScreen();
  }
  if (!screenCamera) {
    // Nothing draws the screen: clear it, so the UI is not drawn over an old frame.
    CameraPass clearOnly;
    clearOnly.name = "<no camera>";
    clearOnly.clear = ClearMode::Color;
    clearOnly.clearColor = Color::black();
    // No layer passes an empty mask, so this pass clears and draws no objects.
    clearOnly.cullingMask = 0;
    frame.passes.push_back(clearOnly);
  }

  const DrawViewer v = viewer();
  PointLight::collect(frame.environment, v.position);
  for (RendererComponent* r : RendererComponent::allEnabled()) r->collect(frame.items, v);
  for (MeshInstances* m : MeshInstances::allEnabled()) m->collect(frame.instanced);

  if (withUi && frame.screenWidth > 0 && frame.screenHeight > 0) collectUiDrawList(frame.ui);
}

}  // namespace eng
