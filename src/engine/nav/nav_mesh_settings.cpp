/*
 * Copies a scene's navigation build values into the struct the builder takes, and registers the
 * same six fields by name with the type registry.
 */
#include "engine/nav/nav_mesh_settings.h"

#include "engine/scene/type_registry.h"

namespace eng {

NavMeshBuildSettings NavMeshSettings::buildSettings() const {
  NavMeshBuildSettings s;
  s.agentRadius = agentRadius_;
  s.agentHeight = agentHeight_;
  s.agentMaxClimb = agentMaxClimb_;
  s.agentMaxSlope = agentMaxSlope_;
  s.cellSize = cellSize_;
  s.cellHeight = cellHeight_;
  // The setters store values as given, so they are sanitized here, before the cache key and the
  // build use them.
  return s.sanitized();
}

void NavMeshSettings::registerType() {
  registerComponent<NavMeshSettings>("NavMeshSettings")
      .field("agentRadius", &NavMeshSettings::agentRadius_)
      .field("agentHeight", &NavMeshSettings::agentHeight_)
      .field("agentMaxClimb", &NavMeshSettings::agentMaxClimb_)
      .field("agentMaxSlope", &NavMeshSettings::agentMaxSlope_)
      .field("cellSize", &NavMeshSettings::cellSize_)
      .field("cellHeight", &NavMeshSettings::cellHeight_);
}

FARSHOT_REGISTER(NavMeshSettings) { NavMeshSettings::registerType(); }

}  // namespace eng
