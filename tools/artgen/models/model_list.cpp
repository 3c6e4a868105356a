/*
 * Ties resource paths to the functions that build their models, in one table. The tool's main
 * walks it in order, calls `make` for the paths it was given (or for the whole list if none were),
 * and writes the result to a file named after the path, using the text past the last slash as the
 * model's name. An entry holds a lambda, so setting up the table builds no geometry, and asking
 * for one path costs one model. Seeds and sizes are fixed here, not on the command line.
 */
#include "models/model_list.h"

#include "models/nature.h"
#include "models/range_props.h"
#include "models/terrain.h"
#include "models/weapons.h"

namespace artgen::models {

// The table is a function-local static: it is filled on the first call and lives until the program
// ends, so callers may keep the reference. The paths are string literals, which the entries point
// to without owning.
const std::vector<ModelEntry>& modelList() {
  // The three levels of a tree leave the seed at its default of 1, so they draw the same random
  // values: a pine's height comes out equal near, mid and far, and it does not grow or shrink when
  // the level changes. Giving one level its own seed would break that. Main compares paths whole,
  // case included, so a shortened name selects nothing.
  static const std::vector<ModelEntry> list = {
      {"Models/Nature/Pine", [] { return tree(Tree::Pine, Detail::Near); }},
      {"Models/Nature/PineLOD1", [] { return tree(Tree::Pine, Detail::Mid); }},
      {"Models/Nature/PineFar", [] { return tree(Tree::Pine, Detail::Far); }},
      {"Models/Nature/Oak", [] { return tree(Tree::Oak, Detail::Near); }},
      {"Models/Nature/OakLOD1", [] { return tree(Tree::Oak, Detail::Mid); }},
      {"Models/Nature/OakFar", [] { return tree(Tree::Oak, Detail::Far); }},
      {"Models/Nature/Birch", [] { return tree(Tree::Birch, Detail::Near); }},
      {"Models/Nature/BirchLOD1", [] { return tree(Tree::Birch, Detail::Mid); }},
      {"Models/Nature/BirchFar", [] { return tree(Tree::Birch, Detail::Far); }},
      {"Models/Nature/Bush", [] { return bush(1); }},
      {"Models/Nature/GrassClump", [] { return grassClump(1); }},
      {"Models/Nature/RockSmall", [] { return rock(RockSize::Small, 1); }},
      {"Models/Nature/RockMedium", [] { return rock(RockSize::Medium, 2); }},
      {"Models/Nature/RockLarge", [] { return rock(RockSize::Large, 3); }},
      {"Models/Nature/Log", [] { return fallenLog(1); }},
      {"Models/Range/Bench", [] { return shootingBench(); }},
      {"Models/Range/Sandbags", [] { return sandbags(); }},
      {"Models/Range/TargetFrame", [] { return targetFrame(); }},
      {"Models/Range/TargetPost", [] { return targetPost(); }},
      {"Models/Range/Board10", [] { return distanceBoard("10"); }},
      {"Models/Range/Board25", [] { return distanceBoard("25"); }},
      {"Models/Range/Board50", [] { return distanceBoard("50"); }},
      {"Models/Range/Board100", [] { return distanceBoard("100"); }},
      {"Models/Range/Board200", [] { return distanceBoard("200"); }},
      {"Models/Range/Board300", [] { return distanceBoard("300"); }},
      {"Models/Range/Fence", [] { return fence(); }},
      {"Models/Range/FlagPole", [] { return flagPole(); }},
      {"Models/Range/Flag", [] { return flag(); }},
      {"Models/Weapons/RifleBolt", [] { return rifle(Rifle::BoltAction); }},
      {"Models/Weapons/RifleSemi", [] { return rifle(Rifle::SemiAuto); }},
      {"Models/Weapons/RifleHeavy", [] { return rifle(Rifle::Heavy); }},
      {"Models/Weapons/RifleSuppressed", [] { return rifle(Rifle::Suppressed); }},
      {"Models/Weapons/ScopeShort", [] { return sight(Sight::Short); }},
      {"Models/Weapons/ScopeMedium", [] { return sight(Sight::Medium); }},
      {"Models/Weapons/ScopeLong", [] { return sight(Sight::Long); }},
      {"Models/Weapons/RedDot", [] { return sight(Sight::RedDot); }},
      {"Models/Weapons/RoundFullMetal", [] { return round(Round::FullMetal); }},
      {"Models/Weapons/RoundHollowPoint", [] { return round(Round::HollowPoint); }},
      {"Models/Weapons/RoundArmourPiercing", [] { return round(Round::ArmourPiercing); }},
      {"Models/Places/RangeTerrain", [] { return terrain(ground("Range")); }},
      {"Models/Places/RangeMountains", [] { return mountainRing(ground("Range")); }},
      {"Models/Places/RangeLane", [] { return lane(ground("Range")); }},
      {"Models/Places/RangeScatter", [] { return scatter(ground("Range")); }},
      {"Models/Places/MeadowTerrain", [] { return terrain(ground("Meadow")); }},
      {"Models/Places/MeadowMountains", [] { return mountainRing(ground("Meadow")); }},
      {"Models/Places/MeadowScatter", [] { return scatter(ground("Meadow")); }},
      {"Models/Places/UplandTerrain", [] { return terrain(ground("Upland")); }},
      {"Models/Places/UplandMountains", [] { return mountainRing(ground("Upland")); }},
      {"Models/Places/UplandScatter", [] { return scatter(ground("Upland")); }},
      {"Models/Places/CanyonTerrain", [] { return terrain(ground("Canyon")); }},
      {"Models/Places/CanyonMountains", [] { return mountainRing(ground("Canyon")); }},
      {"Models/Places/CanyonLane", [] { return lane(ground("Canyon")); }},
      {"Models/Places/CanyonScatter", [] { return scatter(ground("Canyon")); }},
  };
  // Handing back a reference avoids copying the entries and their std::function objects on each
  // call.
  return list;
}

}  // namespace artgen::models
