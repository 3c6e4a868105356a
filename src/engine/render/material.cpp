/*
 * Stores shader properties in small per-type lists of name and value pairs, searched from the
 * front by name. Setters overwrite a known name or append a new one, so a name occurs once per
 * list and properties keep the order they were first set in.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace eng {
namespace {

// Templated on the list so that const getters get a const iterator and setters a mutable one.
template <class V>
auto findProperty(V& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}

template <class V, class T>
void setProperty(V& list, std::string_view name, T value) {
  auto it = findProperty(list, name);
  if (it != list.end())
    it->second = std::move(value);
  else
    list.emplace_back(std::string(name), std::move(value));
}

}  // namespace

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

void Material::setColor(std::string_view p, Color c) { setProperty(colors_, p, c); }

Color Material::color(std::string_view p, Color fallback) const {
  auto it = findProperty(colors_, p);
  return it != colors_.end() ? it->second : fallback;
}

bool Material::hasColor(std::string_view p) const { return findProperty(colors_, p) != colors_.end(); }

void Material::setTexture(std::string_view p, std::shared_ptr<Texture> t) {
  setProperty(textures_, p, std::move(t));
}

// A property set to a null texture reads the same as an absent one.
std::shared_ptr<Texture> Material::texture(std::string_view p) const {
  auto it = findProperty(textures_, p);
  return it != textures_.end() ? it->second : nullptr;
}

void Material::setFloat(std::string_view p, float v) { setProperty(floats_, p, v); }

float Material::getFloat(std::string_view p, float fallback) const {
  auto it = findProperty(floats_, p);
  return it != floats_.end() ? it->second : fallback;
}

// Copies the property lists and the render queue, so later edits to either material do not reach
// the other.
std::shared_ptr<Material> Material::instance() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  return copy;
}

}  // namespace eng
