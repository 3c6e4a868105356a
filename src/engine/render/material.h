#pragma once
// A material: a shader name plus named colour, texture and float properties. Renderers
// either share one (edits show on every user) or take their own copy with instance().
// Held through std::shared_ptr; the renderer reads it during the frame it is drawn in.
//
// Property names follow the usual shader conventions: "_Color" main colour, "_MainTex"
// main texture, "_TintColor" the particle tint. Reading an absent property gives the
// fallback (white for colours, none for textures, 0 for floats).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/color.h"

namespace eng {

class Texture;

inline constexpr std::string_view kMainColor = "_Color";
inline constexpr std::string_view kMainTexture = "_MainTex";
inline constexpr std::string_view kTintColor = "_TintColor";

// Render queues: below kTransparentQueue draws front to back sorted by state; from it on
// back to front by distance.
inline constexpr int kBackgroundQueue = 1000;
inline constexpr int kGeometryQueue = 2000;
inline constexpr int kTransparentQueue = 3000;
inline constexpr int kOverlayQueue = 4000;

class Material {
 public:
  explicit Material(std::string name = "Material", std::string shader = "Unlit");

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void setShader(std::string shader) { shader_ = std::move(shader); }

  void setColor(std::string_view property, Color c);
  Color color(std::string_view property, Color fallback = Color::white()) const;
  bool hasColor(std::string_view property) const;

  void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> texture(std::string_view property) const;

  void setFloat(std::string_view property, float value);
  float getFloat(std::string_view property, float fallback = 0.0f) const;

  Color mainColor() const { return color(kMainColor); }
  void setMainColor(Color c) { setColor(kMainColor, c); }
  std::shared_ptr<Texture> mainTexture() const { return texture(kMainTexture); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture(kMainTexture, std::move(t)); }

  // -1 means the shader's own queue.
  int renderQueue() const { return renderQueue_; }
  void setRenderQueue(int queue) { renderQueue_ = queue; }

  // A copy for one renderer, named "<name> (Instance)"; textures stay shared.
  std::shared_ptr<Material> instance() const;

  const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
  const std::vector<std::pair<std::string, std::shared_ptr<Texture>>>& textures() const { return textures_; }
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

 private:
  std::string name_;
  std::string shader_;
  int renderQueue_ = -1;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace eng
