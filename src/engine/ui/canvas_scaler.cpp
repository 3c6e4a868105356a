/*
 * Works out the pixels per canvas unit from the screen size and the chosen mode. Setters store
 * values unchecked; computeScale() judges them on use and falls back to 1 when the mode in force
 * cannot work with them.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"

namespace eng {

float CanvasScaler::computeScale(int w, int h) const {
  auto refuse = [&](const char* why) {
    // The flag is never reset, so a scaler logs one error in its life, whichever setting caused
    // it.
    if (!reported_) log::error("CanvasScaler on '", sceneObject().path(), "': ", why, "; using scale 1");
    reported_ = true;
    return 1.0f;
  };
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) {
    // Written as a negated comparison so that NaN fails too; infinity needs the second test.
    if (!(scaleFactor_ > 0) || !std::isfinite(scaleFactor_)) return refuse("scaleFactor must be positive");
    return scaleFactor_;
  }
  if (w <= 0 || h <= 0) return 1.0f;  // nothing to show; the canvas is empty until a real size comes
  if (!(referenceResolution_.x > 0) || !(referenceResolution_.y > 0))
    return refuse("referenceResolution must be positive");
  // A 1280 x 1024 screen against 1920 x 1080 gives the smaller ratio, about 0.667, and a canvas of
  // 1920 x 1536 units.
  if (screenMatchMode_ == ScreenMatchMode::Expand)
    return std::min(static_cast<float>(w) / referenceResolution_.x, static_cast<float>(h) / referenceResolution_.y);
  const float match = std::clamp(std::isfinite(matchWidthOrHeight_) ? matchWidthOrHeight_ : 1.0f, 0.0f, 1.0f);
  const float logW = std::log2(static_cast<float>(w) / referenceResolution_.x);
  const float logH = std::log2(static_cast<float>(h) / referenceResolution_.y);
  // Blending logarithms lets opposite changes cancel: twice the width and half the height at match
  // 0.5 give 1, where averaging the ratios would give 1.25.
  return std::exp2(logW + (logH - logW) * match);
}

void CanvasScaler::registerType() {
  registerComponent<CanvasScaler>("CanvasScaler")
      .field("uiScaleMode", &CanvasScaler::uiScaleMode_)
      .field("scaleFactor", &CanvasScaler::scaleFactor_)
      .field("referenceResolution", &CanvasScaler::referenceResolution_)
      .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
      .field("screenMatchMode", &CanvasScaler::screenMatchMode_);
}

FARSHOT_REGISTER(CanvasScaler) {
  registerEnum<ScaleMode>({{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                           {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
  registerEnum<ScreenMatchMode>(
      {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}});
  CanvasScaler::registerType();
}

}  // namespace eng
