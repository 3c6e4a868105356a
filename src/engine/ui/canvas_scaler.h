#pragma once
// CanvasScaler: how many screen pixels one canvas unit covers, on the object of a root
// Canvas. With ScaleWithScreenSize (the default) a 1920 x 1080 reference and a match of 1
// (height), the canvas is always 1080 units tall and as wide as the aspect gives, so
// positions written in scene data stay put on any screen. Read by the canvas whenever it
// lays itself out; owned by its object.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace eng {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// Expand: the canvas is never smaller than the reference either way (a narrow window gets a
// taller canvas instead of one too narrow for the layout), so nothing laid out for the
// reference leaves the screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler final : public Component {
 public:
  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void uiScaleMode(ScaleMode m) { uiScaleMode_ = m; }
  // ConstantPixelSize: pixels per unit.
  float scaleFactor() const { return scaleFactor_; }
  void scaleFactor(float s) { scaleFactor_ = s; }
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void referenceResolution(glm::vec2 r) { referenceResolution_ = r; }
  // 0 follows the width, 1 the height; in between blends them in log space.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void matchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void screenMatchMode(ScreenMatchMode m) { screenMatchMode_ = m; }

  // Pixels per canvas unit for a screen of this size. Unusable settings (a reference
  // side or a factor that is not positive) give 1 with one error line.
  float computeScale(int screenWidth, int screenHeight) const;

  static constexpr glm::vec2 kDefaultReference{1920, 1080};
  static void registerType();

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  float scaleFactor_ = 1;
  glm::vec2 referenceResolution_ = kDefaultReference;
  float matchWidthOrHeight_ = 1;
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  mutable bool reported_ = false;
};

}  // namespace eng
