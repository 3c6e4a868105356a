#pragma once
// Shader programs of the GL backend: compile, link, and the uniform locations a draw sets.
// Private to gl_*.cpp; GL names are held as plain integers so no GL header is needed here.
#include <string>
#include <vector>

#include "engine/render/shader_library.h"

namespace eng::gl {

struct Program {
  unsigned id = 0;
  int mvp = -1, world = -1, normalMatrix = -1, cameraPos = -1;
  int lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fog = -1;
  int invViewProj = -1;
  int viewProj = -1, skyTop = -1, skyHorizon = -1, skyGround = -1, wind = -1, time = -1, clouds = -1;
  int shadowMap = -1, shadowMatrix = -1, shadowSplits = -1, shadowInfo = -1;
  int joints = -1, skinned = -1;
  int pointPos = -1, pointColor = -1, pointCount = -1;
  std::vector<int> colors;    // per ShaderDesc::colorProperties
  std::vector<int> floats;    // per ShaderDesc::floatProperties
  std::vector<int> textures;  // per ShaderDesc::textureProperties
};

// The texture unit shadow maps are bound to (after the material's own).
inline constexpr int kShadowUnit = 4;

// Builds the program; on failure returns a Program with id 0 and the driver's message.
Program buildProgram(const ShaderDesc& desc, GlslDialect dialect, std::string* message);
void destroyProgram(Program& program);

}  // namespace eng::gl
