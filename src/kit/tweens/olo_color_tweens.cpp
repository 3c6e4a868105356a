/*
 * Applies a tween's progress value to colours through four bindings per tween. Both classes look
 * their bindings up once, from onStart or the first PlayAtTime, whichever comes first. The colour
 * tween then writes one blended colour to them all, whereas the alpha tween reads each target back
 * so that its other channels survive.
 */
#include "kit/tweens/olo_color_tweens.h"

#include "engine/core/random.h"
#include "engine/scene/type_registry.h"
#include "kit/tweens/olo_tween_timing.h"

namespace farshot {

namespace {

// Holds references, so find() fills the tween's own bindings and this temporary can be dropped
// straight afterwards.
struct ColorTargets {
  Olo_TargetBinding<eng::Color>& graphic;
  Olo_TargetBinding<eng::Color>& render;
  Olo_TargetBinding<eng::Color>& sprite;
  Olo_TargetBinding<eng::Color>& particle;

  void find(eng::SceneObject& object) {
    graphic = Olo_TargetFinders::find(Olo_Targets::kUIGraphicColor, object);
    render = Olo_TargetFinders::find(Olo_Targets::kRendererMainColor, object);
    sprite = Olo_TargetFinders::find(Olo_Targets::kSpriteRendererColor, object);
    particle = Olo_TargetFinders::find(Olo_Targets::kParticleStartColor, object);
  }
};

void setAlpha(const Olo_TargetBinding<eng::Color>& target, float a) {
  // An unbound target is skipped before get(), because the present colour has to be read to change
  // only its alpha.
  if (!target) return;
  eng::Color c = target.get();
  c.a = a;
  target.set(c);
}

}  // namespace

void Olo_ColorTween::findTargets() {
  if (targetsFound_) return;
  // Set before the search and whatever it finds, so a component added to the object later is not
  // picked up.
  targetsFound_ = true;
  ColorTargets{maskableGraphic, render, spriteRender, particle}.find(sceneObject());
}

void Olo_ColorTween::PlayAtTime(float t) {
  findTargets();
  const eng::Color c = eng::Color::lerp(fromColor, toColor, t);
  maskableGraphic.set(c);
  render.set(c);
  spriteRender.set(c);
  particle.set(c);
}

void Olo_AlphaTween::findTargets() {
  if (targetsFound_) return;
  targetsFound_ = true;
  ColorTargets{maskableGraphic, render, spriteRender, particle}.find(sceneObject());
}

void Olo_AlphaTween::Play() {
  Olo_TweenBase::Play();
  // The delay is measured on the clock this tween runs on, so it holds for the same
  // time whatever the time scale did before.
  if (isStartRandomValue)
    playTimeNote = static_cast<float>(tween_timing::clockNow(lgnoreTimeScale) +
                                      eng::Random::range(0.0f, animationTime > 0 ? animationTime : 0.0f));
}

void Olo_AlphaTween::PlayAtTime(float t) {
  findTargets();
  // From 0.2 to 1, t 0.5 gives 0.6.
  const float a = fromAlpha + (toAlpha - fromAlpha) * t;
  setAlpha(maskableGraphic, a);
  setAlpha(render, a);
  setAlpha(spriteRender, a);
  setAlpha(particle, a);
}

FARSHOT_REGISTER(Olo_ColorTweens) {
  auto color = eng::registerComponent<Olo_ColorTween>("Olo_ColorTween");
  registerTweenBaseFields(color)
      .field("fromColor", &Olo_ColorTween::fromColor)
      .field("toColor", &Olo_ColorTween::toColor);
  auto alpha = eng::registerComponent<Olo_AlphaTween>("Olo_AlphaTween");
  registerTweenBaseFields(alpha)
      .field("fromAlpha", &Olo_AlphaTween::fromAlpha)
      .field("toAlpha", &Olo_AlphaTween::toAlpha)
      .field("isStartRandomValue", &Olo_AlphaTween::isStartRandomValue);
}

}  // namespace farshot
