/*
 * Works out which material a renderer draws with and keeps the enabled renderers in enable order.
 * Reading or replacing the material goes through resolve(), which finds the shared material by
 * name and, once per choice, writes the scene file's overrides onto a private copy. Drawing
 * prefers that copy to the shared material. Enabling and disabling only edit a common list; the
 * sorted view of it is rebuilt on the next request.
 */
#include "engine/render/renderer_component.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"

namespace eng {

void RendererComponent::resolve() {
  if (!shared_)
    shared_ = RenderAssets::material(materialName_.empty() ? defaultMaterialName() : materialName_);
  // A name that would leave the resources gives nothing: draw as with no name.
  if (!shared_) shared_ = RenderAssets::material(defaultMaterialName());
  if (overridesApplied_) return;
  overridesApplied_ = true;
  // With no overrides no copy is made, so the renderer keeps following edits to the shared
  // material.
  if (colors_.empty() && textures_.empty()) return;
  if (!instance_) instance_ = shared_->instance();
  for (const auto& c : colors_) instance_->setColor(c.name, c.value);
  for (const auto& t : textures_) instance_->setTexture(t.name, t.texture);
}

// Nothing is looked up here: clearing the flag makes the next resolve() find the new material and
// put the overrides on a fresh copy of it.
void RendererComponent::materialName(std::string name) {
  materialName_ = std::move(name);
  shared_ = nullptr;
  instance_ = nullptr;
  overridesApplied_ = false;
}

std::shared_ptr<Material> RendererComponent::sharedMaterial() {
  resolve();
  return shared_;
}

void RendererComponent::sharedMaterial(std::shared_ptr<Material> m) {
  overridesApplied_ = true;  // code chose the material: the file's overrides no longer apply
  instance_ = nullptr;
  shared_ = std::move(m);
  // Null goes back to the named material, and the overrides apply again.
  if (!shared_) {
    overridesApplied_ = false;
    resolve();
  }
}

std::shared_ptr<Material> RendererComponent::material() {
  resolve();
  if (!instance_) instance_ = shared_->instance();
  return instance_;
}

// resolve() must come first: with the overrides still pending, a later call would write them into
// `m`, or make a new copy after a null.
void RendererComponent::material(std::shared_ptr<Material> m) {
  resolve();
  instance_ = std::move(m);
}

std::shared_ptr<Material> RendererComponent::drawnMaterial() {
  resolve();
  return instance_ ? instance_ : shared_;
}

DrawItem RendererComponent::makeItem(std::shared_ptr<const MeshData> mesh, const glm::mat4& world) {
  DrawItem item;
  item.mesh = std::move(mesh);
  item.material = drawnMaterial();
  item.world = world;
  item.layer = sceneObject().layer();
  item.order = sortingOrder_;
  return item;
}

const std::vector<RendererComponent*>& RendererComponent::allEnabled() {
  static std::vector<RendererComponent*> sorted;
  // No real count is expected to equal this start value, so the first call sorts.
  static std::uint64_t sortedAt = ~std::uint64_t{0};
  if (sortedAt != EnabledList<RendererComponent>::changes()) {
    sorted = EnabledList<RendererComponent>::all();
    std::sort(sorted.begin(), sorted.end(), [](const RendererComponent* a, const RendererComponent* b) {
      return a->enableSerial() < b->enableSerial();
    });
    sortedAt = EnabledList<RendererComponent>::changes();
  }
  return sorted;
}

// Resolved at creation so a missing material name is reported when the scene loads, in a
// headless run too, not at the first frame that draws it.
void RendererComponent::onCreate() { resolve(); }
void RendererComponent::onEnable() { EnabledList<RendererComponent>::add(*this); }
void RendererComponent::onDisable() { EnabledList<RendererComponent>::remove(*this); }

FARSHOT_REGISTER(MaterialProperties) {
  registerRecord<MaterialColorProperty>("MaterialColorProperty")
      .field("name", &MaterialColorProperty::name)
      .field("value", &MaterialColorProperty::value);
  registerRecord<MaterialTextureProperty>("MaterialTextureProperty")
      .field("name", &MaterialTextureProperty::name)
      .field("texture", &MaterialTextureProperty::texture);
}

}  // namespace eng
