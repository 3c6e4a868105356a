// Frame cost of the GL renderer at 1280x720: a scene of about 50 000 triangles in 200
// draw calls plus a UI overlay of 300 quads, against an empty frame (clear and swap) on the
// same machine. Prints figures and ratios; never passes or fails.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_render [--frames N] [--offscreen]
//                                                                        [--screenshot FILE]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font_cache.h"
#include "engine/render/gl_render_device.h"
#include "engine/render/material.h"
#include "engine/render/mesh_generators.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_generators.h"
#include "engine/render/window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Holds shared ownership of what the frame draws, so the meshes, materials and textures last as
// long as the frame that is rendered again and again.
struct Scene {
  eng::RenderFrame frame;
  std::vector<std::shared_ptr<eng::MeshData>> meshes;
  std::vector<std::shared_ptr<eng::Material>> materials;
  std::vector<std::shared_ptr<eng::Texture>> textures;
};

// Fills the scene once, before any timing; the same frame is then rendered unchanged, so building
// it costs the figures nothing.
void buildScene(Scene& s, int width, int height, eng::FontFace& font) {
  // Four shapes of about 250 triangles each, eight materials over two textures.
  s.meshes = {std::make_shared<eng::MeshData>(eng::meshgen::sphere(0.5f, 16, 9)),         // 256
              std::make_shared<eng::MeshData>(eng::meshgen::cylinder(0.4f, 1.0f, 64)),    // 256
              std::make_shared<eng::MeshData>(eng::meshgen::capsule(0.4f, 1.2f, 16, 4)),  // 256
              std::make_shared<eng::MeshData>(eng::meshgen::plane({1, 1}, 11))};          // 242
  s.textures = {eng::makeTexture(eng::texgen::woodRings(256, 256, 3, eng::Color(0.8f, 0.6f, 0.4f),
                                                        eng::Color(0.4f, 0.25f, 0.1f))),
                eng::makeTexture(eng::texgen::noise(256, 256, 5))};
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<eng::Material>("M" + std::to_string(i), std::string(eng::kLitShader));
    m->setMainColor(
        eng::Color(0.5f + 0.06f * static_cast<float>(i), 0.7f, 1.0f - 0.08f * static_cast<float>(i)));
    // Even materials take the wood rings, odd ones the noise. The overlay textures are appended to
    // this list later, which leaves indices 0 and 1 as they are.
    m->setMainTexture(s.textures[static_cast<size_t>(i % 2)]);
    s.materials.push_back(m);
  }
  auto& f = s.frame;
  f.screenWidth = width;
  f.screenHeight = height;
  f.environment.fog = true;
  for (int i = 0; i < 200; ++i) {
    eng::DrawItem item;
    // Each mesh is drawn 50 times, which gives 50 x (3 x 256 + 242) = 50 500 triangles.
    item.mesh = s.meshes[static_cast<size_t>(i % 4)];
    // Stepping by 7 modulo 8 runs 0, 7, 6, 5 and so on, so consecutive items never share a
    // material, and their textures alternate too. Each material ends up on 25 items.
    item.material = s.materials[static_cast<size_t>((i * 7) % 8)];
    // A centred grid of 20 columns by 10 rows: item 0 sits at (-9.5, -4.5) and item 199 at (9.5,
    // 4.5), before the 1.1 spacing. The integer division i / 20 picks the row.
    float x = static_cast<float>(i % 20) - 9.5f, y = static_cast<float>(i / 20) - 4.5f;
    // The rotation is applied first, so each shape turns about its own centre and stays in its
    // grid cell, at a depth of 14 to 16.
    item.world =
        glm::rotate(glm::translate(glm::mat4(1), {x * 1.1f, y * 1.1f, 14.0f + static_cast<float>(i % 3)}),
                    0.3f * static_cast<float>(i), glm::vec3(0.3f, 1.0f, 0.1f));
    f.items.push_back(item);
  }
  eng::CameraPass cam;
  cam.name = "main";
  cam.clear = eng::ClearMode::Sky;
  f.passes.push_back(cam);

  // The overlay: panels and icons in three textures, then a few labels.
  auto panel = eng::makeTexture(
      eng::texgen::gradient(64, 64, eng::Color(0.2f, 0.2f, 0.3f, 0.8f), eng::Color(0.4f, 0.4f, 0.6f, 0.9f)));
  auto icon =
      eng::makeTexture(eng::texgen::checker(32, 32, 8, eng::Color::white(), eng::Color(1, 0.8f, 0.2f)));
  // Panel and icon are locals, so adding them here keeps them alive after the function returns.
  s.textures.push_back(panel);
  s.textures.push_back(icon);
  int quads = 0;
  // Fills 26 columns by 10 rows, the last quad ending at x = 1248 and y = 692, inside 1280x720.
  // The first five rows use the panel, the other five the icon.
  for (; quads < 260; ++quads) {
    float x = static_cast<float>((quads % 26) * 48 + 8), y = static_cast<float>((quads / 26) * 40 + 300);
    f.ui.add(eng::UiQuad::rect({x, y}, {x + 40, y + 32}, eng::Color::white(), quads < 130 ? panel : icon));
  }
  eng::TextSettings ts;
  ts.size = {400, 40};
  // The number of labels depends on how many quads the font yields for one, so the loop counts
  // what was really added. At 9 quads a label, five labels would reach 305 and the trim below
  // would drop 5. The text must produce at least one quad, or the loop would not end.
  for (int line = 0; quads < 300; ++line) {
    eng::TextLayout layout = eng::layoutText("Score 1234", font, ts);
    size_t before = f.ui.quads.size();
    f.ui.addText(font, layout, {20.0f, 20.0f + 40.0f * static_cast<float>(line)}, eng::Color::white());
    quads += static_cast<int>(f.ui.quads.size() - before);
  }
  while (static_cast<int>(f.ui.quads.size()) > 300) f.ui.quads.pop_back();
}

// Returns the mean wall time of a frame, event polling and swap included. Both frames go through
// this same loop, so their ratio compares only what is rendered. The count must be above zero
// because it is the divisor.
double secondsPerFrame(eng::Window& window, eng::Renderer& renderer, const eng::RenderFrame& frame,
                       int frames) {
  for (int i = 0; i < 20; ++i) {  // warm up: uploads, shader builds, driver caches
    window.pollEvents(nullptr);
    renderer.render(frame);
    window.swap();
  }
  auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    window.pollEvents(nullptr);
    renderer.render(frame);
    window.swap();
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 200;
  const char* screenshot = nullptr;
  eng::WindowSettings settings;
  settings.title = "bench_render";
  settings.width = 1280;
  settings.height = 720;
  // With vsync on, swap would wait for the display, and on a 60 Hz screen both frames would read
  // about 16.7 ms whatever they cost.
  settings.vsync = false;
  settings.resizable = false;
  settings.highDpi = false;
  for (int i = 1; i < argc; ++i) {
    // atoi gives 0 for text that is not a number, and the floor of 1 keeps the later division
    // valid. A trailing --frames without a value is ignored.
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--offscreen") == 0) settings.allowOffscreen = true;
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
  }
  eng::Window window;
  if (!window.open(settings)) {
    std::printf("bench_render: no display; run it under xvfb-run (or pass --offscreen)\n");
    return 0;
  }
  auto device = eng::GlRenderDevice::create();
  if (!device) {
    std::printf("bench_render: no OpenGL 3.3 context\n");
    return 0;
  }
  // The size is asked of the open window, and both frames are built from it, so they cover the
  // same number of pixels.
  glm::ivec2 size = window.drawableSize();
  std::printf("bench_render: %dx%d on %s (%s driver), %d frames each\n", size.x, size.y,
              device->description().c_str(), window.videoDriver().c_str(), frames);
  {
    // The inner block makes the renderer, fonts and scene go away before the device is reset
    // below, as the renderer works through a reference to it.
    eng::Renderer renderer(*device);
    eng::FontCache fonts;
    Scene scene;
    buildScene(scene, size.x, size.y, fonts.face(eng::kLatinFontFamily, 20));

    eng::RenderFrame empty;
    empty.screenWidth = size.x;
    empty.screenHeight = size.y;
    // The baseline has a single pass that only clears, with no items and no UI.
    eng::CameraPass clearOnly;
    clearOnly.clear = eng::ClearMode::Color;
    empty.passes.push_back(clearOnly);

    double emptyFrame = secondsPerFrame(window, renderer, empty, frames);
    double sceneFrame = secondsPerFrame(window, renderer, scene.frame, frames);
    // Read after the scene run, so the counts belong to the scene; measuring the empty frame last
    // would print its counts instead.
    const eng::FrameStats& st = renderer.stats();
    std::printf("empty frame (clear + swap): %8.3f ms  %8.1f fps\n", emptyFrame * 1e3, 1.0 / emptyFrame);
    std::printf("scene frame:                %8.3f ms  %8.1f fps\n", sceneFrame * 1e3, 1.0 / sceneFrame);
    std::printf("scene / empty frame time:   %8.2f\n", sceneFrame / emptyFrame);
    std::printf(
        "per frame: %d draw calls (%d UI), %d triangles, %d state changes "
        "(shader %d, texture %d, material %d, target %d), %d UI quads, %d culled\n",
        st.drawCalls, st.uiDrawCalls, st.triangles, st.stateChanges, st.shaderChanges, st.textureChanges,
        st.materialChanges, st.targetChanges, st.uiQuads, st.culled);
    if (screenshot) {
      // Drawn once more outside the timings, and saved before the swap, because the back buffer's
      // contents are undefined after one.
      renderer.render(scene.frame);
      if (renderer.saveScreenshot(screenshot)) std::printf("screenshot: %s\n", screenshot);
      window.swap();
    }
  }
  // The device goes before the window, whose closing ends the GL context the device needs for its
  // cleanup.
  device.reset();
  window.close();
  return 0;
}
