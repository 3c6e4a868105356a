#pragma once
// Olo_Tween: one track of an Olo_TweenRuntime, a plain record owned by the runtime's
// list. It animates one property of the runtime's own object inside its window
// [_minAnimationTime, _maxAnimationTime] of the runtime's 0..1 timeline; the runtime
// hands it the local time inside that window.
//
// Targets other than the transform (UI graphic, renderer, sprite, particles, GUI_Alpha,
// camera) are bound once in Init through Olo_TargetFinders; an absent one is skipped.
#include <glm/glm.hpp>
#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/core/scene_object.h"
#include "engine/render/color.h"
#include "kit/tweens/olo_target_binding.h"

namespace farshot {

class Olo_BezierCurve;

enum class Olo_TweenType : int {
  PositionTween = 0,
  RotateTween = 1,
  ScaleTween = 2,
  ColorTween = 3,
  AlphaTween = 4,
  FieldOfViewTween = 5,
  BezierCurve = 6,
};

class Olo_Tween {
 public:
  Olo_TweenType _tweenType = Olo_TweenType::PositionTween;
  bool _isSelf = false;                   // shown in the editor only; playback never reads it
  eng::Ref<eng::Transform> _tweenObject;  // replaced by Init
  eng::AnimationCurve _curve = eng::AnimationCurve::defaultCurve();
  float _minAnimationTime = 0;
  float _maxAnimationTime = 1;
  bool _isLocal = true;  // position, rotation and bezier: parent-relative values
  bool _isPlaying = false;
  glm::vec3 _fromVector{1, 1, 1};
  glm::vec3 _toVector{1, 1, 1};
  eng::Color _fromColor = eng::Color::white();
  eng::Color _toColor = eng::Color::white();
  float _fromFloat = 0;
  float _toFloat = 1;
  // Bound by Init for the colour, alpha and field-of-view types.
  Olo_TargetBinding<float> guiAlpha;
  // An alpha track on an object with a canvas group fades the group (the whole panel,
  // each graphic keeping its own alpha) instead of the object's graphic.
  Olo_TargetBinding<float> canvasGroup;
  Olo_TargetBinding<eng::Color> maskableGraphic;
  // The material's main colour for ColorTween, its "_TintColor" for AlphaTween.
  Olo_TargetBinding<eng::Color> render;
  Olo_TargetBinding<eng::Color> spriteRender;
  Olo_TargetBinding<eng::Color> particleSystem;
  Olo_TargetBinding<float> tweenCamera;
  eng::Ref<Olo_BezierCurve> _bezierCurve;

  bool isSelf() const { return _isSelf; }
  float minAnimationTime() const { return _minAnimationTime; }
  float maxAnimationTime() const { return _maxAnimationTime; }
  bool isPlaying() const { return _isPlaying; }
  const glm::vec3& fromVector() const { return _fromVector; }
  void fromVector(const glm::vec3& v) { _fromVector = v; }
  const glm::vec3& toVector() const { return _toVector; }
  void toVector(const glm::vec3& v) { _toVector = v; }
  const eng::Color& fromColor() const { return _fromColor; }
  void fromColor(const eng::Color& c) { _fromColor = c; }
  const eng::Color& toColor() const { return _toColor; }
  void toColor(const eng::Color& c) { _toColor = c; }
  float fromValue() const { return _fromFloat; }
  void fromValue(float v) { _fromFloat = v; }
  float toValue() const { return _toFloat; }
  void toValue(float v) { _toFloat = v; }

  // Binds the track to `target` (the runtime's own object) and looks its targets up.
  void Init(eng::SceneObject* target);
  // Applies the track at local time curveValue (0..1 inside its window).
  void PlayAtTime(float curveValue);
  void Play() { _isPlaying = true; }
  void SetValue(const glm::vec3& from, const glm::vec3& to);
  void SetValue(const eng::Color& from, const eng::Color& to);
  void SetValue(float from, float to);
};

}  // namespace farshot
