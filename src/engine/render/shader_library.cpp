/*
 * Stores shaders in a vector whose indices stay valid, because add overwrites a shader of the same
 * name in place and nothing is removed. The constructor adds the built-in shaders first. resolve
 * answers an unknown name with index 0, so the built-in list has to start with the unlit shader.
 */
#include "engine/render/shader_library.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

ShaderLibrary::ShaderLibrary() {
  for (auto& s : builtinShaders()) add(std::move(s));
}

int ShaderLibrary::add(ShaderDesc desc) {
  ++version_;
  int existing = find(desc.name);
  if (existing >= 0) {
    shaders_[static_cast<size_t>(existing)] = std::move(desc);
    return existing;
  }
  shaders_.push_back(std::move(desc));
  return size() - 1;
}

int ShaderLibrary::find(std::string_view name) const {
  for (int i = 0; i < size(); ++i)
    if (shaders_[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

int ShaderLibrary::resolve(std::string_view name) const {
  int i = find(name);
  if (i >= 0) return i;
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    log::error("unknown shader '", name, "'; drawing with ", kUnlitShader);
  }
  return kUnlit;
}

std::string shaderHeader(GlslDialect dialect) {
  if (dialect == GlslDialect::Es300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

}  // namespace eng
