#pragma once
// Light: the scene's directional light (sun). It shines along its object's +z with a colour
// and an intensity. The renderer lights with one directional light: the frame builder takes
// the first enabled Light (in the order they were enabled); further ones are ignored.
// Owned by its object; read once a frame by the frame builder.
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/enabled_list.h"

namespace eng {

class Light final : public Component {
 public:
  // The light the frame uses, or null (the frame then keeps the renderer's default sun).
  static Light* main();

  Color color() const { return color_; }
  void color(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void intensity(float i) { intensity_ = i; }
  // Whether it casts shadows (drawn when the quality level has them).
  bool shadows() const { return shadows_; }
  void shadows(bool on) { shadows_ = on; }

  void onEnable() override;
  void onDisable() override;
  static void registerType();

  EnabledSlot& enabledSlot() { return slot_; }
  std::uint64_t enableSerial() const { return slot_.serial; }

 private:
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  bool shadows_ = true;
  EnabledSlot slot_;
};

}  // namespace eng
