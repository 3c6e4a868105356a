#pragma once
// Plants and stones. Trees stand on their origin with +y up; every species comes as a near
// model (LOD0), a lighter one (LOD1) and a far card (two crossed flat silhouettes).
#include <cstdint>

#include "models/mesh.h"

namespace artgen::models {

enum class Tree { Pine, Oak, Birch };
enum class Detail { Near, Mid, Far };
enum class RockSize { Small, Medium, Large };

Model tree(Tree species, Detail detail, uint32_t seed = 1);
Model bush(uint32_t seed);
Model grassClump(uint32_t seed);
Model rock(RockSize size, uint32_t seed);
Model fallenLog(uint32_t seed);

}  // namespace artgen::models
