#pragma once
// Every model the game ships: its resource path (under content/resources, without ".glb")
// and how it is made. CMake reads the paths from the "{"Models/..." lines of model_list.cpp,
// so a model is listed once.
#include <functional>
#include <vector>

#include "models/mesh.h"

namespace artgen::models {

struct ModelEntry {
  const char* path;
  std::function<Model()> make;
};

const std::vector<ModelEntry>& modelList();

}  // namespace artgen::models
