// The "targets" section of --state-out: what the player can see of a target level's targets
// (the placed group, each scoring target with its face and the bullet holes on it).
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"
#include "match/game_controller.h"
#include "targets/round_target_renderer.h"
#include "targets/shooting_target.h"
#include "targets/shooting_target_setting.h"

namespace farshot {
namespace {

nlohmann::json vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// A target without a round renderer yields null. With one, the object always has "vertices",
// "material" and "atlas": a missing mesh counts as 0 vertices, and the other two turn null when a
// link is missing.
nlohmann::json face(RoundTargetRenderer* renderer) {
  if (!renderer) return nullptr;
  nlohmann::json out = {{"vertices", renderer->mesh() ? renderer->mesh()->vertexCount() : 0}};
  eng::MeshRenderer* drawn = renderer->meshRenderer.get();
  out["material"] = drawn ? nlohmann::json(drawn->materialName()) : nlohmann::json(nullptr);
  // Each step of the chain from mesh renderer to material to main texture may be absent, so each
  // falls back to null before the next one is followed. The atlas is reported as a [width, height]
  // pair.
  const std::shared_ptr<eng::Material> material = drawn ? drawn->sharedMaterial() : nullptr;
  const std::shared_ptr<eng::Texture> atlas = material ? material->mainTexture() : nullptr;
  out["atlas"] = atlas ? nlohmann::json({atlas->width(), atlas->height()}) : nlohmann::json(nullptr);
  return out;
}

// Counts by name among the target's direct children: a child named like the bulletHoles object is
// a hole. Renaming the holes or placing them under another parent would change the result.
int holes(const ShootingTarget& target) {
  const eng::SceneObject* hole = target.bulletHoles.get();
  if (!hole) return 0;
  int count = 0;
  for (std::size_t i = 0; i < target.sceneObject().childCount(); ++i)
    if (target.sceneObject().child(i)->name() == hole->name()) ++count;
  return count;
}

// The group comes from the game controller, but the target list comes from the active scene, so
// targets are still listed when there is no controller.
void writeTargets(nlohmann::json& out) {
  const GameController* c = GameController::instance();
  // The cast gives null for a missing setting as well as for one of another kind; both are written
  // as a null "group".
  const auto* group = c ? dynamic_cast<const ShootingTargetSetting*>(c->targetSetting()) : nullptr;
  out["group"] =
      group ? nlohmann::json({{"path", group->sceneObject().path()},
                              {"type", group->type == ShootingTargetSetting::TargetSettingType::Standard
                                           ? "Standard"
                                           : "SpawnTarget"},
                              {"position", vec(group->transform().position())}})
            : nlohmann::json(nullptr);
  nlohmann::json list = nlohmann::json::array();
  // Animals' organ zones are reported by the hunt; here the faces and plates of the range.
  for (ShootingTarget* t : eng::World::current().activeScene().findComponents<ShootingTarget>()) {
    // With Organs skipped here, whatever is not Ring below can be labelled "Mesh"; a new target
    // type would get that label too.
    if (t->targetType == ShootingTarget::ShootingTargetType::Organs) continue;
    list.push_back({{"path", t->sceneObject().path()},
                    {"type", t->targetType == ShootingTarget::ShootingTargetType::Ring ? "Ring" : "Mesh"},
                    {"position", vec(t->transform().position())},
                    {"face", face(t->roundTargetRenderer())},
                    {"holes", holes(*t)}});
  }
  out["targets"] = list;
}

}  // namespace

FARSHOT_REGISTER(TargetsState) { eng::StateOut::add("targets", writeTargets); }

}  // namespace farshot
