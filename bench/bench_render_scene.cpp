// Frame cost of a scene made of components at 1280x720, the way the game draws: world step,
// frame build from cameras, renderers and the UI, GL render and swap. The scene has 200 mesh
// renderers (about 50 000 triangles over 8 materials) and a full UI screen (panels, icons,
// labels, buttons, a slider), against an empty frame (one camera, a plain clear) on the same machine.
// Prints fps, ratios, draw calls, state changes and the UI rebuild counts on frames where
// nothing changed (expected 0), then on frames where one label changes. Never passes or fails.
// Then each shipped world scene (--scene NAME, repeatable; by default the range and battle
// scenes) at the window's size, with its counters against the budgets of the largest scene at
// 2400x1080 (400 draw calls, 2 M triangles, 256 MB of textures) and its frame time against the
// empty frame of the same run.
//   xvfb-run -a -s "-screen 0 2400x1080x24" build/release/bench/bench_render_scene [--frames N]
//   [--size 2400x1080] [--scene NAME] [--offscreen] [--null]   (--null: the CPU side only)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gl_render_device.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_generators.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_context.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/render/texture.h"
#include "engine/render/texture_generators.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_stats.h"

namespace {

using Clock = std::chrono::steady_clock;

eng::SceneObject& uiChild(eng::SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
  eng::SceneObject& o = parent.createChild(name);
  auto& r = o.addComponent<eng::RectTransform>();
  r.anchors({0, 0}, {0, 0});
  r.pivot({0, 0});
  r.anchoredPosition(at);
  r.sizeDelta(size);
  return o;
}

void buildMeshes(eng::World& world, eng::MaterialLibrary& materials) {
  // Four shapes of about 250 triangles each, eight materials over two textures.
  std::shared_ptr<const eng::MeshData> meshes[] = {
      std::make_shared<eng::MeshData>(eng::meshgen::sphere(0.5f, 16, 9)),
      std::make_shared<eng::MeshData>(eng::meshgen::cylinder(0.4f, 1.0f, 64)),
      std::make_shared<eng::MeshData>(eng::meshgen::capsule(0.4f, 1.2f, 16, 4)),
      std::make_shared<eng::MeshData>(eng::meshgen::plane({1, 1}, 11))};
  std::shared_ptr<eng::Texture> textures[] = {
      eng::makeTexture(
          eng::texgen::woodRings(256, 256, 3, eng::Color(0.8f, 0.6f, 0.4f), eng::Color(0.4f, 0.25f, 0.1f))),
      eng::makeTexture(eng::texgen::noise(256, 256, 5))};
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<eng::Material>("Bench/M" + std::to_string(i), std::string(eng::kLitShader));
    m->setMainColor(
        eng::Color(0.5f + 0.06f * static_cast<float>(i), 0.7f, 1.0f - 0.08f * static_cast<float>(i)));
    m->setMainTexture(textures[i % 2]);
    materials.add(m);
  }
  for (int i = 0; i < 200; ++i) {
    eng::SceneObject& o = world.createObject("Prop" + std::to_string(i));
    float x = static_cast<float>(i % 20) - 9.5f, y = static_cast<float>(i / 20) - 4.5f;
    o.transform().position({x * 1.1f, y * 1.1f, 14.0f + static_cast<float>(i % 3)});
    o.transform().eulerAngles({17.0f * static_cast<float>(i), 29.0f * static_cast<float>(i), 0});
    o.addComponent<eng::MeshFilter>().mesh(meshes[i % 4]);
    o.addComponent<eng::MeshRenderer>().materialName("Bench/M" + std::to_string((i * 7) % 8));
  }
}

// A full screen of UI on a 1920x1080 reference: a panel, 120 icons, 24 labels, 8 buttons
// with captions, a slider. Returns the label that the "changing" phase rewrites.
eng::Text* buildUi(eng::World& world) {
  eng::SceneObject& canvas = world.createObject("Canvas");
  canvas.layer(5);
  canvas.addComponent<eng::RectTransform>();
  canvas.addComponent<eng::CanvasScaler>().uiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
  canvas.addComponent<eng::Canvas>();
  uiChild(canvas, "Panel", {0, 0}, {1920, 300})
      .addComponent<eng::Image>()
      .color(eng::Color(0.1f, 0.1f, 0.15f, 0.9f));
  for (int i = 0; i < 120; ++i) {
    float x = static_cast<float>((i % 30) * 62 + 20), y = static_cast<float>((i / 30) * 62 + 20);
    uiChild(canvas, "Icon" + std::to_string(i), {x, y}, {54, 54})
        .addComponent<eng::Image>()
        .color(eng::Color(0.3f + 0.005f * static_cast<float>(i), 0.6f, 0.9f, 1.0f));
  }
  eng::Text* changing = nullptr;
  for (int i = 0; i < 24; ++i) {
    float x = static_cast<float>((i % 4) * 470 + 20), y = static_cast<float>(1040 - (i / 4) * 60);
    auto& t = uiChild(canvas, "Label" + std::to_string(i), {x, y - 40}, {440, 50}).addComponent<eng::Text>();
    t.text("Score " + std::to_string(1000 + 37 * i));
    t.fontSize(32);
    if (!changing) changing = &t;
  }
  for (int i = 0; i < 8; ++i) {
    eng::SceneObject& b =
        uiChild(canvas, "Button" + std::to_string(i), {static_cast<float>(20 + i * 235), 320}, {220, 80});
    b.addComponent<eng::Image>().color(eng::Color(0.2f, 0.45f, 0.9f));
    b.addComponent<eng::Button>();
    auto& caption = uiChild(b, "Caption", {0, 0}, {220, 80}).addComponent<eng::Text>();
    caption.text(i % 2 ? "Fire" : "开火");
    caption.fontSize(36);
    caption.alignment(eng::TextAnchor::MiddleCenter);
  }
  eng::SceneObject& slider = uiChild(canvas, "Zoom", {1400, 440}, {440, 40});
  uiChild(slider, "Track", {0, 0}, {440, 40}).addComponent<eng::Image>().color(eng::Color(0.3f, 0.3f, 0.35f));
  eng::SceneObject& fill = uiChild(slider, "Fill", {0, 0}, {0, 40});
  fill.addComponent<eng::Image>().color(eng::Color(0.95f, 0.6f, 0.1f));
  auto& s = slider.addComponent<eng::Slider>();
  s.fillRect(fill.getComponent<eng::RectTransform>());
  s.value(0.5f);
  return changing;
}

struct Phase {
  double seconds = 0;
  eng::FrameStats stats;
  int uiMeshRebuilds = 0;
  std::uint64_t canvasRebuilds = 0;
};

Phase run(eng::Window* window, eng::RenderContext& ctx, eng::World& world, int frames, eng::Text* changing) {
  glm::ivec2 size = window ? window->drawableSize() : glm::ivec2(1280, 720);
  auto frame = [&](int i) {
    if (window) window->pollEvents(nullptr);
    if (changing) changing->text("Score " + std::to_string(i));
    world.step(1.0 / 60.0);
    ctx.draw(size.x, size.y);
    if (window) window->swap();
  };
  for (int i = 0; i < 20; ++i) frame(i);  // warm up: uploads, shader builds, glyphs, driver caches
  Phase p;
  const std::uint64_t canvasBefore = eng::UiStats::get().canvasRebuilds;
  auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    frame(100 + i);
    p.uiMeshRebuilds += ctx.stats().uiMeshRebuilds;
  }
  p.seconds = std::chrono::duration<double>(Clock::now() - start).count() / frames;
  p.stats = ctx.stats();
  p.canvasRebuilds = eng::UiStats::get().canvasRebuilds - canvasBefore;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 200;
  bool nullDevice = false;
  std::vector<std::string> scenes;
  eng::WindowSettings settings;
  settings.title = "bench_render_scene";
  settings.vsync = false;
  settings.resizable = false;
  settings.highDpi = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--offscreen") == 0) settings.allowOffscreen = true;
    if (std::strcmp(argv[i], "--null") == 0) nullDevice = true;
    if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) scenes.emplace_back(argv[++i]);
    if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
      std::sscanf(argv[++i], "%dx%d", &settings.width, &settings.height);
  }
  if (scenes.empty()) scenes = {"Scene01", "Scene02", "Battle01"};
  eng::Window window;
  std::unique_ptr<eng::RenderDevice> device;
  if (!nullDevice && window.open(settings)) {
    if (auto gl = eng::GlRenderDevice::create()) {
      std::printf("bench_render_scene: %dx%d on %s (%s driver), %d frames each\n", window.drawableSize().x,
                  window.drawableSize().y, gl->description().c_str(), window.videoDriver().c_str(), frames);
      device = std::move(gl);
    }
  }
  if (!device) {
    std::printf("bench_render_scene: null device (no display, or --null): CPU side only, %d frames each\n",
                frames);
    window.close();
    device = std::make_unique<eng::NullRenderDevice>();
  }
  eng::Window* shown = window.isOpen() ? &window : nullptr;
  {
    eng::RenderContext ctx(std::move(device));
    eng::World world;
    glm::ivec2 size = shown ? shown->drawableSize() : glm::ivec2(1280, 720);
    eng::Screen::noteWindowSize(size.x, size.y);
    eng::SceneObject& cam = world.createObject("MainCamera");
    // The baseline is a plain clear: a sky clear draws a full-screen gradient, which would
    // flatter the ratio. The scene frames clear to the sky as the game's cameras do.
    auto& camera = cam.addComponent<eng::Camera>();
    camera.clearFlags(eng::ClearMode::Color);

    Phase empty = run(shown, ctx, world, frames, nullptr);
    camera.clearFlags(eng::ClearMode::Sky);
    buildMeshes(world, ctx.materials());
    eng::Text* label = buildUi(world);
    Phase idle = run(shown, ctx, world, frames, nullptr);
    Phase changing = run(shown, ctx, world, frames, label);

    const eng::FrameStats& st = idle.stats;
    std::printf("empty frame (a plain clear):       %8.3f ms  %8.1f fps\n", empty.seconds * 1e3,
                1.0 / empty.seconds);
    std::printf("scene frame, nothing changes:      %8.3f ms  %8.1f fps\n", idle.seconds * 1e3,
                1.0 / idle.seconds);
    std::printf("scene frame, one label changes:    %8.3f ms  %8.1f fps\n", changing.seconds * 1e3,
                1.0 / changing.seconds);
    std::printf("scene / empty frame time:          %8.2f\n", idle.seconds / empty.seconds);
    std::printf(
        "per frame: %d draw calls (%d UI), %d triangles, %d state changes "
        "(shader %d, texture %d, material %d, target %d), %d UI quads, %d culled\n",
        st.drawCalls, st.uiDrawCalls, st.triangles, st.stateChanges, st.shaderChanges, st.textureChanges,
        st.materialChanges, st.targetChanges, st.uiQuads, st.culled);
    std::printf("UI over %d idle frames: %d GPU mesh rebuilds, %llu canvas rebuilds (expected 0 and 0)\n",
                frames, idle.uiMeshRebuilds, static_cast<unsigned long long>(idle.canvasRebuilds));
    std::printf("UI over %d frames with one label changing: %d GPU mesh rebuilds, %llu canvas rebuilds\n",
                frames, changing.uiMeshRebuilds, static_cast<unsigned long long>(changing.canvasRebuilds));

    eng::installSceneFileLoader();
    // The bench sits one folder below the game, whose content folder is beside it.
    if (eng::contentRoot().empty()) eng::setContentRoot(eng::programDirectory().parent_path() / "content");
    std::printf("shipped scenes at %dx%d, quality %s (budgets: 400 draw calls, 2000000 triangles, 256 MB)\n",
                size.x, size.y, eng::RenderQuality::name(eng::RenderQuality::level()));
    for (const std::string& name : scenes) {
      if (!world.loadSceneNow(name)) {
        std::printf("  %-10s not loaded\n", name.c_str());
        continue;
      }
      Phase p = run(shown, ctx, world, frames, nullptr);
      const eng::FrameStats& s = p.stats;
      const double mb = static_cast<double>(s.textureBytes) / (1024.0 * 1024.0);
      std::printf("  %-10s %5d draw calls (%d shadow, %d UI, %d instanced: %d copies) %s, %8d triangles %s, "
                  "%4d shadow casters, %7.1f MB textures %s, frame %.1f ms, %.2fx the empty one\n",
                  name.c_str(), s.drawCalls, s.shadowDrawCalls, s.uiDrawCalls, s.instancedDraws, s.instances,
                  s.drawCalls <= 400 ? "ok" : "OVER", s.triangles, s.triangles <= 2000000 ? "ok" : "OVER",
                  s.shadowCasters, mb,
                  mb <= 256.0 ? "ok" : "OVER", p.seconds * 1000.0, p.seconds / empty.seconds);
    }
  }
  window.close();
  return 0;
}
