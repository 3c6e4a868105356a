#pragma once
// Graphic: the base of everything a canvas draws (Image, Text): a colour, a material and
// whether it takes the pointer. Owned by its object, which must carry a RectTransform
// (without one the graphic draws nothing and cannot be hit).
//
// A graphic's quads are cached: they are generated again only when the graphic says its
// look changed (every setter here and in the subclasses does) or its placement, its
// rectangle or the alpha of the groups above it moved. Subclasses call
// markGeometryDirty() from their own setters.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class Material;
class RectTransform;
class Canvas;
struct AssetNameKind;
// Graphic material names: found through UiAssets (ui_assets.cpp).
extern const AssetNameKind kUiMaterialName;

// What a graphic is drawn with this time. `world` maps its local units to screen pixels.
struct GraphicDrawContext {
  glm::mat4 world{1.0f};
  UiRect rect;
  float alpha = 1;  // of the canvas groups above
  std::uint64_t version = 0;
  bool operator==(const GraphicDrawContext&) const = default;
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void color(Color c);
  // Set by a Selectable's colour transition; multiplies color() when drawn, so code that
  // reads and restores color() never sees the press tint.
  Color tint() const { return tint_; }
  void tint(Color c);

  // The material by name (scene data); empty draws with the UI default.
  const std::string& materialName() const { return materialName_; }
  void materialName(std::string name);
  // What draws: the one set in code, else the named one (a missing name shows magenta
  // with one error line), else null for the UI default.
  std::shared_ptr<const Material> material() const;
  void material(std::shared_ptr<const Material> m);

  bool raycastTarget() const { return raycastTarget_; }
  void raycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform* rectTransform() const;
  // Whether the screen point falls on this graphic (its rectangle).
  virtual bool hitTest(glm::vec2 screenPoint) const;

  // --- Drawing (the canvas calls these).
  void markGeometryDirty() { ++version_; }
  // Moves whenever the quads would differ; a subclass adds what else they depend on.
  virtual std::uint64_t geometryVersion() const { return version_; }
  // The quads for this context, regenerated only when the context changed.
  const std::vector<UiQuad>& quads(const GraphicDrawContext& context);

  void onEnable() override { markGeometryDirty(); }

  // Registers the fields this base owns on a derived type's table.
  template <class B>
  static void addFields(B& builder) {
    builder.field("color", &Graphic::color_)
        .assetName("material", &Graphic::materialName_, kUiMaterialName)
        .field("raycastTarget", &Graphic::raycastTarget_);
  }

 protected:
  // Appends this graphic's quads (screen pixels) for `context`.
  virtual void buildGeometry(const GraphicDrawContext& context, std::vector<UiQuad>& out) = 0;
  // Colour with tint, group alpha and the final clamp applied.
  Color drawColor(const GraphicDrawContext& context) const;

  Color color_ = Color::white();
  std::string materialName_;
  bool raycastTarget_ = true;

 private:
  friend class CanvasGeometry;
  void applyShadows(const GraphicDrawContext& context, std::vector<UiQuad>& quads) const;

  Color tint_ = Color::white();
  std::shared_ptr<const Material> materialOverride_;
  mutable std::shared_ptr<const Material> resolved_;
  mutable std::string resolvedName_;
  mutable std::uint64_t resolvedGeneration_ = 0;
  std::uint64_t version_ = 1;
  GraphicDrawContext cachedFor_;
  bool hasCache_ = false;
  std::vector<UiQuad> cache_;
  bool reportedNoRect_ = false;
};

// A quad of local rectangle [lo, hi] mapped through `world` (pixels).
UiQuad makeUiQuad(const glm::mat4& world, glm::vec2 lo, glm::vec2 hi, Color color,
                  std::shared_ptr<const Texture> texture = nullptr, UvRect uv = {});

}  // namespace eng
