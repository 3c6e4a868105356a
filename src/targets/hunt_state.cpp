// The "hunt" section of --state-out: every animal of the running hunt, where it is, what it
// is doing and what killed it, so a test can follow a hunt played through the real rig.
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/app/state_out.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/type_registry.h"
#include "match/game_controller.h"
#include "targets/animal_sounds.h"
#include "targets/shooting_characters.h"
#include "levels/shooting_characters_area.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

nlohmann::json vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

nlohmann::json animal(const ShootingCharacters& a) {
  nlohmann::json out;
  out["name"] = a.sceneObject().name();
  out["status"] = charactersStatusName(a.status());
  out["life"] = a.life();
  out["position"] = vec(a.transform().position());
  out["destination"] = vec(a.targetPosition);
  out["forward"] = vec(a.transform().forward());  // where it faces (an alerted one: the hunter)
  out["agent"] = a.navMeshAgent.get() != nullptr;
  const eng::Animator* anim = a.animator.get();
  out["animState"] = anim ? nlohmann::json(anim->currentState()) : nlohmann::json(nullptr);
  out["animSpeed"] = anim ? nlohmann::json(anim->getFloat("Speed")) : nlohmann::json(nullptr);
  // The gait the body shows (the heaviest clip of a blend) and the measured speed driving it.
  out["animMotion"] = anim ? nlohmann::json(anim->currentMotion()) : nlohmann::json(nullptr);
  out["animVelocity"] = anim ? nlohmann::json(anim->getFloat("Velocity")) : nlohmann::json(nullptr);
  nlohmann::json sounds = nlohmann::json::object();
  if (const AnimalSounds* voice = a.getComponent<AnimalSounds>())
    for (const auto& [event, count] : voice->played()) sounds[event] = count;
  out["sounds"] = sounds;
  int live = 0;
  for (const eng::Ref<ShootingTarget>& zone : a.targets)
    if (zone && zone->sceneObject().activeInHierarchy()) ++live;
  out["zones"] = a.targets.size();
  out["liveZones"] = live;
  const auto organ = a.killedBy();
  out["killedBy"] = organ ? nlohmann::json(organTargetTypeName(*organ)) : nlohmann::json(nullptr);
  return out;
}

void writeHunt(nlohmann::json& out) {
  const GameController* c = GameController::instance();
  const GamingData* d = c ? c->gamingData() : nullptr;
  out["present"] = d != nullptr;
  out["areas"] = ShootingCharactersArea::areasCount();
  nlohmann::json animals = nlohmann::json::array();
  if (d) {
    for (const auto& [kind, list] : d->inGameCharacters)
      for (const eng::Ref<LevelCharacter>& a : list)
        if (const auto* c = dynamic_cast<const ShootingCharacters*>(a.get())) animals.push_back(animal(*c));
  }
  out["animals"] = animals;
}

}  // namespace

FARSHOT_REGISTER(HuntState) { eng::StateOut::add("hunt", writeHunt); }

}  // namespace farshot
