#pragma once
// RendererComponent: the base of every component that puts geometry into the frame (mesh,
// sprite, particle and line renderers). It owns the material choice: a material by name
// from the library (shared: edits show on every renderer that uses it), or this renderer's
// own instance (a copy made on first use of material(), or from the property overrides of
// the scene file). Enabled renderers on active objects are listed for the frame builder,
// which calls collect() once a frame after the late updates; the item's layer is the
// object's, so each camera's cullingMask selects it.
//
// Scene-file fields shared by every renderer:
//   "material": "Default-Material"                 library name (empty: the renderer's default)
//   "colors":   [{"name": "_Color", "value": [1, 0, 0]}]    set on the renderer's instance
//   "textures": [{"name": "_MainTex", "texture": {"texture": "Textures/Wood"}}]
//   "sortingOrder": 0                               draw order within one render queue
// Any colour or texture override gives the renderer its own instance when it is created.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/enabled_list.h"
#include "engine/render/render_frame.h"

namespace eng {

class Material;
class Texture;
struct AssetNameKind;
// Renderer material names: found through RenderAssets (render_assets.cpp).
extern const AssetNameKind kRenderMaterialName;

struct MaterialColorProperty {
  std::string name = "_Color";
  Color value = Color::white();
};

struct MaterialTextureProperty {
  std::string name = "_MainTex";
  std::shared_ptr<Texture> texture;
};

// The viewer renderers face (billboards, line strips): the main camera, else the first
// camera of the frame, else a default looking along +z from the origin.
struct DrawViewer {
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class RendererComponent : public Component {
 public:
  const std::string& materialName() const { return materialName_; }
  // Switches to the library's material of that name (empty: the default); drops the instance.
  void materialName(std::string name);
  // The shared material (resolved from the name on first use).
  std::shared_ptr<Material> sharedMaterial();
  // Draws with `m` as shared; drops the instance.
  void sharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material, copied from the shared one on first call.
  std::shared_ptr<Material> material();
  // Makes `m` this renderer's own material (null drops it: the shared one draws again).
  void material(std::shared_ptr<Material> m);
  bool hasMaterialInstance() const { return instance_ != nullptr; }
  // What is drawn: the instance when there is one, else the shared material.
  std::shared_ptr<Material> drawnMaterial();

  int sortingOrder() const { return sortingOrder_; }
  void sortingOrder(int order) { sortingOrder_ = order; }

  // Appends this frame's draw items. Called only while enabled on an active object.
  virtual void collect(std::vector<DrawItem>& out, const DrawViewer& viewer) = 0;
  // Every enabled renderer on an active object, in the order they were enabled.
  // Sorted again only when a renderer was enabled or disabled since the last call.
  static const std::vector<RendererComponent*>& allEnabled();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  EnabledSlot& enabledSlot() { return slot_; }
  std::uint64_t enableSerial() const { return slot_.serial; }

  // Registers the shared fields on a derived type's builder (in its registerType()).
  template <class Builder>
  static Builder& registerBaseFields(Builder& b) {
    b.assetName("material", &RendererComponent::materialName_, kRenderMaterialName)
        .field("colors", &RendererComponent::colors_)
        .field("textures", &RendererComponent::textures_)
        .field("sortingOrder", &RendererComponent::sortingOrder_);
    return b;
  }

 protected:
  // The library material used when the name is empty.
  virtual const char* defaultMaterialName() const = 0;
  DrawItem makeItem(std::shared_ptr<const MeshData> mesh, const glm::mat4& world);

 private:
  void resolve();

  std::string materialName_;
  std::vector<MaterialColorProperty> colors_;
  std::vector<MaterialTextureProperty> textures_;
  int sortingOrder_ = 0;
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> instance_;
  bool overridesApplied_ = false;
  EnabledSlot slot_;
};

}  // namespace eng
