/*
 * Steers one hunted animal by passing a destination to its nav agent and a float to its animator.
 * onStart() finds both components and subscribes to the hit zones; a component that is absent is
 * skipped wherever it would be used. While Idle, update() resends targetPosition every frame,
 * whereas Run() sends it once and update() then watches for arrival. walkTime is shared by both:
 * last walking frame when Idle, start of the flight when running. Hits arrive through a zone's
 * onHited or a direct OrganHit() call, and Dead is final, since Alert(), Run() and OrganHit() all
 * return at once in it.
 */
#include "targets/shooting_characters.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/type_registry.h"
#include "levels/game_level.h"
#include "match/game_controller.h"
#include "levels/level_navigation.h"
#include "levels/shooting_characters_area.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

// Animator values the animal models are authored against.
constexpr float kSpeedWalking = 1.0f;
constexpr float kSpeedResting = 0.0f;
constexpr float kSpeedAlert = 0.06f;
constexpr float kSpeedRunning = 2.0f;

float now() { return static_cast<float>(eng::Time::time()); }

// Levels 3 and 9 send their animals running from the start and never alert them.
bool inFleeingLevel() {
  const GameController* controller = GameController::instance();
  // No controller, or a controller without a level, counts as not fleeing, so the animal then
  // starts Idle and can be alerted.
  const GameLevel* level = controller ? controller->gameLevel.get() : nullptr;
  if (!level) return false;
  return level->levelID() == ShootingCharacters::kFleeingLevelA ||
         level->levelID() == ShootingCharacters::kFleeingLevelB;
}

}  // namespace

void ShootingCharacters::onStart() {
  navMeshAgent = getComponent<eng::NavMeshAgent>();
  animator = getComponent<eng::Animator>();
  // The list is a registered field and may already hold entries; clearing it keeps a zone from
  // being listed twice.
  targets.clear();
  for (ShootingTarget* target : sceneObject().getComponentsInChildren<ShootingTarget>()) {
    targets.emplace_back(target);
    target->onHited.add(this, &ShootingCharacters::Handle_OnHited);
  }
  // Its own spot is the first destination, so the animal begins with a rest: if 5 s is drawn
  // below, it picks its first point about 5 s after this call.
  targetPosition = transform().position();
  walkWaitTime = eng::Random::range(kMinWalkWaitTime, kMaxWalkWaitTime);
  walkTime = now();
  // Comes last because Run() needs the agent and animator found above and replaces the destination
  // and walkTime just set.
  if (inFleeingLevel()) Run();
}

void ShootingCharacters::update() {
  eng::NavMeshAgent* agent = navMeshAgent.get();
  if (!agent) return;
  // With a stopping distance of 0.5, anything within 0.6 counts as arrived.
  const float arrived = agent->stoppingDistance() + kArrivalSlack;
  switch (m_status) {
    case CharactersStatus::Idle:
      if (agent->remainingDistance() > arrived) {
        setSpeedParameter(kSpeedWalking);
        walkTime = now();  // the rest counts from the moment of arrival
      } else {
        setSpeedParameter(kSpeedResting);
        // walkTime moves on with every walking frame, so the difference is time spent at rest. The
        // length drawn below is for the rest at the point just chosen.
        if (now() - walkTime >= walkWaitTime) {
          SetRandomLivePoint();
          walkWaitTime = eng::Random::range(kMinWalkWaitTime, kMaxWalkWaitTime);
        }
      }
      // Sent after the choice above, so a new point reaches the agent in the same frame.
      agent->speed(kWalkSpeed);
      agent->setDestination(targetPosition);
      break;
    case CharactersStatus::Run:
      // The age test keeps a flight from ending in its first second, even if the agent already
      // reports a short remaining distance.
      if (agent->remainingDistance() <= arrived && now() - walkTime > kRunOutAfter) {
        m_status = CharactersStatus::RunOut;
        // Safe in cover it stands still; left at "Speed" 2 its model would run on the spot.
        setSpeedParameter(kSpeedResting);
      }
      break;
    case CharactersStatus::Alert:
    case CharactersStatus::RunOut:
    case CharactersStatus::Attack:
    case CharactersStatus::Dead:
      break;
  }
}

// Stores the point without telling the agent; the Idle branch of update() does that, so a call in
// another state moves nothing.
void ShootingCharacters::SetRandomLivePoint() {
  targetPosition =
      ShootingCharactersArea::GetRandomPoint(ShootingCharactersArea::AreaType::Live, charactersType);
}

void ShootingCharacters::Alert() {
  if (m_status == CharactersStatus::Dead || inFleeingLevel()) return;
  // Leaving Idle stops update() from writing the walking speed and destination; the halt below
  // lasts until Run() lifts it.
  m_status = CharactersStatus::Alert;
  setSpeedParameter(kSpeedAlert);
  trigger("Alert");
  if (eng::NavMeshAgent* agent = navMeshAgent.get()) agent->isStopped(true);
}

void ShootingCharacters::Run() {
  if (m_status == CharactersStatus::Dead) return;
  const glm::vec3 p =
      ShootingCharactersArea::GetRandomPoint(ShootingCharactersArea::AreaType::Hide, charactersType);
  // Off the mesh the point itself: the agent walks as near to it as the mesh allows.
  targetPosition = LevelNavigation::nearestPoint(p, kHideSnapDistance).value_or(p);
  if (eng::NavMeshAgent* agent = navMeshAgent.get()) {
    // Alert() may have halted the agent, and a new destination alone is not relied on to release
    // it.
    agent->isStopped(false);
    agent->speed(kRunSpeed);
    agent->setDestination(targetPosition);
  }
  walkTime = now();
  // Without an agent the status stays Run, because update() returns before its arrival check.
  m_status = CharactersStatus::Run;
  setSpeedParameter(kSpeedRunning);
}

void ShootingCharacters::Handle_OnHited(ShootingTarget* target) {
  if (target) OrganHit(target->organTargetType());
}

void ShootingCharacters::OrganHit(ShootingOrganTargetType organ) {
  if (m_status == CharactersStatus::Dead) return;
  m_life = 0;
  // Set before the controller is told, so a second hit or a nested call stops at the guard above
  // and the kill is reported once.
  m_status = CharactersStatus::Dead;
  killedBy_ = organ;
  trigger("Dead");
  if (eng::NavMeshAgent* agent = navMeshAgent.get()) agent->isStopped(true);
  targetPosition = transform().position();
  // KillTarget() may lead to this object being destroyed. The ref then reads as null, and no
  // member may be touched after that.
  eng::Ref<ShootingCharacters> self(this);
  if (GameController* controller = GameController::instance()) controller->KillTarget(this, organ);
  if (!self) return;
  for (const eng::Ref<ShootingTarget>& zone : targets) {
    ShootingTarget* t = zone.get();
    // A zone on the animal's own object stays: switching it off would take the body away.
    if (t && &t->sceneObject() != &sceneObject()) t->sceneObject().setActive(false);
  }
}

void ShootingCharacters::setSpeedParameter(float value) {
  if (eng::Animator* a = animator.get()) a->setFloat("Speed", value);
}

void ShootingCharacters::trigger(const char* name) {
  if (eng::Animator* a = animator.get()) a->setTrigger(name);
}

std::string_view charactersStatusName(ShootingCharacters::CharactersStatus status) {
  using S = ShootingCharacters::CharactersStatus;
  switch (status) {
    case S::Idle:
      return "Idle";
    case S::Alert:
      return "Alert";
    case S::Run:
      return "Run";
    case S::RunOut:
      return "RunOut";
    case S::Attack:
      return "Attack";
    case S::Dead:
      return "Dead";
  }
  // Reached only by a value outside the enumerators, such as a bad cast.
  return "";
}

FARSHOT_REGISTER(ShootingCharacters) {
  using S = ShootingCharacters::CharactersStatus;
  using T = ShootingCharacters::CharactersType;
  // These names are separate literals from those in charactersStatusName(); a new status has to be
  // added in both places.
  eng::registerEnum<S>({{"Idle", S::Idle},
                        {"Alert", S::Alert},
                        {"Run", S::Run},
                        {"RunOut", S::RunOut},
                        {"Attack", S::Attack},
                        {"Dead", S::Dead}});
  eng::registerEnum<T>({{"Terrestrial", T::Terrestrial}, {"Flying", T::Flying}});
  eng::registerComponent<ShootingCharacters>("ShootingCharacters")
      .field("navMeshAgent", &ShootingCharacters::navMeshAgent)
      .field("animator", &ShootingCharacters::animator)
      .field("charactersType", &ShootingCharacters::charactersType)
      .field("m_status", &ShootingCharacters::m_status)
      .field("m_life", &ShootingCharacters::m_life)
      .field("walkWaitTime", &ShootingCharacters::walkWaitTime)
      .field("walkTime", &ShootingCharacters::walkTime)
      .field("targets", &ShootingCharacters::targets)
      .field("targetPosition", &ShootingCharacters::targetPosition);
}

}  // namespace farshot
