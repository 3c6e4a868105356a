#pragma once
// The colour tweens: Olo_ColorTween blends the whole colour, Olo_AlphaTween only its
// alpha, on every target its object has: UI graphic, renderer material (main colour),
// sprite, particle start colour. Unlike the runtime's colour track they write both the
// material and the sprite when the object has both. Targets are bound through
// Olo_TargetFinders the first time the tween runs (first frame, or an earlier
// PlayAtTime) and kept.
#include "engine/render/color.h"
#include "kit/tweens/olo_target_binding.h"
#include "kit/tweens/olo_tween_base.h"

namespace farshot {

class Olo_ColorTween : public Olo_TweenBase {
 public:
  eng::Color fromColor = eng::Color::white();
  eng::Color toColor = eng::Color::white();
  Olo_TargetBinding<eng::Color> maskableGraphic;
  Olo_TargetBinding<eng::Color> render;
  Olo_TargetBinding<eng::Color> spriteRender;
  Olo_TargetBinding<eng::Color> particle;

  // Unclamped: over-bright tints are allowed.
  void PlayAtTime(float t) override;
  void onStart() override { findTargets(); }

 private:
  void findTargets();
  bool targetsFound_ = false;
};

class Olo_AlphaTween : public Olo_TweenBase {
 public:
  float fromAlpha = 0;
  float toAlpha = 1;
  // Hold the start value for a random part of one pass before moving, so a group of
  // objects fading together does not pulse in step.
  bool isStartRandomValue = false;
  Olo_TargetBinding<eng::Color> maskableGraphic;
  Olo_TargetBinding<eng::Color> render;
  Olo_TargetBinding<eng::Color> spriteRender;
  Olo_TargetBinding<eng::Color> particle;

  void Play() override;
  // Unclamped, r, g and b kept.
  void PlayAtTime(float t) override;
  void onStart() override { findTargets(); }

 private:
  void findTargets();
  bool targetsFound_ = false;
};

}  // namespace farshot
