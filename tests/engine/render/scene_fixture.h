#pragma once
// A world with a known screen size, a null device and a renderer, and helpers that place
// scene components, build the frame from them and draw it, as the headless platform does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_generators.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"

namespace eng::test {

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() : renderer(device) {
    Screen::reset();
    Screen::setResolution(1280, 720);
    RenderAssets::reset();
  }
  ~SceneFixture() override {
    RenderAssets::reset();
    Screen::reset();
  }

  Camera& camera(const std::string& name, glm::vec3 at = glm::vec3(0), float depth = 0.0f) {
    SceneObject& o = world.createObject(name);
    o.transform().position(at);
    Camera& c = o.addComponent<Camera>();
    c.depth(depth);
    c.clearFlags(ClearMode::Color);
    return c;
  }

  // A unit box at `at` on `layer`, drawn with `material` (empty: the default).
  MeshRenderer& box(const std::string& name, glm::vec3 at, int layer = 0, const std::string& material = {}) {
    SceneObject& o = world.createObject(name);
    o.layer(layer);
    o.transform().position(at);
    o.addComponent<MeshFilter>().mesh(boxMesh);
    MeshRenderer& r = o.addComponent<MeshRenderer>();
    if (!material.empty()) r.materialName(material);
    return r;
  }

  void draw() {
    FrameBuilder::build(frame, Screen::width(), Screen::height());
    renderer.render(frame);
  }

  World world;
  NullRenderDevice device;
  Renderer renderer;
  RenderFrame frame;
  std::shared_ptr<const MeshData> boxMesh = std::make_shared<MeshData>(meshgen::box());
};

}  // namespace eng::test
