#pragma once
// Olo_TargetBinding<V>: one property of some component on a scene object that the kit
// drives without knowing the component's type — the colour of a UI graphic, a
// renderer's material colour, a sprite's colour, a particle system's start colour,
// a camera's field of view, a UI text's string and font size.
//
// The kit asks Olo_TargetFinders for a binding by kind; the layer that owns the
// component (the UI toolkit, the renderer, the GUI widgets) installs a finder for each
// kind it provides, once at start-up. A kind nobody installed finds nothing, and the
// tween or label then skips that target, as it does for an object that lacks one.
// A binding holds a handle, so once its component is destroyed it reads as absent and
// writes do nothing. Main thread only.
//
// A finder may answer a binding that writes nothing when the component cannot take the
// value now (a renderer without a material): "has a material" is the finder's call.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/color.h"

namespace farshot {

template <class V>
class Olo_TargetBinding {
 public:
  using Getter = std::function<V(const eng::Component&)>;
  using Setter = std::function<void(eng::Component&, const V&)>;

  Olo_TargetBinding() = default;
  Olo_TargetBinding(eng::Component* component, Getter getter, Setter setter)
      : component_(component), get_(std::move(getter)), set_(std::move(setter)) {}

  explicit operator bool() const { return static_cast<bool>(component_); }
  eng::Component* component() const { return component_.get(); }

  // `fallback` when the component is gone.
  V get(const V& fallback = V{}) const {
    const eng::Component* c = component_.get();
    return c && get_ ? get_(*c) : fallback;
  }
  void set(const V& value) const {
    if (eng::Component* c = component_.get(); c && set_) set_(*c, value);
  }

 private:
  eng::Ref<eng::Component> component_;
  Getter get_;
  Setter set_;
};

// A named, typed property kind. The names are stable: installers and the kit meet on them.
template <class V>
struct Olo_TargetKind {
  std::string_view name;
};

class Olo_TargetFinders {
 public:
  template <class V>
  using Finder = std::function<Olo_TargetBinding<V>(eng::SceneObject&)>;

  // Replaces any finder of that kind.
  template <class V>
  static void install(Olo_TargetKind<V> kind, Finder<V> finder) {
    table<V>()[std::string(kind.name)] = std::move(finder);
  }
  template <class V>
  static void uninstall(Olo_TargetKind<V> kind) {
    if (auto it = table<V>().find(kind.name); it != table<V>().end()) table<V>().erase(it);
  }
  // An absent binding when no finder is installed or the object has no such target.
  template <class V>
  static Olo_TargetBinding<V> find(Olo_TargetKind<V> kind, eng::SceneObject& object) {
    auto it = table<V>().find(kind.name);
    return it == table<V>().end() || !it->second ? Olo_TargetBinding<V>() : it->second(object);
  }

 private:
  template <class V>
  static std::map<std::string, Finder<V>, std::less<>>& table() {
    static std::map<std::string, Finder<V>, std::less<>> finders;
    return finders;
  }
};

// The kinds the kit uses.
namespace Olo_Targets {
inline constexpr Olo_TargetKind<eng::Color> kUIGraphicColor{"UIGraphic.color"};
inline constexpr Olo_TargetKind<eng::Color> kRendererMainColor{"Renderer.material.color"};
inline constexpr Olo_TargetKind<eng::Color> kRendererTintColor{"Renderer.material._TintColor"};
inline constexpr Olo_TargetKind<eng::Color> kSpriteRendererColor{"SpriteRenderer.color"};
inline constexpr Olo_TargetKind<eng::Color> kParticleStartColor{"ParticleSystem.startColor"};
inline constexpr Olo_TargetKind<float> kGuiAlpha{"GUI_Alpha.alpha"};
inline constexpr Olo_TargetKind<float> kCanvasGroupAlpha{"CanvasGroup.alpha"};
inline constexpr Olo_TargetKind<float> kCameraFieldOfView{"Camera.fieldOfView"};
inline constexpr Olo_TargetKind<std::string> kUITextText{"UIText.text"};
inline constexpr Olo_TargetKind<int> kUITextFontSize{"UIText.fontSize"};
}  // namespace Olo_Targets

}  // namespace farshot
