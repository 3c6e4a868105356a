/*
 * Ties the device, the renderer and the shared asset libraries to one lifetime, and runs a frame
 * in two separately timed steps: building it from the scene, then rendering it. The built frame
 * stays in a member, so redraw() can submit it again without rebuilding. Redraws and screenshots
 * need an earlier draw(), which drawn_ records.
 */
#include "engine/render/render_context.h"

#include "engine/core/frame_profile.h"
#include "engine/core/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/frame_builder.h"
#include "engine/render/material_library.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_library.h"
#include "engine/ui/ui_assets.h"

namespace eng {

// Members are initialised in their declaration order, so the device must stay declared before the
// renderer and the textures before the materials that point to them.
RenderContext::RenderContext(std::unique_ptr<RenderDevice> device)
    : device_(std::move(device)),
      renderer_(std::make_unique<Renderer>(*device_)),
      textures_(std::make_unique<TextureLibrary>()),
      materials_(std::make_unique<MaterialLibrary>(textures_.get())),
      fonts_(std::make_unique<FontCache>()) {
  // One set of libraries for the scene and the UI, so a material name means one material.
  RenderAssets::install(materials_.get(), textures_.get());
  UiAssets::install(materials_.get(), textures_.get(), fonts_.get());
}

RenderContext::~RenderContext() {
  // The asset classes were given raw pointers to libraries owned here, so they are reset before
  // those members are destroyed.
  UiAssets::reset();
  RenderAssets::reset();
  // The frame holds shared references to meshes, materials and render textures, which are let go
  // while the device still exists.
  frame_.clear();
  // The renderer frees its GPU copies through the device, so it goes first.
  renderer_.reset();
  device_.reset();
}

void RenderContext::draw(int screenWidth, int screenHeight) {
  {
    FrameProfile::Scope profile(FrameSection::FrameBuild);
    FrameBuilder::build(frame_, screenWidth, screenHeight);
  }
  {
    FrameProfile::Scope profile(FrameSection::GpuSubmit);
    renderer_->render(frame_);
  }
  // The counts are read after render(), which resets them when it starts.
  FrameProfile::noteDraw(renderer_->stats().drawCalls, renderer_->stats().triangles);
  drawn_ = true;
}

void RenderContext::redraw() {
  if (drawn_) renderer_->render(frame_);
}

bool RenderContext::saveScreenshot(const std::string& path) {
  if (!drawn_) {
    log::error("screenshot '", path, "' not taken: no frame was drawn");
    return false;
  }
  return renderer_->saveScreenshot(path);
}

const FrameStats& RenderContext::stats() const { return renderer_->stats(); }

}  // namespace eng
