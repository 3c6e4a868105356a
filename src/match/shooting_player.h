#pragma once
// ShootingPlayer: one side of a battle (the player or the computer opponent), a plain
// record. The matchmaking screen makes both and hands them to the game controller's
// class-wide slots; the controller books the round results into them during the battle;
// the battle panels read them. Round operations ignore a round index outside 0..2.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite_ptr.h"

namespace farshot {

class ShootingPlayer {
 public:
  struct RoundData {
    int score = 0;  // points of the round's shots, added up
    bool isWin = false;
  };
  static constexpr int kRoundCount = 3;
  // The first names a computer opponent may get, in draw order.
  static const std::array<std::string_view, 30> kRandomNames;

  eng::SpritePtr playerIcon;
  std::string playerName;
  std::array<RoundData, kRoundCount> rounds{};
  bool isWin = false;  // won the whole battle

  RoundData* GetRoundData(int index);
  const RoundData* GetRoundData(int index) const;
  bool GetRoundWin(int roundCount) const;
  void SetRoundWin(int roundCount);
  // Adds to the round's score.
  void SetRoundScore(int roundCount, int score);
  void SetRandomName();
  // Clears the round records and the battle win, keeping the name and the icon, so a
  // battle started again with the same records does not inherit the last one's results.
  void ClearResults();
};

}  // namespace farshot
