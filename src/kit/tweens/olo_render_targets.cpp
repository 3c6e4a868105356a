/*
 * Supplies the colour bindings for renderer materials, sprites and particle systems, and installs
 * them in Olo_TargetFinders under their target keys. Each bind function looks for its component on
 * the object and returns it with a getter and a setter, or an empty binding when the component is
 * absent. The tweens thereby reach these components without knowing their types.
 */
#include "kit/tweens/olo_render_targets.h"

#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_registry.h"
#include "kit/tweens/olo_target_binding.h"

namespace farshot {
namespace {

// The property name is a template argument, so the two lambdas need no captures and each property
// gets its own pair.
template <std::string_view const& property>
Olo_TargetBinding<eng::Color> bindMaterialColor(eng::SceneObject& o) {
  eng::RendererComponent* r = o.getComponent<eng::RendererComponent>();
  if (!r) return {};
  return {r,
          [](const eng::Component& c) {
            // Reading never makes an instance: the drawn material answers.
            auto m = const_cast<eng::RendererComponent&>(static_cast<const eng::RendererComponent&>(c))
                         .drawnMaterial();
            // White stands in when the renderer has no material to read; the setter does nothing
            // in that case.
            return m ? m->color(property) : eng::Color::white();
          },
          [](eng::Component& c, const eng::Color& v) {
            if (auto m = static_cast<eng::RendererComponent&>(c).material()) m->setColor(property, v);
          }};
}

// These live at namespace scope because a reference template argument must name an object with
// static storage.
constexpr std::string_view kMain = eng::kMainColor;
constexpr std::string_view kTint = eng::kTintColor;

Olo_TargetBinding<eng::Color> bindSpriteColor(eng::SceneObject& o) {
  eng::SpriteRenderer* s = o.getComponent<eng::SpriteRenderer>();
  if (!s) return {};
  // The downcasts hold because the binding pairs these functions with the very component found
  // above.
  return {s, [](const eng::Component& c) { return static_cast<const eng::SpriteRenderer&>(c).color(); },
          [](eng::Component& c, const eng::Color& v) { static_cast<eng::SpriteRenderer&>(c).color(v); }};
}

Olo_TargetBinding<eng::Color> bindParticleStartColor(eng::SceneObject& o) {
  eng::ParticleSystem* p = o.getComponent<eng::ParticleSystem>();
  if (!p) return {};
  return {p, [](const eng::Component& c) { return static_cast<const eng::ParticleSystem&>(c).startColor(); },
          [](eng::Component& c, const eng::Color& v) { static_cast<eng::ParticleSystem&>(c).startColor(v); }};
}

}  // namespace

void Olo_RenderTargets::install() {
  using namespace Olo_Targets;
  Olo_TargetFinders::install(kRendererMainColor, {bindMaterialColor<kMain>});
  Olo_TargetFinders::install(kRendererTintColor, {bindMaterialColor<kTint>});
  Olo_TargetFinders::install(kSpriteRendererColor, {bindSpriteColor});
  Olo_TargetFinders::install(kParticleStartColor, {bindParticleStartColor});
}

FARSHOT_REGISTER(Olo_RenderTargets) { Olo_RenderTargets::install(); }

}  // namespace farshot
