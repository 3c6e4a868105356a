#pragma once
// RenderContext: what a platform needs to draw the world, in the order it must be torn
// down: the device, the renderer on it, the material and texture libraries and the fonts
// (installed into RenderAssets and UiAssets for its lifetime), and the frame it last built.
// Owned by the window or the headless platform; draw() runs once a frame after the
// world's step, on the main thread. With the null device the same frame is built and
// "drawn", so renderer state (passes, counts, render texture sizes) exists headless.
#include <memory>
#include <string>

#include "engine/render/render_frame.h"

namespace eng {

class RenderDevice;
class Renderer;
class MaterialLibrary;
class TextureLibrary;
class FontCache;
struct FrameStats;

class RenderContext {
 public:
  explicit RenderContext(std::unique_ptr<RenderDevice> device);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // Builds the frame from the scene components and draws it at that drawable size.
  void draw(int screenWidth, int screenHeight);
  // Draws the last built frame again (a screenshot after the swap needs its pixels back).
  void redraw();
  // The screen of the last draw as a PNG; false with one error line on the null device.
  bool saveScreenshot(const std::string& path);

  RenderDevice& device() { return *device_; }
  Renderer& renderer() { return *renderer_; }
  const RenderFrame& frame() const { return frame_; }
  const FrameStats& stats() const;
  MaterialLibrary& materials() { return *materials_; }
  TextureLibrary& textures() { return *textures_; }
  FontCache& fonts() { return *fonts_; }

 private:
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextureLibrary> textures_;
  std::unique_ptr<MaterialLibrary> materials_;
  std::unique_ptr<FontCache> fonts_;
  RenderFrame frame_;
  bool drawn_ = false;
};

}  // namespace eng
