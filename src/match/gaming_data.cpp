/*
 * Keeps a match's running totals and answers the questions that decide its end: whether a star
 * value is reached, whether animals are left, and whether the kill goal is still possible. Most
 * answers are worked out afresh on each call from the counters, the level and the spawned animals,
 * so there is no cached result to refresh. The level and the animals are held through handles that
 * may have gone empty, and each query checks for that. Animals must be added through
 * AddCharacterToGame before the queries about them mean anything.
 */
#include "match/gaming_data.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type_registry.h"
#include "levels/game_level.h"

namespace farshot {

void GamingData::GamingKillGoalData::Copy(const GameLevelKillGoalData& data) {
  m_characters = data.m_characters;
  m_isFixedOrgan = data.m_isFixedOrgan;
  m_fixedOrgan = data.m_fixedOrgan;
  m_killCount = 0;
}

// The kind is matched by object name, not by pointer, so a spawned animal counts only while its
// object keeps the name of the goal's template. Without a goal template no kill counts.
void GamingData::GamingKillGoalData::AddKillCount(const LevelCharacter* killCharacters,
                                                  ShootingOrganTargetType organTargetType) {
  const LevelCharacter* goal = characters();
  if (!killCharacters || !goal) return;
  if (killCharacters->sceneObject().name() != goal->sceneObject().name()) return;
  if (m_isFixedOrgan && organTargetType != m_fixedOrgan) return;
  ++m_killCount;
}

GamingData::GamingData(GameLevel* setGameLevel) : gameLevel(setGameLevel) {
  // For other goal types the kill goal keeps its defaults, and goalReaches compares the score
  // instead.
  if (setGameLevel && setGameLevel->goalType() == ShootingGameGoalType::Kill)
    killGoalData.Copy(setGameLevel->killGoalData());
}

void GamingData::rewardCoin(int value) {
  if (value >= 0) m_rewardCoin = value;
}

void GamingData::rewardExp(int value) {
  if (value >= 0) m_rewardExp = value;
}

int GamingData::timeLimit() const {
  const GameLevel* level = gameLevel.get();
  return level ? level->timeLimit() : 0;
}

// Whole seconds already played: 29.9 gives 29. The clamp bounds lie just inside the range of a
// 32-bit int.
int GamingData::gameTime() const {
  // Truncation toward zero; a clock far out of range cannot overflow the cast.
  return static_cast<int>(std::clamp(std::trunc(gameTimeFloat), -2.0e9f, 2.0e9f));
}

// Because the played time is truncated, the time left rounds up: with a limit of 30 and a clock of
// 29.9 this gives 1, while gameTimeFloatLeft gives about 0.1. It reaches 0 only when the full
// limit has passed.
int GamingData::gameTimeLeft() const { return std::max(0, timeLimit() - gameTime()); }

float GamingData::gameTimeFloatLeft() const {
  const float left = static_cast<float>(timeLimit()) - gameTimeFloat;
  return left <= 0 ? 0.0f : left;
}

// Stars count from 1, and reaching the value exactly is enough. A missing level or any other goal
// type never reaches a star.
bool GamingData::goalReaches(int star) const {
  const GameLevel* level = gameLevel.get();
  if (!level) return false;
  switch (level->goalType()) {
    case ShootingGameGoalType::Kill:
      return killGoalData.killCount() >= level->GetStarScore(star);
    case ShootingGameGoalType::Score:
      return gameScore >= level->GetStarScore(star);
  }
  return false;
}

bool GamingData::meetMinGoal() const { return goalReaches(1); }
bool GamingData::goalSuccess() const { return goalReaches(3); }

int GamingData::maxKillCount() const {
  const GameLevel* level = gameLevel.get();
  return level && level->starScores.size() >= 3 ? level->starScores[2] : 0;
}

bool GamingData::enemyRunOut() const {
  for (const auto& [type, list] : inGameCharacters)
    for (const eng::Ref<LevelCharacter>& ref : list) {
      const LevelCharacter* c = ref.get();
      // An animal removed from the scene can no longer be hunted: it counts as gone.
      if (c && c->status() != LevelCharacter::CharactersStatus::Dead && !c->isRunOut()) return false;
    }
  return true;
}

// Animals removed from the scene are skipped, so if every handle is empty this is false, whereas
// enemyRunOut is true in that case.
bool GamingData::enemyAllDead() const {
  bool any = false;
  for (const auto& [type, list] : inGameCharacters)
    for (const eng::Ref<LevelCharacter>& ref : list) {
      const LevelCharacter* c = ref.get();
      if (c && c->status() != LevelCharacter::CharactersStatus::Dead) return false;
      any = any || c;
    }
  return any;
}

// With a one-star value of 2, one kill and one living animal of the kind give 1 + 1, which is not
// below 2, so the goal is still open. If that animal then dies from a hit on the wrong organ,
// living drops to 0 while the kill count stays at 1, and the goal is out of reach.
bool GamingData::killGoalOutOfReach() const {
  const GameLevel* level = gameLevel.get();
  if (!level || level->goalType() != ShootingGameGoalType::Kill) return false;
  const LevelCharacter* goal = killGoalData.characters();
  int living = 0;
  for (const auto& [type, list] : inGameCharacters)
    for (const eng::Ref<LevelCharacter>& ref : list) {
      const LevelCharacter* c = ref.get();
      if (goal && c && c->status() != LevelCharacter::CharactersStatus::Dead &&
          c->sceneObject().name() == goal->sceneObject().name())
        ++living;
    }
  return killGoalData.killCount() + living < level->GetStarScore(1);
}

int GamingData::roundLeft() const { return std::max(0, 3 - roundCount); }

// The first animal of a type creates its list. Duplicates are not filtered: an animal added twice
// would count as two living ones in killGoalOutOfReach.
void GamingData::AddCharacterToGame(LevelCharacter* characters) {
  if (characters) inGameCharacters[characters->charactersType].emplace_back(characters);
}

void GamingData::AddKillTarget(const LevelCharacter* characters, ShootingOrganTargetType organTargetType) {
  killGoalData.AddKillCount(characters, organTargetType);
}

// The call goes to every animal that still exists, dead or run out ones included; the state is not
// checked here.
void GamingData::EnemyAlert() {
  for (auto& [type, list] : inGameCharacters)
    for (const eng::Ref<LevelCharacter>& ref : list)
      if (LevelCharacter* c = ref.get()) c->Alert();
}

void GamingData::EnemyRun() {
  for (auto& [type, list] : inGameCharacters)
    for (const eng::Ref<LevelCharacter>& ref : list)
      if (LevelCharacter* c = ref.get()) c->Run();
}

// Only what --state-out shows: a match's accounting is never read from a file.
FARSHOT_REGISTER(GamingData) {
  // The names given here become the keys in the report. Values reached through a method are
  // computed when the report is written.
  eng::registerRecord<GamingData>("GamingData")
      .field("gameScore", &GamingData::gameScore)
      .reported("score")
      .field("fireCount", &GamingData::fireCount)
      .reported("shots")
      .field("gameTimeFloat", &GamingData::gameTimeFloat)
      .reported("time")
      .field("starLevel", &GamingData::starLevel)
      .reported()
      .field("isNewBestScore", &GamingData::isNewBestScore)
      .reported()
      .field("winCountMove", &GamingData::winCountMove)
      .reported()
      .field("roundCount", &GamingData::roundCount)
      .reported()
      .field("setFireCount", &GamingData::setFireCount)
      .reported()
      .reportedValue("timeLeft", &GamingData::gameTimeLeft)
      .reportedValue("kills", &GamingData::curKillCout)
      .reportedValue("rewardCoin", [](const GamingData& d) { return d.rewardCoin(); })
      .reportedValue("rewardExp", [](const GamingData& d) { return d.rewardExp(); });
}

}  // namespace farshot
