/*
 * Compiles and links a ShaderDesc into a Program and looks up its uniform locations once, so that
 * draws need no lookups by name. Failures come back as id 0 with the driver's log, and the GL
 * objects made on the way are deleted. A successful build leaves no program in use, so a caller
 * that caches the current program must drop that cache.
 */
#include "engine/render/gl_programs.h"

#include "engine/render/gl_api.h"

namespace eng::gl {
namespace {

std::string infoLog(GLuint object, bool program) {
  GLint len = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  // The reported length counts the closing zero and may be 0. The buffer holds at least one
  // character, and the loop below strips zeros and line ends.
  std::string text(static_cast<size_t>(len > 0 ? len : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, len, nullptr, text.data());
  else
    glGetShaderInfoLog(object, len, nullptr, text.data());
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

// Returns 0 on failure, with the stage named in front of the log, as in "vertex: ...". The caller
// owns the shader otherwise.
GLuint compile(GLenum stage, const std::string& source, std::string* message) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (message)
      *message = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + infoLog(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program buildProgram(const ShaderDesc& desc, GlslDialect dialect, std::string* message) {
  Program p;
  std::string header = shaderHeader(dialect);
  // The dialect's header goes in front of the source, so a ShaderDesc's own text must not start
  // with a version line if the header brings one.
  GLuint vs = compile(GL_VERTEX_SHADER, header + desc.vertexSource, message);
  if (!vs) return p;
  GLuint fs = compile(GL_FRAGMENT_SHADER, header + desc.fragmentSource, message);
  if (!fs) {
    glDeleteShader(vs);
    return p;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // Shaders attached to a program are only marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (message) *message = "link: " + infoLog(prog, true);
    glDeleteProgram(prog);
    return p;
  }
  p.id = prog;
  // Gives -1 for a uniform that the shader lacks or that the compiler dropped as unused.
  auto at = [prog](const std::string& name) { return glGetUniformLocation(prog, name.c_str()); };
  p.mvp = at("u_mvp");
  p.world = at("u_world");
  p.normalMatrix = at("u_normalMatrix");
  p.cameraPos = at("u_cameraPos");
  p.lightDir = at("u_lightDir");
  p.lightColor = at("u_lightColor");
  p.ambient = at("u_ambient");
  p.fogColor = at("u_fogColor");
  p.fog = at("u_fog");
  p.invViewProj = at("u_invViewProj");
  p.viewProj = at("u_viewProj");
  p.skyTop = at("u_skyTop");
  p.skyHorizon = at("u_skyHorizon");
  p.skyGround = at("u_skyGround");
  p.wind = at("u_wind");
  p.time = at("u_time");
  p.clouds = at("u_clouds");
  p.shadowMap = at("u_shadowMap");
  p.shadowMatrix = at("u_shadowMatrix");
  p.shadowSplits = at("u_shadowSplits");
  p.shadowInfo = at("u_shadowInfo");
  p.joints = at("u_joints");
  p.pointPos = at("u_pointPos");
  p.pointColor = at("u_pointColor");
  p.pointCount = at("u_pointCount");
  p.skinned = at("u_skinned");
  // Missing uniforms are stored too, as -1, so that position i here still means property i of the
  // description.
  for (const auto& [name, value] : desc.colorProperties) p.colors.push_back(at(name));
  for (const auto& [name, value] : desc.floatProperties) p.floats.push_back(at(name));
  // Sampler units are set once, here, and stay with the program; glUniform needs it in use. The
  // texture property at position 2 reads unit 2.
  glUseProgram(prog);
  for (size_t i = 0; i < desc.textureProperties.size(); ++i) {
    int loc = at(desc.textureProperties[i]);
    p.textures.push_back(loc);
    if (loc >= 0) glUniform1i(loc, static_cast<GLint>(i));
  }
  if (p.shadowMap >= 0) glUniform1i(p.shadowMap, kShadowUnit);
  glUseProgram(0);
  return p;
}

// Resetting the whole struct also clears the locations, and a second call does nothing.
void destroyProgram(Program& p) {
  if (p.id) glDeleteProgram(p.id);
  p = {};
}

}  // namespace eng::gl
