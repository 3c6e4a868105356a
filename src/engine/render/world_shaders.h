#pragma once
// The world's built-in shaders (world_shaders.cpp): the lit family, the shadow caster and the
// sky clear. builtinShaders() lists them after Unlit.
#include <vector>

#include "engine/render/shader_library.h"

namespace eng {

void appendWorldShaders(std::vector<ShaderDesc>& all);

}  // namespace eng
