/*
 * Turns a track's local time into a value and writes it to whatever the track animates. Init must
 * run first: it stores the transform and looks up the bindings that the track's type needs, and
 * PlayAtTime then does nothing but evaluate the curve, blend the endpoints and write. Because the
 * lookup depends on the type, changing _tweenType to a colour, alpha or field-of-view track calls
 * for another Init.
 */
#include "kit/tweens/olo_tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "kit/curves/olo_bezier_curve.h"

namespace farshot {

namespace T = Olo_Targets;

// A null target leaves the track unbound, and PlayAtTime then returns early.
void Olo_Tween::Init(eng::SceneObject* target) {
  _tweenObject = target ? &target->transform() : nullptr;
  // All bindings are dropped before the lookup, so a second Init with another type or object keeps
  // none of the earlier ones.
  guiAlpha = canvasGroup = {};
  maskableGraphic = render = spriteRender = particleSystem = {};
  tweenCamera = {};
  if (!target) return;
  switch (_tweenType) {
    case Olo_TweenType::ColorTween:
    case Olo_TweenType::AlphaTween:
      maskableGraphic = Olo_TargetFinders::find(T::kUIGraphicColor, *target);
      render = Olo_TargetFinders::find(
          _tweenType == Olo_TweenType::ColorTween ? T::kRendererMainColor : T::kRendererTintColor, *target);
      spriteRender = Olo_TargetFinders::find(T::kSpriteRendererColor, *target);
      particleSystem = Olo_TargetFinders::find(T::kParticleStartColor, *target);
      guiAlpha = Olo_TargetFinders::find(T::kGuiAlpha, *target);
      if (_tweenType == Olo_TweenType::AlphaTween) {
        canvasGroup = Olo_TargetFinders::find(T::kCanvasGroupAlpha, *target);
        // With a group present the graphic is released, otherwise both would fade and their alphas
        // would multiply on screen. Renderer, sprite, particle and GUI_Alpha bindings stay in use.
        if (canvasGroup) maskableGraphic = {};
      }
      break;
    case Olo_TweenType::FieldOfViewTween:
      tweenCamera = Olo_TargetFinders::find(T::kCameraFieldOfView, *target);
      break;
    case Olo_TweenType::BezierCurve:
      if (!_bezierCurve)
        eng::log::error("Olo_Tween: bezier track on '", target->path(), "' has no curve; it stays put");
      break;
    // Position, rotation and scale need only the transform stored above.
    default:
      break;
  }
}

void Olo_Tween::PlayAtTime(float curveValue) {
  eng::Transform* tr = _tweenObject.get();
  if (!tr) return;
  // Not clamped: curves may overshoot on purpose.
  const float t = _curve.evaluate(curveValue);
  switch (_tweenType) {
    case Olo_TweenType::PositionTween: {
      // An overshooting curve carries through: from 0 to 10, a curve output of 1.1 gives 11.
      const glm::vec3 p = _fromVector + (_toVector - _fromVector) * t;
      _isLocal ? tr->localPosition(p) : tr->position(p);
      break;
    }
    case Olo_TweenType::RotateTween: {
      const glm::vec3 e = _fromVector + (_toVector - _fromVector) * t;
      _isLocal ? tr->localEulerAngles(e) : tr->eulerAngles(e);
      break;
    }
    case Olo_TweenType::ScaleTween:
      tr->localScale(_fromVector + (_toVector - _fromVector) * t);
      break;
    case Olo_TweenType::ColorTween: {
      const eng::Color c = eng::Color::lerp(_fromColor, _toColor, t);
      maskableGraphic.set(c);
      // The sprite's own colour takes precedence, and the material is written only when no sprite
      // binding was found.
      if (spriteRender)
        spriteRender.set(c);
      else
        render.set(c);
      particleSystem.set(c);
      break;
    }
    case Olo_TweenType::AlphaTween: {
      // Alpha is the one value held to 0..1: from 0.2 to 1 with t = 1.1 gives 1.08, which is
      // written as 1.
      const float a = std::clamp(_fromFloat + (_toFloat - _fromFloat) * t, 0.0f, 1.0f);
      // Reads the current colour back and replaces only its alpha, so colour changes made
      // elsewhere during the fade survive.
      const auto withAlpha = [a](const Olo_TargetBinding<eng::Color>& b) {
        if (!b) return;
        eng::Color c = b.get();
        c.a = a;
        b.set(c);
      };
      withAlpha(maskableGraphic);
      if (spriteRender)
        withAlpha(spriteRender);
      else
        withAlpha(render);
      withAlpha(particleSystem);
      guiAlpha.set(a);
      canvasGroup.set(a);
      break;
    }
    case Olo_TweenType::FieldOfViewTween:
      // Not clamped: from 60 to 40 with t = 1.1 writes 38.
      tweenCamera.set(_fromFloat + (_toFloat - _fromFloat) * t);
      break;
    case Olo_TweenType::BezierCurve:
      if (Olo_BezierCurve* curve = _bezierCurve.get()) {
        // The curve supplies the whole position and the from/to vectors are not read; _isLocal
        // decides whether the point is taken as parent-relative or world.
        const glm::vec3 p = curve->GetPointInCurve(t);
        _isLocal ? tr->localPosition(p) : tr->position(p);
      }
      break;
  }
}

// The three overloads store endpoints only, and nothing moves until the next PlayAtTime. Position,
// rotation and scale read the vector pair, colour reads the colour pair, alpha and field of view
// read the float pair.
void Olo_Tween::SetValue(const glm::vec3& from, const glm::vec3& to) {
  _fromVector = from;
  _toVector = to;
}

void Olo_Tween::SetValue(const eng::Color& from, const eng::Color& to) {
  _fromColor = from;
  _toColor = to;
}

void Olo_Tween::SetValue(float from, float to) {
  _fromFloat = from;
  _toFloat = to;
}

// Inside this body T is the enum and hides the file's alias for Olo_Targets. The bindings are left
// out of the field table because Init looks them up at run time.
FARSHOT_REGISTER(Olo_Tween) {
  using T = Olo_TweenType;
  eng::registerEnum<T>({{"PositionTween", T::PositionTween},
                        {"RotateTween", T::RotateTween},
                        {"ScaleTween", T::ScaleTween},
                        {"ColorTween", T::ColorTween},
                        {"AlphaTween", T::AlphaTween},
                        {"FieldOfViewTween", T::FieldOfViewTween},
                        {"BezierCurve", T::BezierCurve}});
  eng::registerRecord<Olo_Tween>("Olo_Tween")
      .field("_tweenType", &Olo_Tween::_tweenType)
      .field("_isSelf", &Olo_Tween::_isSelf)
      .field("_tweenObject", &Olo_Tween::_tweenObject)
      .field("_curve", &Olo_Tween::_curve)
      .field("_minAnimationTime", &Olo_Tween::_minAnimationTime)
      .field("_maxAnimationTime", &Olo_Tween::_maxAnimationTime)
      .field("_isLocal", &Olo_Tween::_isLocal)
      .field("_isPlaying", &Olo_Tween::_isPlaying)
      .field("_fromVector", &Olo_Tween::_fromVector)
      .field("_toVector", &Olo_Tween::_toVector)
      .field("_fromColor", &Olo_Tween::_fromColor)
      .field("_toColor", &Olo_Tween::_toColor)
      .field("_fromFloat", &Olo_Tween::_fromFloat)
      .field("_toFloat", &Olo_Tween::_toFloat)
      .field("_bezierCurve", &Olo_Tween::_bezierCurve);
}

}  // namespace farshot
