#pragma once
// Writes a Model as one binary glTF 2.0 file (.glb): one mesh, one primitive per part, a
// metallic-roughness material per part, vertex colours where a part has them. The game's
// left-handed space is mirrored across x into glTF's right-handed one (winding reversed), so a
// model's front stays at +z and a loader that mirrors x back sees the model as it was built.
#include <string>

#include "models/mesh.h"

namespace artgen::models {

// Writes beside `path` and renames into place; false (with one line on stderr) on failure.
bool writeGlb(const Model& model, const std::string& name, const std::string& path);

}  // namespace artgen::models
