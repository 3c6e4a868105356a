#pragma once
// The world's built-in shaders (world_shaders.cpp): the lit family, the shadow caster and the
// sky clear. builtinShaders() lists them after Unlit.
#include <vector>

#include "engine/render/shader_library.h"

namespace eng {

// The vertex streams of every mesh at the locations the GL device binds them, shared by the
// vertex shaders of every built-in (a stream a shader does not read costs nothing).
#define ENG_GLSL_MESH_STREAMS              \
  "layout(location = 0) in vec3 a_position;\n" \
  "layout(location = 1) in vec3 a_normal;\n"   \
  "layout(location = 2) in vec4 a_color;\n"    \
  "layout(location = 3) in vec2 a_uv;\n"
// A copy's matrix in instanced draws (kInstanceAttribute); the identity elsewhere.
#define ENG_GLSL_INSTANCE_STREAM "layout(location = 12) in mat4 a_instance;\n"

void appendWorldShaders(std::vector<ShaderDesc>& all);

}  // namespace eng
