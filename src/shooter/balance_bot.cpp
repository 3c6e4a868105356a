/*
 * Plays a level through the shooter rig without a person, missing by amounts that depend on a
 * chosen skill. update() steps through Idle, Raising, Holding and Fired: pick a visible target,
 * raise the scope, hold with an error drawn for this shot, fire, and wait until the rig is ready
 * again. The target's recent positions feed trackedPoint(), which aimAt() combines with wind and
 * sway. The "bot" script command makes the bot on a kept object, where instance() finds it for the
 * "bot" state section.
 */
#include "shooter/balance_bot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/script.h"
#include "engine/app/state_out.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "levels/game_level.h"
#include "levels/level_character.h"
#include "match/game_controller.h"
#include "match/gaming_data.h"
#include "match/shooting_wind.h"
#include "shooter/look_at.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_player_controller.h"
#include "shooter/shot_ray.h"
#include "shooter/shot_resolution.h"
#include "targets/shooting_target.h"

namespace farshot {

namespace {

constexpr const char* kBotObject = "BalanceBot";
constexpr const char* kObjectivePlay = "/GameHUD/Objective/Play";
constexpr float kTwoPi = 6.2831853f;

using Status = ShooterRig::PlayerGamingStatus;

bool decided(GameController::GameStatus s) {
  return s == GameController::GameStatus::LevelComplete || s == GameController::GameStatus::LevelLose;
}

// The organ a hunter goes for when any kill counts: the largest sure zone first.
int organPreference(ShootingOrganTargetType organ) {
  // chooseTarget() adds half of this rank to a turning cost that runs from 0 to 2, so Body dead
  // ahead (0 + 1.0) ties with Heart at a right angle (1 + 0).
  switch (organ) {
    case ShootingOrganTargetType::Heart: return 0;
    case ShootingOrganTargetType::Lung: return 1;
    case ShootingOrganTargetType::Body: return 2;
    case ShootingOrganTargetType::Neck: return 3;
    case ShootingOrganTargetType::Head: return 4;
    default: return 5;
  }
}

}  // namespace

std::optional<BotSkill> BotSkill::named(std::string_view name) {
  // Milliradians: a ring of the range's target is 167 mm wide, 1.1 mrad at 150 m.
  if (name == "novice") return BotSkill{"novice", 2.5f, 2.0f, 0.45f, 0.9f, 1.0f, 0.3f, 1.5f};
  if (name == "average") return BotSkill{"average", 1.2f, 1.0f, 0.35f, 0.4f, 0.6f, 0.12f, 1.0f};
  if (name == "expert") return BotSkill{"expert", 0.3f, 0.25f, 0.25f, 0.1f, 0.35f, 0.03f, 0.5f};
  return std::nullopt;
}

glm::vec3 windCompensatedAim(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& drift) {
  const glm::vec3 toTarget = target - eye;
  const float distance = glm::length(toTarget);
  if (distance <= 0) return target;
  // The shot goes along forward x L + drift. For it to go along dir, forward = (k dir - drift) / L
  // with the k that makes forward a unit vector: k^2 - 2k (dir.drift) + |drift|^2 - L^2 = 0.
  const glm::vec3 dir = toTarget / distance;
  const float L = kShotDirectionLength;
  const float along = glm::dot(dir, drift);
  // With the drift shorter than L, the larger root is the positive one. For L 10 and a sideways
  // drift of 6, k is sqrt(100 - 36) = 8, and (8 dir - drift) / 10 has length 1. When the drift
  // across the line exceeds L there is no solution; max() keeps the root real and the normalize
  // below restores a unit direction.
  const float k = along + std::sqrt(std::max(0.0f, along * along - glm::dot(drift, drift) + L * L));
  const glm::vec3 forward = (k * dir - drift) / L;
  return eye + glm::normalize(forward) * distance;
}

BalanceBot* BalanceBot::instance() {
  eng::World* world = eng::World::currentOrNull();
  if (!world) return nullptr;
  eng::SceneObject* holder = world->persistentScene().find(std::string("/") + kBotObject);
  return holder ? holder->getComponent<BalanceBot>() : nullptr;
}

// Walks the hits from near to far until one settles the answer. The target itself or another part
// of the same animal counts as seen, a puncture target lets the ray go on, and anything else in
// front blocks it. Running out of hits also means not seen.
bool BalanceBot::visible(const glm::vec3& eye, const ShootingTarget& target) const {
  const glm::vec3 point = target.transform().position();
  std::vector<ShotHit> hits = castShotRay(eye, point - eye);
  sortNearestFirst(hits, eye);
  const LevelCharacter* animal = target.sceneObject().getComponentInParent<LevelCharacter>();
  for (const ShotHit& hit : hits) {
    if (glm::length(hit.point - eye) > glm::length(point - eye) + 1.0f) return false;
    ShootingTarget* t = hit.target.get();
    if (!t) return false;  // a hill, a tree, a wall
    if (t == &target) return true;
    if (animal && t->sceneObject().getComponentInParent<LevelCharacter>() == animal) return true;
    if (!t->isPuncture) return false;
  }
  return false;
}

// Returns the cheapest visible target, or null. On a Kill level only organs of living animals
// compete, narrowed by the goal's character and fixed organ; otherwise organs are skipped, as are
// rings that score nothing at their own position.
ShootingTarget* BalanceBot::chooseTarget(ShootingPlayerController& rig) {
  const GameController* controller = GameController::instance();
  const GameLevel* level = controller ? controller->gameLevel.get() : nullptr;
  const bool hunt = level && level->goalType() == ShootingGameGoalType::Kill;
  const GameLevelKillGoalData* goal = hunt ? &level->killGoalData() : nullptr;
  const eng::Transform& eye = rig.mainCamera() ? rig.mainCamera()->transform() : rig.transform();
  const glm::vec3 from = eye.position();
  const glm::vec3 ahead = eye.forward();

  ShootingTarget* best = nullptr;
  float bestCost = 1e9f;
  for (ShootingTarget* t : eng::World::current().activeScene().findComponents<ShootingTarget>()) {
    if (!t->enabled()) continue;
    const glm::vec3 p = t->transform().position();
    const glm::vec3 d = p - from;
    const float distance = glm::length(d);
    if (distance < 1.0f) continue;
    // Turning costs: the nearest to the line of sight first, so a shooter works along a row.
    float cost = 1.0f - glm::dot(d / distance, ahead);
    if (hunt) {
      if (t->targetType != ShootingTarget::ShootingTargetType::Organs) continue;
      const LevelCharacter* animal = t->sceneObject().getComponentInParent<LevelCharacter>();
      if (!animal || animal->status() == LevelCharacter::CharactersStatus::Dead) continue;
      // Compared by object name, so an animal named like the goal's character qualifies even if it
      // is another object.
      if (goal && goal->characters() && animal->sceneObject().name() != goal->characters()->sceneObject().name())
        continue;
      if (goal && goal->isFixedOrgan()) {
        if (t->organTargetType() != goal->fixedOrgan()) continue;
      } else {
        cost += 0.5f * static_cast<float>(organPreference(t->organTargetType()));
      }
    } else {
      if (t->targetType == ShootingTarget::ShootingTargetType::Organs) continue;
      if (t->targetType == ShootingTarget::ShootingTargetType::Ring && t->GetRing(p) <= 0) continue;
    }
    // The cost is tested first so that rays are cast only for a target that would win.
    if (cost >= bestCost || !visible(from, *t)) continue;
    best = t;
    bestCost = cost;
  }
  return best;
}

glm::vec3 BalanceBot::trackedPoint() const {
  // The eye trails a moving target: where it was trackLag seconds ago.
  const double wanted = eng::Time::time() - skill.trackLag;
  // Samples run from oldest to newest, so the first one at or after the wanted time is taken: at
  // 10.0 s with a lag of 0.3 it is the first from 9.7 on. A history shorter than the lag gives its
  // oldest point.
  for (const auto& [at, point] : track_)
    if (at >= wanted) return point;
  return track_.empty() ? glm::vec3(0) : track_.back().second;
}

void BalanceBot::aimAt(ShootingPlayerController& rig, bool withError) {
  const ShootingTarget* target = target_.get();
  if (!target) return;
  const eng::Transform& eye = rig.mainCamera() ? rig.mainCamera()->transform() : rig.transform();
  const glm::vec3 from = eye.position();
  glm::vec3 point = withError ? trackedPoint() : target->transform().position();
  if (withError) {
    const GameController* controller = GameController::instance();
    if (const ShootingWind* wind = controller ? controller->gameWind() : nullptr) {
      const ShootingBullet* bullet = rig.bulletPrefab.get();
      const float resistance = bullet ? bullet->windResistance.value : 0.0f;
      const glm::vec3 drift = wind->direction * wind->intensity * (1 - resistance / 100);
      // The shooter's reading of the wind scales the correction: 1 cancels the drift, 1.1 corrects
      // a tenth too much.
      point = windCompensatedAim(from, point, drift * windRead_);
    }
    const float distance = glm::length(point - from);
    const float sway = skill.swayMrad * static_cast<float>(std::sin(swayPhase_ + kTwoPi * skill.swayHz * eng::Time::time()));
    // Milliradians times metres over 1000 gives metres: 1.2 mrad of aim error with -0.2 of sway at
    // 150 m is 0.15 m. The value is signed, as sway can outweigh the aim error.
    lastErrorM = (errorMrad_ + sway) * distance / 1000.0f;
    point += errorDir_ * lastErrorM;
  }
  std::string error;
  LookAt(rig, point, error);
}

void BalanceBot::clickPlay() {
  // Unscaled time, because game time stands still behind the panel; the mark is set before the
  // click, so a failed one waits half a second too.
  if (eng::Time::unscaledTime() - lastPlayClick_ < 0.5) return;
  const eng::SceneObject* play = eng::World::current().find(kObjectivePlay);
  if (!play || !play->activeInHierarchy()) return;
  lastPlayClick_ = eng::Time::unscaledTime();
  const eng::ScriptCommand* click = eng::ScriptCommands::find("click");
  std::string error;
  if (click && (*click)({{"do", "click"}, {"path", kObjectivePlay}}, error)) ++playsClicked;
}

void BalanceBot::update() {
  GameController* controller = GameController::instance();
  ShootingPlayerController* rig = ShootingPlayerController::instance();
  if (!controller || !rig) {
    phase_ = Phase::Idle;
    return;
  }
  // Checked before the phases, so that a decided level gets no more clicks or shots; decidedAt
  // keeps the first moment it was seen.
  if (decided(controller->gameStatus)) {
    if (decidedAt < 0) decidedAt = eng::Time::time();
    if (quitWhenDecided && eng::Time::time() - decidedAt > 0.5) eng::World::current().requestQuit();
    return;
  }
  // The objective panel holds the level (time stands still) until its Play.
  clickPlay();
  if (controller->gameStatus != GameController::GameStatus::Gaming || eng::Time::timeScale() <= 0) return;
  const double now = eng::Time::time();
  if (gamingSince < 0) gamingSince = now;
  // Sampled before the phases run, so Holding has at least this frame's position; two samples stay
  // even when older than a second.
  if (const ShootingTarget* t = target_.get()) {
    track_.emplace_back(now, t->transform().position());
    while (track_.size() > 2 && track_.front().first < now - 1.0) track_.pop_front();
  }
  if (rig->isAIControl() || !rig->enabled()) {
    phase_ = Phase::Idle;
    return;
  }
  const Status status = rig->gamingStatus();
  switch (phase_) {
    case Phase::Idle: {
      // The rig raises the scope by itself after a shot, so a scope already up is taken as it is.
      const bool ready = status == Status::Wait || status == Status::ToAim || status == Status::Aim;
      // lookAround counts from the start of play, so it delays the first shot and not the later
      // ones.
      if (!ready || rig->roundPending() || now - gamingSince < skill.lookAround) return;
      ShootingTarget* t = chooseTarget(*rig);
      if (!t) return;
      target_ = t;
      // Positions of the former target would otherwise be read as the new one's past.
      track_.clear();
      aimAt(*rig, false);
      if (status == Status::Wait) rig->Aim();
      phase_ = Phase::Raising;
      phaseSince_ = now;
      return;
    }
    case Phase::Raising:
      // The rig must have left Wait by now; if it has not, or the target is gone, the choice is
      // made afresh.
      if (!target_.get() || status == Status::Wait) {
        phase_ = Phase::Idle;
        return;
      }
      aimAt(*rig, false);
      if (status != Status::Aim) return;
      {
        // These values are drawn once per shot and stay fixed while holding, so the miss keeps to
        // one line through the aim point and sway moves along it.
        std::normal_distribution<float> gauss(0.0f, 1.0f);
        const float a = std::uniform_real_distribution<float>(0.0f, kTwoPi)(random_);
        const eng::Transform& eye = rig->mainCamera() ? rig->mainCamera()->transform() : rig->transform();
        errorDir_ = eye.right() * std::cos(a) + eye.up() * std::sin(a);
        errorMrad_ = std::abs(gauss(random_)) * skill.aimMrad * 1.2533f;  // mean |N| = sd
        windRead_ = 1.0f + gauss(random_) * skill.windError;
        swayPhase_ = std::uniform_real_distribution<float>(0.0f, kTwoPi)(random_);
      }
      phase_ = Phase::Holding;
      phaseSince_ = now;
      return;
    case Phase::Holding:
      if (!target_.get() || status != Status::Aim) {
        phase_ = Phase::Idle;
        return;
      }
      // Aimed before firing, so the shot uses this update's aim; reaction is the time held since
      // the scope came up.
      aimAt(*rig, true);
      if (now - phaseSince_ < skill.reaction) return;
      lastTarget = target_->sceneObject().path();
      rig->Fire();
      ++shotsFired;
      phase_ = Phase::Fired;
      phaseSince_ = now;
      return;
    case Phase::Fired:
      // The rig passes through its flight and hit display back to Wait with the next bullet.
      if (status == Status::Wait && !rig->roundPending() && now - phaseSince_ > 0.2) phase_ = Phase::Idle;
      return;
  }
}

namespace {

void writeBot(nlohmann::json& section) {
  const BalanceBot* bot = BalanceBot::instance();
  if (!bot) return;
  // Indexed by the phase's number, so the order must follow the Phase enumeration.
  static constexpr const char* kPhases[] = {"Idle", "Raising", "Holding", "Fired"};
  nlohmann::json out = {{"skill", bot->skill.name},
                        {"phase", kPhases[static_cast<int>(bot->phase())]},
                        {"shotsFired", bot->shotsFired},
                        {"playsClicked", bot->playsClicked},
                        {"lastTarget", bot->lastTarget},
                        {"lastErrorM", bot->lastErrorM}};
  // Null until play has begun, then the running time, frozen once decided: play from 3 s and a
  // decision at 45 s give 42.
  out["matchSeconds"] = bot->gamingSince < 0 ? nlohmann::json(nullptr)
                                             : nlohmann::json((bot->decidedAt < 0 ? eng::Time::time() : bot->decidedAt) -
                                                              bot->gamingSince);
  section = std::move(out);
}

}  // namespace

FARSHOT_REGISTER(BalanceBotCommand) {
  eng::StateOut::add("bot", writeBot);
  eng::ScriptCommands::add("bot", [](const nlohmann::json& step, std::string& error) {
    const auto name = step.find("skill");
    const std::string skillName = name != step.end() && name->is_string() ? name->get<std::string>() : "";
    std::optional<BotSkill> skill = BotSkill::named(skillName);
    // Checked before the old bot is removed, so a bad skill name leaves a running bot in place.
    if (!skill) {
      error = "needs \"skill\": \"novice\", \"average\" or \"expert\"";
      return false;
    }
    eng::World& world = eng::World::current();
    // instance() finds the bot by this path, so the old holder has to go before a new one takes
    // its name.
    if (eng::SceneObject* old = world.persistentScene().find(std::string("/") + kBotObject)) world.destroyNow(*old);
    eng::SceneObject& holder = world.createObject(kBotObject);
    BalanceBot& bot = holder.addComponent<BalanceBot>();
    world.keepAcrossLoads(holder);
    bot.skill = *skill;
    const auto seed = step.find("seed");
    // A missing, negative or fractional seed falls back to 1.
    bot.seed(seed != step.end() && seed->is_number_unsigned() ? seed->get<unsigned>() : 1u);
    const auto quit = step.find("quit");
    bot.quitWhenDecided = quit != step.end() && quit->is_boolean() && quit->get<bool>();
    return true;
  });
}

}  // namespace farshot
