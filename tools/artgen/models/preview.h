#pragma once
// A contact sheet for the art's author: a model drawn from three quarters above in the game's
// sun, flat-shaded with a depth buffer, written as PNG. No GPU needed, so a model can be looked
// at before any scene uses it (artgen_models --preview DIR).
#include <string>

#include "models/mesh.h"

namespace artgen::models {

bool writePreview(const Model& model, const std::string& path, int size = 512);
// The same through a perspective eye (vertical field of view in degrees), as a player sees it.
bool writeEyePreview(const Model& model, const std::string& path, glm::vec3 eye, glm::vec3 forward, float fov,
                     int width, int height);

}  // namespace artgen::models
