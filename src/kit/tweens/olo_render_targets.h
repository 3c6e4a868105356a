#pragma once
// Olo_RenderTargets: installs the kit's target finders (olo_target_binding.h) for the
// renderer's components: a renderer's material main colour and "_TintColor", a sprite
// renderer's colour, a particle system's start colour. Installed at program start. The
// camera's field of view is installed by the shooter, whose aiming zoom drives it.
//
// "The renderer" is the first renderer component of any kind on the object (a sprite or
// particle renderer is one too). Writing its colour gives it its own material instance
// on first use, so tweening one target never recolours others sharing the material.
namespace farshot {

class Olo_RenderTargets {
 public:
  static void install();
};

}  // namespace farshot
