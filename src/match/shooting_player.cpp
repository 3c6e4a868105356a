/*
 * Holds one battle side's round results and name. Each round access goes through GetRoundData,
 * whose null answer for an index outside 0..2 turns writes into no-ops and makes GetRoundWin
 * false.
 */
#include "match/shooting_player.h"

#include "engine/core/random.h"

namespace farshot {

const std::array<std::string_view, 30> ShootingPlayer::kRandomNames = {
    "John",      "Michelle", "Amy",      "Kim",     "Mary",   "David",   "Sunny",   "James",
    "Maria",     "Michael",  "Sarah",    "Robert",  "Lily",   "William", "Jessica", "Paul",
    "Crystal",   "Peter",    "Jennifer", "George",  "Rachel", "Thomas",  "Lisa",    "Daniel",
    "Elizabeth", "Kevin",    "Angela",   "Richard", "Emily",  "Charles"};

ShootingPlayer::RoundData* ShootingPlayer::GetRoundData(int index) {
  return index >= 0 && index < kRoundCount ? &rounds[static_cast<std::size_t>(index)] : nullptr;
}

const ShootingPlayer::RoundData* ShootingPlayer::GetRoundData(int index) const {
  return index >= 0 && index < kRoundCount ? &rounds[static_cast<std::size_t>(index)] : nullptr;
}

bool ShootingPlayer::GetRoundWin(int roundCount) const {
  const RoundData* r = GetRoundData(roundCount);
  return r && r->isWin;
}

// A win can only be set here, never taken back; ClearResults is what resets it.
void ShootingPlayer::SetRoundWin(int roundCount) {
  if (RoundData* r = GetRoundData(roundCount)) r->isWin = true;
}

// Called once per shot, this builds a sum: 9 and then 7 leave 16.
void ShootingPlayer::SetRoundScore(int roundCount, int score) {
  if (RoundData* r = GetRoundData(roundCount)) r->score += score;
}

void ShootingPlayer::SetRandomName() {
  // Relies on range never returning its upper bound, as the last valid index is 29.
  const int i = eng::Random::range(0, static_cast<int>(kRandomNames.size()));
  playerName = std::string(kRandomNames[static_cast<std::size_t>(i)]);
}

void ShootingPlayer::ClearResults() {
  rounds = {};
  isWin = false;
}

}  // namespace farshot
