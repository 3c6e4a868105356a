#include "engine/render/material_library.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {

std::shared_ptr<Material> builtin(const char* name, std::string_view shader) {
  return std::make_shared<Material>(name, std::string(shader));
}

}  // namespace

MaterialLibrary::MaterialLibrary(TextureLibrary* textures, std::string resourceRoot)
    : textures_(textures), root_(std::move(resourceRoot)) {
  add(builtin("Default-Material", kLitShader));
  add(builtin("Default-Unlit", kUnlitShader));
  add(builtin("Default-UI", kUiShader));
  add(builtin("Default-UI-Grayscale", kUiGrayscaleShader));
  add(builtin("Default-Particle", kParticleAlphaShader));
  add(builtin("Default-Sky", kSkyShader));
}

// Replaces a material of the same name for later lookups, while holders of the old pointer keep
// the old object. The name is copied first because m is moved from in the last line.
void MaterialLibrary::add(std::shared_ptr<Material> m) {
  if (!m) return;
  std::string name = m->name();
  standIns_.erase(name);
  materials_[name] = std::move(m);
}

bool MaterialLibrary::contains(std::string_view name) {
  if (materials_.count(name)) return true;
  if (standIns_.count(name)) return false;
  bool reported = false;
  return load(name, &reported) != nullptr;
}

std::shared_ptr<Material> MaterialLibrary::find(std::string_view name) {
  if (auto it = materials_.find(name); it != materials_.end()) return it->second;
  if (auto it = standIns_.find(name); it != standIns_.end()) return it->second;
  if (auto problem = resourceNameProblem(name)) {
    // Nothing is read outside the folder; the null stand-in keeps this to one line.
    log::error("material name '", name, "' refused (", *problem, "); nothing is read outside the resources");
    standIns_.emplace(std::string(name), nullptr);
    return nullptr;
  }
  bool reported = false;
  if (auto m = load(name, &reported)) return m;
  // reported is set when load has already logged the cause, so only a file that could not be
  // opened gets this line.
  if (!reported) log::error("missing material '", name, "'; showing magenta");
  auto standIn = std::make_shared<Material>(std::string(name), std::string(kUnlitShader));
  standIn->setMainColor(Color::magenta());
  standIns_.emplace(std::string(name), standIn);
  return standIn;
}

std::shared_ptr<Material> MaterialLibrary::load(std::string_view name, bool* reported) {
  // find refuses such names before it calls load, so this check covers calls from contains. It
  // must come before the name becomes part of a path.
  if (auto problem = resourceNameProblem(name)) {
    log::error("material name '", name, "' refused (", *problem, "); showing magenta");
    *reported = true;
    return nullptr;
  }
  // An empty root falls back to the content folder. With root "res", the name "ui/gold" reads
  // res/materials/ui/gold.material.json.
  std::filesystem::path root = root_.empty() ? contentRoot() / "resources" : std::filesystem::path(root_);
  std::filesystem::path path = root / "materials" / (std::string(name) + ".material.json");
  std::ifstream in(path);
  // Leaves reported untouched, which is how find tells a missing file from a bad one.
  if (!in) return nullptr;
  std::stringstream text;
  text << in.rdbuf();
  auto m = parse(name, text.str(), path.string());
  if (m)
    materials_[std::string(name)] = m;
  else
    *reported = true;  // parse said why; the stand-in follows without a second line
  return m;
}

// Builds a material from text without storing it; load does that. The first problem found ends the
// parse with null, so no half-filled material gets out. Keys that are not known here are ignored.
std::shared_ptr<Material> MaterialLibrary::parse(std::string_view name, std::string_view text,
                                                 std::string_view origin, std::string* why) {
  // With exceptions off, malformed text gives a discarded value, which is tested below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  // The reason goes either to the caller or to the log, never to both.
  auto fail = [&](std::string_view reason) -> std::shared_ptr<Material> {
    if (why)
      *why = reason;
    else
      log::error("material file ", origin, ": ", reason);
    return nullptr;
  };
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  auto m = std::make_shared<Material>(std::string(name), std::string(kUnlitShader));
  if (j.contains("shader")) {
    if (!j["shader"].is_string()) return fail("\"shader\" must be a string");
    m->setShader(j["shader"].get<std::string>());
  }
  if (j.contains("colors")) {
    if (!j["colors"].is_object()) return fail("\"colors\" must be an object");
    for (auto& [key, v] : j["colors"].items()) {
      if (!v.is_array() || v.size() < 3 || v.size() > 4)
        return fail("colors." + key + " must be [r, g, b(, a)]");
      for (auto& c : v)
        if (!c.is_number()) return fail("colors." + key + " must hold numbers");
      // Alpha defaults to opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
      m->setColor(key, Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                             v.size() == 4 ? v[3].get<float>() : 1.0f));
    }
  }
  if (j.contains("textures")) {
    if (!j["textures"].is_object()) return fail("\"textures\" must be an object");
    for (auto& [key, v] : j["textures"].items()) {
      if (!v.is_string()) return fail("textures." + key + " must be a texture name");
      auto name = v.get<std::string>();
      // With no texture library the name is not looked up, so a file can be checked without
      // loading its images.
      m->setTexture(key, textures_ ? textures_->find(name) : missingTexture());
    }
  }
  if (j.contains("floats")) {
    if (!j["floats"].is_object()) return fail("\"floats\" must be an object");
    for (auto& [key, v] : j["floats"].items()) {
      if (!v.is_number()) return fail("floats." + key + " must be a number");
      m->setFloat(key, v.get<float>());
    }
  }
  if (j.contains("renderQueue")) {
    // A value written as 3000.0 is refused, since JSON reads it as a float. Without the key the
    // material keeps -1, the shader's own queue.
    if (!j["renderQueue"].is_number_integer()) return fail("\"renderQueue\" must be an integer");
    m->setRenderQueue(j["renderQueue"].get<int>());
  }
  return m;
}

}  // namespace eng
