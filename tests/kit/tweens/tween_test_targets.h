/*
 * Lets tween tests run on plain components whose fields hold the tweened values. While an
 * InstalledFakeTargets exists, each target key has a finder that looks up the matching fake on an
 * object and returns a binding, a getter and a setter for one field of it. The finder table is
 * static, so a test creates the installer before anything looks up a target and keeps it alive
 * until the tweens are done.
 */
#pragma once
// Stand-ins for the engine components the colour, alpha and field-of-view tweens drive,
// with finders installed for the lifetime of a test.
#include "engine/core/scene_object.h"
#include "engine/render/color.h"
#include "kit/tweens/olo_target_binding.h"

namespace tween_test {

struct FakeGraphic : eng::Component {
  eng::Color color{0.2f, 0.4f, 0.6f, 0.8f};
};
struct FakeSprite : eng::Component {
  eng::Color color{0.1f, 0.2f, 0.3f, 0.4f};
};
struct FakeRenderer : eng::Component {
  bool hasMaterial = true;
  // Starts at 0.5 where tintColor starts at 0.7, so a tween bound to the wrong one of the two
  // shows in the values.
  eng::Color mainColor{0.5f, 0.5f, 0.5f, 0.5f};
  eng::Color tintColor{0.7f, 0.7f, 0.7f, 0.7f};
};
struct FakeParticles : eng::Component {
  eng::Color startColor{0.9f, 0.9f, 0.9f, 0.9f};
};
struct FakeCamera : eng::Component {
  float fieldOfView = 60;
};
struct FakeGuiAlpha : eng::Component {
  float alpha = 0.5f;
};

// The field is a template argument, so the lambdas capture nothing. Their unchecked casts hold
// because the binding is built with a C; an object without one gives an empty binding.
template <class C, class V, V C::*member>
farshot::Olo_TargetBinding<V> bind(eng::SceneObject& o) {
  C* c = o.getComponent<C>();
  if (!c) return {};
  return {c, [](const eng::Component& k) { return static_cast<const C&>(k).*member; },
          [](eng::Component& k, const V& v) { static_cast<C&>(k).*member = v; }};
}

// A renderer without a material takes no colour.
template <eng::Color FakeRenderer::*member>
farshot::Olo_TargetBinding<eng::Color> bindMaterial(eng::SceneObject& o) {
  FakeRenderer* r = o.getComponent<FakeRenderer>();
  if (!r) return {};
  return {r, [](const eng::Component& k) { return static_cast<const FakeRenderer&>(k).*member; },
          [](eng::Component& k, const eng::Color& v) {
            auto& fr = static_cast<FakeRenderer&>(k);
            // Checked on every write, not when binding: without a material the binding still
            // exists and reads, but the colour stays as it was.
            if (fr.hasMaterial) fr.*member = v;
          }};
}

// Keep one alive at a time: uninstalling goes by key alone, so the first to be destroyed would
// take the finders from the other.
class InstalledFakeTargets {
 public:
  InstalledFakeTargets() {
    using namespace farshot::Olo_Targets;
    using F = farshot::Olo_TargetFinders;
    F::install(kUIGraphicColor, {bind<FakeGraphic, eng::Color, &FakeGraphic::color>});
    F::install(kSpriteRendererColor, {bind<FakeSprite, eng::Color, &FakeSprite::color>});
    F::install(kRendererMainColor, {bindMaterial<&FakeRenderer::mainColor>});
    F::install(kRendererTintColor, {bindMaterial<&FakeRenderer::tintColor>});
    F::install(kParticleStartColor, {bind<FakeParticles, eng::Color, &FakeParticles::startColor>});
    F::install(kCameraFieldOfView, {bind<FakeCamera, float, &FakeCamera::fieldOfView>});
    F::install(kGuiAlpha, {bind<FakeGuiAlpha, float, &FakeGuiAlpha::alpha>});
  }
  ~InstalledFakeTargets() {
    using namespace farshot::Olo_Targets;
    using F = farshot::Olo_TargetFinders;
    F::uninstall(kUIGraphicColor);
    F::uninstall(kSpriteRendererColor);
    F::uninstall(kRendererMainColor);
    F::uninstall(kRendererTintColor);
    F::uninstall(kParticleStartColor);
    F::uninstall(kCameraFieldOfView);
    F::uninstall(kGuiAlpha);
  }
};

}  // namespace tween_test
