#pragma once
// NavMeshSettings: how the scene's navigation mesh is built: the size of the largest agent
// that walks it and the voxel size. One per scene (on a "Navigation" object, say); a scene
// without one builds with the defaults, which suit agents from human size down to a metre
// tall. Bad values log and take their defaults at the build. Read when the mesh is built (navigation.h).
#include "engine/core/component.h"
#include "engine/nav/nav_mesh_build_settings.h"

namespace eng {

class NavMeshSettings final : public Component {
 public:
  float agentRadius() const { return agentRadius_; }
  void agentRadius(float v) { agentRadius_ = v; }
  float agentHeight() const { return agentHeight_; }
  void agentHeight(float v) { agentHeight_ = v; }
  float agentMaxClimb() const { return agentMaxClimb_; }
  void agentMaxClimb(float v) { agentMaxClimb_ = v; }
  float agentMaxSlope() const { return agentMaxSlope_; }  // degrees
  void agentMaxSlope(float v) { agentMaxSlope_ = v; }
  float cellSize() const { return cellSize_; }
  void cellSize(float v) { cellSize_ = v; }
  float cellHeight() const { return cellHeight_; }
  void cellHeight(float v) { cellHeight_ = v; }

  NavMeshBuildSettings buildSettings() const;
  static void registerType();

 private:
  float agentRadius_ = NavMeshBuildSettings{}.agentRadius;
  float agentHeight_ = NavMeshBuildSettings{}.agentHeight;
  float agentMaxClimb_ = NavMeshBuildSettings{}.agentMaxClimb;
  float agentMaxSlope_ = NavMeshBuildSettings{}.agentMaxSlope;
  float cellSize_ = NavMeshBuildSettings{}.cellSize;
  float cellHeight_ = NavMeshBuildSettings{}.cellHeight;
};

}  // namespace eng
