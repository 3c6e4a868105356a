#pragma once
// Image: a sprite (or a plain colour when it has none) filling its rectangle. Simple
// stretches the sprite over the rectangle; Sliced keeps the border (pixels of the sprite:
// left, bottom, right, top) at its native size and stretches the middle, for panels and
// buttons that grow. Owned by its object; a missing sprite name shows magenta with one
// error line.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_ptr.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace eng {

class Sprite;

enum class ImageType { Simple, Sliced };

class Image : public Graphic, public LayoutElement {
 public:
  // What is shown; null draws the plain colour. Scene files write {"sprite": "UI/Button"}.
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void sprite(std::shared_ptr<const Sprite> s);
  // By name: a texture under resources/ shown whole; empty clears; a missing one shows
  // magenta with one error line.
  std::string spriteName() const;
  void spriteName(const std::string& name);

  ImageType type() const { return type_; }
  void type(ImageType t);
  // Sliced: left, bottom, right, top in sprite pixels.
  glm::vec4 border() const { return border_; }
  void border(glm::vec4 b);
  bool fillCenter() const { return fillCenter_; }
  void fillCenter(bool on);
  // Simple: fit the sprite inside the rectangle without stretching it.
  bool preserveAspect() const { return preserveAspect_; }
  void preserveAspect(bool on);

  // A plain image (no sprite) with a corner radius or an outline is a rounded box drawn by the
  // UI shader, crisp at any size. Radius and width are canvas units.
  float cornerRadius() const { return cornerRadius_; }
  void cornerRadius(float r);
  float outlineWidth() const { return outlineWidth_; }
  void outlineWidth(float w);
  Color outlineColor() const { return outlineColor_; }
  void outlineColor(Color c);
  // Multiplies the colour at the top edge, fading to the plain colour at the bottom: a
  // vertical gradient. White is none.
  Color gradientTop() const { return gradientTop_; }
  void gradientTop(Color c);

  // Makes the rectangle the sprite's size in pixels (one canvas unit per sprite pixel).
  void setNativeSize();
  glm::vec2 nativeSize() const;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float minHeight() const override { return 0; }
  float preferredHeight() const override;

  static void registerType();

 protected:
  void buildGeometry(const GraphicDrawContext& context, std::vector<UiQuad>& out) override;

 private:
  void changed();
  void buildSliced(const GraphicDrawContext& context, const Sprite& sprite, Color color,
                   std::vector<UiQuad>& out);

  std::shared_ptr<const Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  glm::vec4 border_{0, 0, 0, 0};
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float cornerRadius_ = 0;
  float outlineWidth_ = 0;
  Color outlineColor_{0, 0, 0, 1};
  Color gradientTop_ = Color::white();
};

}  // namespace eng
